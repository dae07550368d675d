// ZTGenFormatData: the genre-independent part of the puzzle file's data element, its dimensions.
// Genre readers derive from it. On pugixml and the engine's counted objects.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"
#include "generic/format/ZTGenFormatDimensions.h"

class ZTGenFormatData : public engine::Object {
public:
    static ZTGenFormatData* create() { return engine::autoreleased(new ZTGenFormatData()); }

    virtual ZTGenFormatDimensions* getDimensions() const { return dimensions_; }
    // Requires the child "dimensions".
    virtual engine::Result fromXML(const pugi::xml_node& node);

private:
    engine::RefPtr<ZTGenFormatDimensions> dimensions_ = ZTGenFormatDimensions::create();
};
