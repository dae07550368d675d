// ZTGenFormatColor.
#include "generic/format/ZTGenFormatColor.h"

#include <cstdint>
#include <cstdlib>

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatColor::fromXML(const pugi::xml_node& node, engine::String** error)
{
    if (!ZTGenFormatUtils::hasAttributes(node, {"id", "rgb"}, "generic/format/ZTGenFormatColor", error))
        return false;
    id_ = node.attribute("id").as_int();
    // Values beyond 32 bits keep their low 32 bits.
    rgb_ = static_cast<int>(static_cast<uint32_t>(std::strtol(node.attribute("rgb").value(), nullptr, 16)));
    return true;
}
