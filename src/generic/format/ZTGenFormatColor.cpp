// ZTGenFormatColor.
#include "generic/format/ZTGenFormatColor.h"

#include <cstdint>
#include <cstdlib>

#include "generic/format/ZTGenFormatUtils.h"

namespace {

const char* const source = "generic/format/ZTGenFormatColor";

}  // namespace

bool ZTGenFormatColor::fromXML(const pugi::xml_node& node, engine::String** error)
{
    pugi::xml_attribute id = node.attribute("id");
    if (!id)
        return ZTGenFormatUtils::fail(error, source, "id");
    pugi::xml_attribute rgb = node.attribute("rgb");
    if (!rgb)
        return ZTGenFormatUtils::fail(error, source, "rgb");
    id_ = id.as_int();
    // Values beyond 32 bits keep their low 32 bits.
    rgb_ = static_cast<int>(static_cast<uint32_t>(std::strtol(rgb.value(), nullptr, 16)));
    return true;
}
