// ToolOptions: reading the arguments, whole numbers with std::from_chars, and the usage report.
#include "ToolOptions.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace {

engine::Result invalid(const std::string& message)
{
    return engine::Result::failure(engine::Result::Status::invalid, message);
}

}  // namespace

// Only the pointer is kept, so the variable has to outlive the call of read; the same holds for
// the other kinds of option. The false says that no value follows the name.
void ToolOptions::flag(const std::string& name, bool* value)
{
    options_.push_back({name, false, [value](const std::string&, const std::string&) {
                            *value = true;
                            return engine::Result::success();
                        }});
}

void ToolOptions::text(const std::string& name, std::string* value)
{
    option(name, [value](const std::string&, const std::string& text) {
        *value = text;
        return engine::Result::success();
    });
}

void ToolOptions::size(const std::string& name, int least, int most, int* width, int* height)
{
    option(name, [least, most, width, height](const std::string& option, const std::string& text) {
        // The split is at the first x: 7x100 gives 7 and 100, while 7x7x7 leaves "7x7" as the
        // height, which readNumber refuses.
        const size_t x = text.find('x');
        // Both sides are read into locals first, so a bad height does not leave a new width
        // behind.
        int64_t w = 0;
        int64_t h = 0;
        // The test for a missing x has to come first, as x + 1 would otherwise wrap to 0. The
        // message of readNumber is replaced by one that quotes the whole size.
        if (x == std::string::npos || !readNumber(option, text.substr(0, x), least, most, &w) ||
            !readNumber(option, text.substr(x + 1), least, most, &h))
            return invalid(option + " wants a size WxH, each side a whole number from " + std::to_string(least) +
                           " to " + std::to_string(most) + ", not \"" + text + "\"");
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
        return engine::Result::success();
    });
}

void ToolOptions::workLimit(int64_t* steps)
{
    number("--work-limit", 1, std::numeric_limits<int64_t>::max(), steps);
}

void ToolOptions::option(const std::string& name, Reader reader)
{
    options_.push_back({name, true, std::move(reader)});
}

// The limit is compared with the size of the vector, so words already in it count too. A second
// call replaces the first.
void ToolOptions::words(std::vector<std::string>* words, size_t most)
{
    words_ = words;
    mostWords_ = most;
}

engine::Result ToolOptions::read(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        // The whole word has to equal a name, so --count=5 is an unknown option.
        const Option* option = find(word);
        // Only two leading dashes make an unknown option; a word such as -3 goes on as a plain
        // word.
        if (!option && word.rfind("--", 0) == 0)
            return invalid("unknown option " + word);
        if (!option) {
            if (!words_ || words_->size() >= mostWords_)
                return invalid("unexpected argument \"" + word + "\"");
            words_->push_back(word);
            continue;
        }
        // Tested before the index moves on, so the read of the next argument stays within argc.
        if (option->takesValue && k + 1 >= argc)
            return invalid(word + " wants a value");
        // Stepping k past the value keeps it from being read as an option, even when it starts
        // with dashes.
        const std::string value = option->takesValue ? argv[++k] : std::string();
        // The first bad value ends the reading; what earlier options stored stays stored.
        if (engine::Result stored = option->reader(word, value); !stored)
            return stored;
        given_.push_back(word);
    }
    return engine::Result::success();
}

bool ToolOptions::given(const std::string& name) const
{
    return std::find(given_.begin(), given_.end(), name) != given_.end();
}

engine::Result ToolOptions::readNumber(const std::string& name, const std::string& text, int64_t least, int64_t most,
                                       int64_t* value)
{
    int64_t read = 0;
    const char* end = text.data() + text.size();
    // from_chars takes neither leading spaces nor a plus sign, and reports overflow as an error.
    // For 12q it succeeds but stops at the q, which the comparison with end catches.
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    if (text.empty() || error != std::errc() || stop != end || read < least || read > most)
        return invalid(name + " wants a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                       ", not \"" + text + "\"");
    *value = read;
    return engine::Result::success();
}

engine::Result ToolOptions::usageError(const std::string& message)
{
    return invalid(message);
}

// The usage text is printed with nothing after it, so it has to end in a line break for the
// message to start its own line. The 2 is for the caller to hand on.
int ToolOptions::reportUsageError(const char* tool, const char* usage, const engine::Result& why)
{
    std::cerr << usage << tool << ": " << why.message() << "\n";
    return 2;
}

// The pointer leads into options_ and holds only until another option is added. Of two options
// with one name the first is found.
const ToolOptions::Option* ToolOptions::find(const std::string& name) const
{
    for (const Option& option : options_)
        if (option.name == name)
            return &option;
    return nullptr;
}
