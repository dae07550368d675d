// ZTGenFormatPuzzle: reads the header.
#include "generic/format/ZTGenFormatPuzzle.h"

#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatPuzzle::fromXML(const pugi::xml_node& node, engine::String** error)
{
    pugi::xml_node header = node.child("header");
    if (!header)
        return ZTGenFormatUtils::missing(error, "generic/format/ZTGenFormatPuzzle", "header");
    return header_->fromXML(header, error);
}
