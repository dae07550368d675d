// ZTGenFormatPathGroup: reader and writer of a path group element, a list of path children.
// Depends on ZTGenFormatPath.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatPathGroup : public engine::Object {
public:
    static ZTGenFormatPathGroup* create() { return engine::autoreleased(new ZTGenFormatPathGroup()); }

    // ZTGenFormatPath objects in document order.
    virtual engine::Array* getPaths() const { return paths_; }
    // Fails with the first path that fails.
    virtual engine::Result fromXML(const pugi::xml_node& node);
    // One "path" child per path.
    virtual void toXML(pugi::xml_node node) const;

private:
    engine::RefPtr<engine::Array> paths_ = engine::Array::create();
};
