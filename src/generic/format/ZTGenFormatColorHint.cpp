// ZTGenFormatColorHint.
#include "generic/format/ZTGenFormatColorHint.h"

#include "generic/format/ZTGenFormatUtils.h"

namespace {

const char* const source = "generic/format/ZTGenFormatColorHint";

}  // namespace

bool ZTGenFormatColorHint::fromXML(const pugi::xml_node& node, engine::String** error)
{
    const char* const names[] = {"x", "y", "color"};
    for (const char* name : names) {
        if (!node.attribute(name))
            return ZTGenFormatUtils::fail(error, source, name);
    }
    x_ = node.attribute("x").as_int();
    y_ = node.attribute("y").as_int();
    color_ = node.attribute("color").as_int();
    return true;
}
