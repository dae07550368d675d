// ZTGenFormatDimensions: the board size (data/dimensions), stored as read without range checks.
// On pugixml and the engine's counted objects.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatDimensions : public engine::Object {
public:
    static ZTGenFormatDimensions* create() { return engine::autoreleased(new ZTGenFormatDimensions()); }

    // Rows.
    virtual int getHeight() const { return height_; }
    // Columns.
    virtual int getWidth() const { return width_; }
    // Both attributes are required; the first missing one is named in the failure.
    virtual engine::Result fromXML(const pugi::xml_node& node);

private:
    int height_ = 0;
    int width_ = 0;
};
