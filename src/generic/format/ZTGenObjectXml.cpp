// ZTGenObjectXml: the content lives in the element "object" of the holder's own document.
#include "generic/format/ZTGenObjectXml.h"

namespace {

void copyContent(const pugi::xml_node& from, pugi::xml_node to)
{
    for (const pugi::xml_attribute& attribute : from.attributes())
        to.append_copy(attribute);
    for (const pugi::xml_node& child : from.children())
        to.append_copy(child);
}

}  // namespace

ZTGenObjectXml* ZTGenObjectXml::create(const pugi::xml_node& node)
{
    auto* holder = engine::autoreleased(new ZTGenObjectXml());
    copyContent(node, holder->document_.append_child("object"));
    return holder;
}

void ZTGenObjectXml::copyToXmlNode(pugi::xml_node node) const
{
    copyContent(document_.child("object"), node);
}
