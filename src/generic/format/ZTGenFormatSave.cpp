// ZTGenFormatSave: reads and writes the save header.
#include "generic/format/ZTGenFormatSave.h"

#include "generic/format/ZTGenFormatUtils.h"

namespace {

// Moves the save header between XML and the object's fields. Reading goes through time, flags and
// code in that order and stops at the first element that is absent, so after a failure the fields
// of the earlier elements already hold new values. Writing produces the same three elements, so
// what is written can be read back.
const char* const source = "generic/format/ZTGenFormatSave";

// The string fields are null until they are read or set, and set_value needs a real C string.
const char* textOrEmpty(const engine::String* text)
{
    return text ? text->c_str() : "";
}

}  // namespace

engine::Result ZTGenFormatSave::fromXML(const pugi::xml_node& node)
{
    // A null node succeeds with every field unchanged, so success alone does not prove that a save
    // was read.
    if (!node)
        return engine::Result::success();
    pugi::xml_node header = node.child("header");
    if (!header)
        return ZTGenFormatUtils::missing(source, "header");
    pugi::xml_node time = header.child("time");
    if (!time)
        return ZTGenFormatUtils::missing(source, "time");
    // Only the elements are required: an absent attribute gives an empty string here, 0 for total
    // and false for solved.
    firstSave_ = ZTGenFormatUtils::textOf(time.attribute("firstSave"));
    lastSave_ = ZTGenFormatUtils::textOf(time.attribute("lastSave"));
    total_ = time.attribute("total").as_int();
    pugi::xml_node flags = header.child("flags");
    if (!flags)
        return ZTGenFormatUtils::missing(source, "flags");
    solved_ = flags.attribute("solved").as_bool();
    pugi::xml_node code = header.child("code");
    if (!code)
        return ZTGenFormatUtils::missing(source, "code");
    familyRef_ = ZTGenFormatUtils::textOf(code.attribute("familyRef"));
    variantRef_ = ZTGenFormatUtils::textOf(code.attribute("variantRef"));
    memberRef_ = ZTGenFormatUtils::textOf(code.attribute("memberRef"));
    serial_ = ZTGenFormatUtils::textOf(code.attribute("serial"));
    return engine::Result::success();
}

bool ZTGenFormatSave::toXML(pugi::xml_node node)
{
    pugi::xml_node header = node.append_child("header");
    pugi::xml_node time = header.append_child("time");
    time.append_attribute("firstSave").set_value(textOrEmpty(firstSave_));
    time.append_attribute("lastSave").set_value(textOrEmpty(lastSave_));
    time.append_attribute("total").set_value(total_);
    header.append_child("flags").append_attribute("solved").set_value(solved_);
    pugi::xml_node code = header.append_child("code");
    code.append_attribute("familyRef").set_value(textOrEmpty(familyRef_));
    code.append_attribute("variantRef").set_value(textOrEmpty(variantRef_));
    code.append_attribute("memberRef").set_value(textOrEmpty(memberRef_));
    code.append_attribute("serial").set_value(textOrEmpty(serial_));
    node.append_child("data");
    return true;
}
