// The user-defaults store: booleans, integers, floats and strings by key, kept in a small XML
// file in the writable directory. The file is read on first use and written on flush.
#pragma once

#include <map>
#include <string>

#include "engine/base/Result.h"

namespace engine {

class UserDefaults {
public:
    static UserDefaults& shared();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the store to its file; fails when it cannot be written.
    Result flush();
    // Forgets what was read, so the next access reads the file again (a new process, in tests).
    void reset();
    // "UserDefaults.xml" in the writable directory.
    std::string filePath() const;

private:
    UserDefaults() = default;
    void load();
    const std::string* find(const std::string& key);

    bool loaded_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
