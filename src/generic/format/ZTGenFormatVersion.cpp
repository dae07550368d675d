// ZTGenFormatVersion: reads the major and minor numbers.
#include "generic/format/ZTGenFormatVersion.h"

#include "generic/format/ZTGenFormatUtils.h"

// Checks that both attributes exist before storing either, so a failed read keeps the earlier
// numbers; text that is not a number reads as 0.
engine::Result ZTGenFormatVersion::fromXML(const pugi::xml_node& node)
{
    if (engine::Result present = ZTGenFormatUtils::hasAttributes(node, {"major", "minor"}, "generic/format/ZTGenFormatVersion"); !present)
        return present;
    major_ = node.attribute("major").as_int();
    minor_ = node.attribute("minor").as_int();
    return engine::Result::success();
}
