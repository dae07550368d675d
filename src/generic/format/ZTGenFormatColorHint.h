// ZTGenFormatColorHint: reader of a colour hint element: a colour for the cell at (x, y).
// Depends on pugixml and the engine's values.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatColorHint : public engine::Object {
public:
    static ZTGenFormatColorHint* create() { return engine::autoreleased(new ZTGenFormatColorHint()); }

    virtual int getX() const { return x_; }
    virtual int getY() const { return y_; }
    virtual int getColor() const { return color_; }
    // Needs x, y and color.
    virtual engine::Result fromXML(const pugi::xml_node& node);

private:
    int x_ = -1;
    int y_ = -1;
    int color_ = 0;
};
