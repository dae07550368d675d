// ZTGenFormatPalette: reads the colours, placing each at its id, and checks the declared size.
#include "generic/format/ZTGenFormatPalette.h"

#include <vector>

#include "generic/format/ZTGenFormatColor.h"
#include "generic/format/ZTGenFormatUtils.h"

engine::Result ZTGenFormatPalette::fromXML(const pugi::xml_node& node)
{
    pugi::xml_attribute size = node.attribute("size");
    if (!size)
        return ZTGenFormatUtils::missing("generic/format/ZTGenFormatPalette", "size");
    size_ = size.as_int();
    colors_ = engine::Array::create();
    std::vector<ZTGenFormatUtils::Placement> colors;
    engine::Result read;
    for (pugi::xml_node child = node.child("color"); read && child; child = child.next_sibling("color")) {
        ZTGenFormatColor* color = ZTGenFormatColor::create();
        read = color->fromXML(child);
        // An id beyond the colours read so far has no place in the list.
        if (read && (color->getId() < 0 || color->getId() > static_cast<int>(colors.size())))
            read = engine::Result::failure(engine::Result::Status::invalid, std::string());
        if (read)
            colors.push_back({color, color->getId()});
    }
    ZTGenFormatUtils::insertInTurn(colors_, colors);
    // A size that differs from the colours read fails without a message.
    if (read && size_ != colors_->count())
        return engine::Result::failure(engine::Result::Status::invalid, std::string());
    return read;
}
