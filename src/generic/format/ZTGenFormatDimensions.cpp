// ZTGenFormatDimensions: reads width and height.
#include "generic/format/ZTGenFormatDimensions.h"

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatDimensions::fromXML(const pugi::xml_node& node, engine::String** error)
{
    if (!ZTGenFormatUtils::hasAttributes(node, {"width", "height"}, "generic/format/ZTGenFormatDimensions", error))
        return false;
    width_ = node.attribute("width").as_int();
    height_ = node.attribute("height").as_int();
    return true;
}
