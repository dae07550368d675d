// ZTGenFormatPath: reads and writes the colour and id attributes and the cells as token text.
#include "generic/format/ZTGenFormatPath.h"

#include "generic/format/ZTGenFormatUtils.h"

engine::Result ZTGenFormatPath::fromXML(const pugi::xml_node& node)
{
    pugi::xml_attribute color = node.attribute("color");
    if (!color)
        return ZTGenFormatUtils::missing("generic/format/ZTGenFormatPath", "color");
    colorId_ = color.as_int();
    if (pugi::xml_attribute id = node.attribute("id"))
        id_ = id.as_int();
    cells_ = ZTGenFormatUtils::tokensOf(node);
    return engine::Result::success();
}

void ZTGenFormatPath::toXML(pugi::xml_node node) const
{
    node.append_attribute("color").set_value(colorId_);
    node.append_attribute("id").set_value(id_);
    ZTGenFormatUtils::appendTokens(node, cells_);
}
