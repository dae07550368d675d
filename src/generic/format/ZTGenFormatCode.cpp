// ZTGenFormatCode: reads the three code attributes, all or nothing.
#include "generic/format/ZTGenFormatCode.h"

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatCode::fromXML(const pugi::xml_node& node, engine::String** error)
{
    if (!ZTGenFormatUtils::hasAttributes(node, {"family", "variant", "model"}, "generic/format/ZTGenFormatCode", error))
        return false;
    family_ = ZTGenFormatUtils::textOf(node.attribute("family"));
    variant_ = ZTGenFormatUtils::textOf(node.attribute("variant"));
    model_ = ZTGenFormatUtils::textOf(node.attribute("model"));
    return true;
}
