// ToolOptions: the command-line reader every tool shares: options by name (flags, texts, whole
// numbers within a range, sizes, the solver's work limit) and the words that are no option; every
// bad value, unknown option or missing value is a usage error with its reason. On engine::Result.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Result.h"

class ToolOptions {
public:
    // Stores a value read from its text, or fails with the reason.
    using Reader = std::function<engine::Result(const std::string& name, const std::string& value)>;

    // An option without a value: true when given.
    void flag(const std::string& name, bool* value);
    // An option whose value is taken as it is.
    void text(const std::string& name, std::string* value);
    // A whole decimal number from least to most; nothing else ("12q", "1e3", " 5" and "+5" are none).
    template <class Int>
    void number(const std::string& name, int64_t least, int64_t most, Int* value)
    {
        option(name, [least, most, value](const std::string& option, const std::string& text) {
            int64_t read = 0;
            engine::Result result = readNumber(option, text, least, most, &read);
            if (result)
                *value = static_cast<Int>(read);
            return result;
        });
    }
    // "WxH" with both sides whole numbers from least to most.
    void size(const std::string& name, int least, int most, int* width, int* height);
    // "--work-limit STEPS": the solver's steps before it stops, 1 or more.
    void workLimit(int64_t* steps);
    // Any other option with a value.
    void option(const std::string& name, Reader reader);
    // The words that are no option, in order; more than `most` of them is a usage error.
    void words(std::vector<std::string>* words, size_t most = std::numeric_limits<size_t>::max());

    // Reads the arguments after the program's name; stops at the first usage error.
    engine::Result read(int argc, char** argv);
    // The option appeared on the command line.
    bool given(const std::string& name) const;

    // The number in text, whole, from least to most; otherwise a usage error naming the option.
    static engine::Result readNumber(const std::string& name, const std::string& text, int64_t least, int64_t most,
                                     int64_t* value);
    // A usage error of the tool's own, for rules between options.
    static engine::Result usageError(const std::string& message);
    // Prints the usage, then the tool's name and the reason, on standard error; returns the exit
    // status of a usage error, 2.
    static int reportUsageError(const char* tool, const char* usage, const engine::Result& why);

private:
    struct Option {
        std::string name;
        bool takesValue = true;
        Reader reader;
    };
    const Option* find(const std::string& name) const;

    std::vector<Option> options_;
    std::vector<std::string>* words_ = nullptr;
    size_t mostWords_ = 0;
    std::vector<std::string> given_;
};
