// ZTGenFormatColorHint: reads the three attributes, all or nothing.
#include "generic/format/ZTGenFormatColorHint.h"

#include "generic/format/ZTGenFormatUtils.h"

// Converts the attributes only once all three are known to exist, so a 0 in a field comes from the
// element's own text, not from an absent attribute.
engine::Result ZTGenFormatColorHint::fromXML(const pugi::xml_node& node)
{
    if (engine::Result present = ZTGenFormatUtils::hasAttributes(node, {"x", "y", "color"}, "generic/format/ZTGenFormatColorHint"); !present)
        return present;
    x_ = node.attribute("x").as_int();
    y_ = node.attribute("y").as_int();
    color_ = node.attribute("color").as_int();
    return engine::Result::success();
}
