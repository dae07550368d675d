// ZTGenFormatPencilMark: reads and writes the index attribute and the marks as token text.
#include "generic/format/ZTGenFormatPencilMark.h"

#include "generic/format/ZTGenFormatUtils.h"

engine::Result ZTGenFormatPencilMark::fromXML(const pugi::xml_node& node)
{
    pugi::xml_attribute index = node.attribute("index");
    if (!index)
        return ZTGenFormatUtils::missing("generic/format/ZTGenFormatPencilMark", "index");
    index_ = index.as_int();
    marks_ = ZTGenFormatUtils::tokensOf(node);
    return engine::Result::success();
}

void ZTGenFormatPencilMark::toXML(pugi::xml_node node) const
{
    node.append_attribute("index").set_value(index_);
    ZTGenFormatUtils::appendTokens(node, marks_);
}
