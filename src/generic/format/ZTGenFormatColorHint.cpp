// ZTGenFormatColorHint: reads the three attributes, all or nothing.
#include "generic/format/ZTGenFormatColorHint.h"

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatColorHint::fromXML(const pugi::xml_node& node, engine::String** error)
{
    if (!ZTGenFormatUtils::hasAttributes(node, {"x", "y", "color"}, "generic/format/ZTGenFormatColorHint", error))
        return false;
    x_ = node.attribute("x").as_int();
    y_ = node.attribute("y").as_int();
    color_ = node.attribute("color").as_int();
    return true;
}
