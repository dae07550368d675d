// ZTGenFormatCode: reads the three code attributes, all or nothing.
#include "generic/format/ZTGenFormatCode.h"

#include "generic/format/ZTGenFormatUtils.h"

// Checks for all three attributes before the first assignment, so an element lacking only its
// model cannot leave a new family beside the model of an earlier read.
engine::Result ZTGenFormatCode::fromXML(const pugi::xml_node& node)
{
    if (engine::Result present = ZTGenFormatUtils::hasAttributes(node, {"family", "variant", "model"}, "generic/format/ZTGenFormatCode"); !present)
        return present;
    family_ = ZTGenFormatUtils::textOf(node.attribute("family"));
    variant_ = ZTGenFormatUtils::textOf(node.attribute("variant"));
    model_ = ZTGenFormatUtils::textOf(node.attribute("model"));
    return engine::Result::success();
}
