// ZTGenFormatVersion: reads the major and minor numbers.
#include "generic/format/ZTGenFormatVersion.h"

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatVersion::fromXML(const pugi::xml_node& node, engine::String** error)
{
    if (!ZTGenFormatUtils::hasAttributes(node, {"major", "minor"}, "generic/format/ZTGenFormatVersion", error))
        return false;
    major_ = node.attribute("major").as_int();
    minor_ = node.attribute("minor").as_int();
    return true;
}
