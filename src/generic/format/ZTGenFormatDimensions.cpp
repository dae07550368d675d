// ZTGenFormatDimensions: reads width and height.
#include "generic/format/ZTGenFormatDimensions.h"

#include "generic/format/ZTGenFormatUtils.h"

// Tests both attributes before storing either, so a failed read never mixes a new width with an
// old height. Text without a number becomes 0.
engine::Result ZTGenFormatDimensions::fromXML(const pugi::xml_node& node)
{
    if (engine::Result present = ZTGenFormatUtils::hasAttributes(node, {"width", "height"}, "generic/format/ZTGenFormatDimensions"); !present)
        return present;
    width_ = node.attribute("width").as_int();
    height_ = node.attribute("height").as_int();
    return engine::Result::success();
}
