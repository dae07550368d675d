// ZTGenFormatBlock: reads the type, the optional numbers and the cells; the id and description
// are built from what was read.
#include "generic/format/ZTGenFormatBlock.h"

#include <cctype>
#include <cstdint>

#include "generic/format/ZTGenFormatUtils.h"
#include "generic/host/ZTAppUtils.h"

namespace {

// Turns one block element into a type, three optional numbers and a list of cell tokens, and
// derives a numeric id from type and position. fromXML works in file terms and stops at the first
// missing part, so the type and numbers may already be new when the cells are refused. The id is
// computed on each request from the current fields, never stored.
const char* const source = "generic/format/ZTGenFormatBlock";

// Sets the field from the attribute when it is there: its number, or -1 when its text holds none.
void readOptionalInt(const pugi::xml_attribute& attribute, int* field)
{
    if (!attribute)
        return;
    // as_int gives 0 for text without digits, which would pass for a real coordinate; hence the
    // look past spaces and sign. " -7" gives -7, "abc" and "+" give -1.
    const char* text = attribute.value();
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+' || *text == '-')
        ++text;
    *field = std::isdigit(static_cast<unsigned char>(*text)) ? attribute.as_int() : -1;
}

}  // namespace

int ZTGenFormatBlock::blockIdWith(int x, int y, const std::string& type)
{
    // Unsigned arithmetic makes the wrap well defined. A column at x 3, y 2 gets 12 + 8192 + 1 =
    // 8205; ids stay distinct while x is below 1024.
    uint32_t id = static_cast<uint32_t>(x) * 4u + static_cast<uint32_t>(y) * 4096u + (type == "column" ? 1u : 0u);
    return static_cast<int>(id);
}

int ZTGenFormatBlock::blockId() const
{
    return blockIdWith(x_, y_, type_ ? type_->text() : std::string());
}

engine::Result ZTGenFormatBlock::fromXML(const pugi::xml_node& node)
{
    pugi::xml_attribute type = node.attribute("type");
    if (!type)
        return ZTGenFormatUtils::missing(source, "type");
    type_ = ZTGenFormatUtils::textOf(type);
    pugi::xml_attribute sum = node.attribute("sum");
    // A sum without a number still wins over value and leaves -1.
    readOptionalInt(sum ? sum : node.attribute("value"), &sum_);
    readOptionalInt(node.attribute("x"), &x_);
    readOptionalInt(node.attribute("y"), &y_);
    if (!*node.text().get())
        return ZTGenFormatUtils::missing(source, "text()");
    cells_ = ZTGenFormatUtils::tokensOf(node);
    return engine::Result::success();
}

std::string ZTGenFormatBlock::description() const
{
    if (!type_ || !cells_)
        return "<ZTGenFormatBlock not inited>";
    return engine::String::createWithFormat("<ZTGenFormatBlock id(%d) x(%d) y(%d) sum(%d) type(%s) cells[%s]>", blockId(),
                                            x_, y_, sum_, type_->c_str(),
                                            ZTAppUtils::arrayComponentsJoinedByString(cells_, ",")->c_str())
        ->text();
}
