// ZTGenFormatPalette.
#include "generic/format/ZTGenFormatPalette.h"

#include <vector>

#include "generic/format/ZTGenFormatColor.h"
#include "generic/format/ZTGenFormatUtils.h"

bool ZTGenFormatPalette::init()
{
    colors_ = engine::Array::create();
    return true;
}

bool ZTGenFormatPalette::fromXML(const pugi::xml_node& node, engine::String** error)
{
    pugi::xml_attribute size = node.attribute("size");
    if (!size)
        return ZTGenFormatUtils::missing(error, "generic/format/ZTGenFormatPalette", "size");
    size_ = size.as_int();
    colors_ = engine::Array::create();
    std::vector<ZTGenFormatUtils::Placement> colors;
    bool ok = true;
    for (pugi::xml_node child = node.child("color"); ok && child; child = child.next_sibling("color")) {
        ZTGenFormatColor* color = ZTGenFormatColor::create();
        // An id beyond the colours read so far has no place in the list.
        ok = color->fromXML(child, error) && color->getId() >= 0 && color->getId() <= static_cast<int>(colors.size());
        if (ok)
            colors.push_back({color, color->getId()});
    }
    ZTGenFormatUtils::insertInTurn(colors_, colors);
    return ok && size_ == colors_->count();
}
