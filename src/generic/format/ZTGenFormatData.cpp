// ZTGenFormatData: reads the dimensions.
#include "generic/format/ZTGenFormatData.h"

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatData::fromXML(const pugi::xml_node& node, engine::String** error)
{
    pugi::xml_node dimensions = node.child("dimensions");
    if (!dimensions)
        return ZTGenFormatUtils::missing(error, "generic/format/ZTGenFormatData", "dimensions");
    return dimensions_->fromXML(dimensions, error);
}
