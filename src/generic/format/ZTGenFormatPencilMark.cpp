// ZTGenFormatPencilMark.
#include "generic/format/ZTGenFormatPencilMark.h"

#include "generic/format/ZTGenFormatUtils.h"

namespace {

const char* const source = "generic/format/ZTGenFormatPencilMark";

}  // namespace

bool ZTGenFormatPencilMark::init()
{
    marks_ = engine::Array::create();
    return true;
}

bool ZTGenFormatPencilMark::fromXML(const pugi::xml_node& node, engine::String** error)
{
    pugi::xml_attribute index = node.attribute("index");
    if (!index)
        return ZTGenFormatUtils::fail(error, source, "index");
    index_ = index.as_int();
    marks_ = ZTGenFormatUtils::readTokens(node);
    return true;
}

void ZTGenFormatPencilMark::toXML(pugi::xml_node node) const
{
    node.append_attribute("index").set_value(index_);
    ZTGenFormatUtils::writeTokens(node, marks_);
}
