// Value objects and the atoi-like number reading shared by every token reader.
#include "engine/base/Value.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

// Reads integers out of text and builds text from printf-style formats. String's intValue goes
// through parseInt, and createWithFormat through formatText, so both share the same handling of
// odd input.
int parseInt(const char* text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    // The limit is a magnitude: 2147483648 for negative numbers, 2147483647 otherwise, held in a
    // long long because the first does not fit an int.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        // Stopping here keeps value from overflowing however many digits follow: "99999999999"
        // ends as 2147483647.
        if (value >= limit) {
            value = limit;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

String* String::create(const std::string& text)
{
    String* string = new String();
    string->text_ = text;
    return autoreleased(string);
}

std::string formatText(const char* format, va_list arguments)
{
    va_list copy;
    // Measuring consumes an argument list, so it works on a copy and leaves the original for the
    // second pass.
    va_copy(copy, arguments);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0)
        return std::string();
    // One extra char for the terminating zero that vsnprintf writes.
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<size_t>(size));
}

String* String::createWithFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    String* string = create(formatText(format, arguments));
    va_end(arguments);
    return string;
}

int String::intValue() const
{
    return parseInt(text_.c_str());
}

bool String::isEqual(const Object* other) const
{
    auto* string = dynamic_cast<const String*>(other);
    return string && string->text_ == text_;
}

}  // namespace engine
