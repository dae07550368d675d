// ZTGenFormatPalette.
#include "generic/format/ZTGenFormatPalette.h"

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
    for (pugi::xml_node child = node.child("color"); child; child = child.next_sibling("color")) {
        ZTGenFormatColor* color = ZTGenFormatColor::create();
        if (!color->fromXML(child, error))
            return false;
        // An id beyond the colours read so far has no place in the list.
        if (color->getId() < 0 || color->getId() > colors_->count())
            return false;
        colors_->insertObject(color, color->getId());
    }
    return size_ == colors_->count();
}
