// ZTGenFormatRow: reads and writes a row.
#include "generic/format/ZTGenFormatRow.h"

#include "generic/format/ZTGenFormatUtils.h"

// Converts a row between its XML element and a number with a token list; reading stores the number
// before it tests the text, so a failed read can pair a new number with the old cells.
ZTGenFormatRow* ZTGenFormatRow::create(const engine::Array* cells)
{
    ZTGenFormatRow* row = create();
    row->cells_ = engine::Array::createWithArray(cells);
    return row;
}

engine::Result ZTGenFormatRow::fromXML(const pugi::xml_node& node)
{
    if (pugi::xml_attribute y = node.attribute("y"))
        y_ = y.as_int();
    // With no text, get() returns an empty string rather than null, so its first character can be
    // read.
    if (!*node.text().get())
        return ZTGenFormatUtils::missing("generic/format/ZTGenFormatRow", "text()");
    cells_ = ZTGenFormatUtils::tokensOf(node);
    return engine::Result::success();
}

bool ZTGenFormatRow::toXML(pugi::xml_node node)
{
    node.append_attribute("y").set_value(y_);
    ZTGenFormatUtils::appendTokens(node, cells_);
    return true;
}
