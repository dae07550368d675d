// ZTGenFormatPuzzle: reads the header.
#include "generic/format/ZTGenFormatPuzzle.h"

#include "generic/format/ZTGenFormatUtils.h"

// Passes the header child to the header object and returns that result; without the child, the
// header object stays untouched.
engine::Result ZTGenFormatPuzzle::fromXML(const pugi::xml_node& node)
{
    pugi::xml_node header = node.child("header");
    if (!header)
        return ZTGenFormatUtils::missing("generic/format/ZTGenFormatPuzzle", "header");
    return header_->fromXML(header);
}
