// The user-defaults store, persisted as <defaults><entry key="..." value="..."/></defaults>.
#include "engine/platform/UserDefaults.h"

#include <charconv>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Keeps each setting as text in one map, whatever its type: setters convert to text and getters
// parse it back. Reads and writes go through load(), which fills the map from the XML file once,
// so later calls work in memory alone. Changes reach the disk only through flush(), which writes
// the whole map; reset() drops the map, including changes not flushed.
UserDefaults& UserDefaults::shared()
{
    static UserDefaults defaults;
    return defaults;
}

std::string UserDefaults::filePath() const
{
    return FileUtils::shared().getWritablePath() + "UserDefaults.xml";
}

void UserDefaults::load()
{
    if (loaded_)
        return;
    // Set before reading, so a missing or unparsable file counts as an empty store and is not
    // tried again on each access.
    loaded_ = true;
    values_.clear();
    std::string text;
    if (!FileUtils::shared().getStringFromFile(filePath(), &text))
        return;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return;
    // When a key occurs twice in the file, the later entry wins.
    for (pugi::xml_node entry : document.child("defaults").children("entry"))
        values_[entry.attribute("key").value()] = entry.attribute("value").value();
}

const std::string* UserDefaults::find(const std::string& key)
{
    load();
    auto found = values_.find(key);
    // The pointer leads into the map, so it must not be used after reset().
    return found == values_.end() ? nullptr : &found->second;
}

bool UserDefaults::getBoolForKey(const std::string& key, bool defaultValue)
{
    const std::string* value = find(key);
    // The default serves only a missing key: stored text other than "true", such as "1", reads as
    // false.
    return value ? *value == "true" : defaultValue;
}

int UserDefaults::getIntegerForKey(const std::string& key, int defaultValue)
{
    const std::string* value = find(key);
    return value ? parseInt(value->c_str()) : defaultValue;
}

float UserDefaults::getFloatForKey(const std::string& key, float defaultValue)
{
    const std::string* value = find(key);
    if (!value)
        return defaultValue;
    // Independent of the C locale, which a host or an embedded VM may have set to decimal commas.
    float number = 0;
    // Text that does not start with a number, or is out of range, leaves 0 rather than the
    // caller's default; "1.5x" gives 1.5.
    std::from_chars(value->data(), value->data() + value->size(), number);
    return number;
}

std::string UserDefaults::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value)
{
    setStringForKey(key, value ? "true" : "false");
}

void UserDefaults::setIntegerForKey(const std::string& key, int value)
{
    setStringForKey(key, std::to_string(value));
}

void UserDefaults::setFloatForKey(const std::string& key, float value)
{
    char text[32];
    // Writes the shortest text that reads back as the same float, without a terminator, so the
    // string ends at written.ptr.
    auto written = std::to_chars(text, text + sizeof text, value);
    setStringForKey(key, std::string(text, written.ptr));
}

void UserDefaults::setStringForKey(const std::string& key, const std::string& value)
{
    load();
    values_[key] = value;
}

Result UserDefaults::flush()
{
    // Without this, a flush before the first access would replace the stored entries with an empty
    // list.
    load();
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("defaults");
    for (auto& value : values_) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = value.first.c_str();
        entry.append_attribute("value") = value.second.c_str();
    }
    std::ostringstream out;
    document.save(out, "\t");
    return FileUtils::shared().writeFileAtomically(filePath(), out.str());
}

void UserDefaults::reset()
{
    loaded_ = false;
    values_.clear();
}

}  // namespace engine
