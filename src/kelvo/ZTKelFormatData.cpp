// ZTKelFormatData: reads the bridges data element.
#include "kelvo/ZTKelFormatData.h"

#include "generic/format/ZTGenFormatUtils.h"

namespace {
// Reads the bridges data element step by step and stops at the first failure, whose Result goes
// back to the caller; the string below labels the errors for missing children.
const char* const source = "kelvo/ZTKelFormatData";
}

engine::Result ZTKelFormatData::fromXML(const pugi::xml_node& node)
{
    if (engine::Result read = ZTGenFormatData::fromXML(node); !read)
        return read;
    pugi::xml_node sourceNode = node.child("source");
    if (!sourceNode)
        return ZTGenFormatUtils::missing(source, "source");
    source_ = ZTGenFormatUtils::tokensOf(sourceNode);
    pugi::xml_node placement = node.child("placement");
    if (!placement)
        return ZTGenFormatUtils::missing(source, "placement");
    // The grid is filled in place, while both token lists are assigned anew.
    if (engine::Result read = placement_->fromXML(placement); !read)
        return read;
    pugi::xml_node solution = node.child("solution");
    if (!solution)
        return ZTGenFormatUtils::missing(source, "solution");
    solution_ = ZTGenFormatUtils::tokensOf(solution);
    return engine::Result::success();
}
