// ZTGenObjectXml: keeps a private copy of an XML element's content (attributes and child nodes)
// so that a fragment read from one document can be written unchanged into another. On pugixml.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Object.h"

class ZTGenObjectXml : public engine::Object {
public:
    // A new autoreleased holder with a copy of the element's attributes and child nodes.
    static ZTGenObjectXml* create(const pugi::xml_node& node);
    // Appends a copy of the held attributes and child nodes to the element.
    void copyToXmlNode(pugi::xml_node node) const;

private:
    pugi::xml_document document_;
};
