// ZTGenFormatData: reads the dimensions.
#include "generic/format/ZTGenFormatData.h"

#include "generic/format/ZTGenFormatUtils.h"

// Fills the dimensions object the reader already owns, so a pointer from getDimensions stays valid
// across reads; its failure is passed on as is.
engine::Result ZTGenFormatData::fromXML(const pugi::xml_node& node)
{
    pugi::xml_node dimensions = node.child("dimensions");
    if (!dimensions)
        return ZTGenFormatUtils::missing("generic/format/ZTGenFormatData", "dimensions");
    return dimensions_->fromXML(dimensions);
}
