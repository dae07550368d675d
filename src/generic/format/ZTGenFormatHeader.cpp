// ZTGenFormatHeader: reads the header in file order; properties are found by XPath below it.
#include "generic/format/ZTGenFormatHeader.h"

#include "generic/format/ZTGenFormatDifficulty.h"
#include "generic/format/ZTGenFormatUtils.h"

// Collects the header's texts, version, code and properties, and translates the difficulty level
// into its name. The level serves directly as index, since the table keeps an entry for 0: level 4
// gives "Medium". The range check therefore guards the lookup against whatever number the file
// held.
engine::String* ZTGenFormatHeader::getDifficultyName() const
{
    if (difficulty_ < ZTGenFormatDifficulty::getMinValue() || difficulty_ > ZTGenFormatDifficulty::getMaxValue())
        return engine::String::create();
    return static_cast<engine::String*>(ZTGenFormatDifficulty::getNames()->objectAtIndex(difficulty_));
}

// A failure in the version or the code returns early: the four texts are then already replaced,
// while name, difficulty and properties keep their earlier values.
engine::Result ZTGenFormatHeader::fromXML(const pugi::xml_node& node)
{
    guid_ = ZTGenFormatUtils::textOf(node.child("guid"));
    serialNumber_ = ZTGenFormatUtils::textOf(node.child("serialNumber"));
    builderVersion_ = ZTGenFormatUtils::textOf(node.child("builderVersion"));
    creationDate_ = ZTGenFormatUtils::textOf(node.child("creationDate"));

    formatVersion_ = ZTGenFormatVersion::create();
    if (engine::Result read = formatVersion_->fromXML(node.child("formatVersion")); !read)
        return read;
    code_ = ZTGenFormatCode::create();
    if (engine::Result read = code_->fromXML(node.child("code")); !read)
        return read;

    name_ = ZTGenFormatUtils::textOf(node.select_node("properties/text[@name='name']").node());
    // Without such a property the empty attribute reads as 0, for which getDifficultyName gives an
    // empty string.
    difficulty_ = node.select_node("properties/numeric[@name='difficulty']/@value").attribute().as_int();

    // Texts go in after numbers, so a text property replaces a numeric one of the same name.
    properties_ = engine::Dictionary::create();
    // The name and difficulty read above are entered here too, under their own property names.
    for (const pugi::xpath_node& numeric : node.select_nodes("properties/numeric")) {
        pugi::xml_node property = numeric.node();
        properties_->setObject(engine::Integer::create(property.attribute("value").as_int()),
                               property.attribute("name").value());
    }
    for (const pugi::xpath_node& text : node.select_nodes("properties/text"))
        properties_->setObject(ZTGenFormatUtils::textOf(text.node()), text.node().attribute("name").value());
    return engine::Result::success();
}
