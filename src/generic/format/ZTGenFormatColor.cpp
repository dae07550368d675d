// ZTGenFormatColor: reads the id and the hexadecimal rgb value, the same on 32- and 64-bit targets.
#include "generic/format/ZTGenFormatColor.h"

#include <cstdint>
#include <cstdlib>

#include "generic/format/ZTGenFormatUtils.h"

engine::Result ZTGenFormatColor::fromXML(const pugi::xml_node& node)
{
    if (engine::Result present = ZTGenFormatUtils::hasAttributes(node, {"id", "rgb"}, "generic/format/ZTGenFormatColor"); !present)
        return present;
    id_ = node.attribute("id").as_int();
    // Values beyond 32 bits keep their low 32 bits; read as 64 bits, so that 32-bit targets, whose
    // long clamps at 0x7fffffff, read the same colour as 64-bit ones.
    rgb_ = static_cast<int>(static_cast<uint32_t>(std::strtoll(node.attribute("rgb").value(), nullptr, 16)));
    return engine::Result::success();
}
