// ZTGenFormatColor: reader of a colour element: an id and a hexadecimal rgb value.
// Depends on pugixml and the engine's values.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatColor : public engine::Object {
public:
    static ZTGenFormatColor* create() { return engine::autoreleased(new ZTGenFormatColor()); }

    virtual int getId() const { return id_; }
    // 0xRRGGBB.
    virtual int getRgb() const { return rgb_; }
    // Needs id and rgb; rgb is read as hexadecimal digits with an optional sign and "0x".
    virtual engine::Result fromXML(const pugi::xml_node& node);

private:
    int id_ = -1;
    int rgb_ = 0;
};
