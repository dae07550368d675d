// ZTKelFormatData: reads the bridges data element.
#include "kelvo/ZTKelFormatData.h"

#include "generic/format/ZTGenFormatUtils.h"

namespace {
const char* const source = "kelvo/ZTKelFormatData";
}

bool ZTKelFormatData::fromXML(const pugi::xml_node& node, engine::String** error)
{
    if (!ZTGenFormatData::fromXML(node, error))
        return false;
    pugi::xml_node sourceNode = node.child("source");
    if (!sourceNode)
        return ZTGenFormatUtils::missing(error, source, "source");
    source_ = ZTGenFormatUtils::tokensOf(sourceNode);
    pugi::xml_node placement = node.child("placement");
    if (!placement)
        return ZTGenFormatUtils::missing(error, source, "placement");
    if (!placement_->fromXML(placement, error))
        return false;
    pugi::xml_node solution = node.child("solution");
    if (!solution)
        return ZTGenFormatUtils::missing(error, source, "solution");
    solution_ = ZTGenFormatUtils::tokensOf(solution);
    return true;
}
