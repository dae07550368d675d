// Value objects: strings, integers, booleans and floats that live in arrays and dictionaries.
// Two value objects of the same kind are equal when their contents are.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/base/Object.h"

namespace engine {

class String : public Object {
public:
    static String* create(const std::string& text = std::string());
    // printf-style text.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    int length() const { return static_cast<int>(text_.size()); }
    void setText(const std::string& text) { text_ = text; }
    // The text read like atoi (leading blanks, sign, digits), clamped to the int range.
    int intValue() const;
    bool isEqual(const Object* other) const override;

private:
    std::string text_;
};

// A number or flag in an object: Integer, Bool and Float.
template <class T>
class ValueObject : public Object {
public:
    static ValueObject* create(T value)
    {
        auto* object = new ValueObject();
        object->value_ = value;
        return autoreleased(object);
    }
    T value() const { return value_; }
    // Equal only to a value object of the same kind holding the same value.
    bool isEqual(const Object* other) const override
    {
        auto* same = dynamic_cast<const ValueObject*>(other);
        return same && same->value_ == value_;
    }

private:
    T value_{};
};

using Integer = ValueObject<int>;
using Bool = ValueObject<bool>;
using Float = ValueObject<float>;

// printf-style formatting into a string; the empty text when the format fails.
std::string formatText(const char* format, va_list arguments);

// atoi-like reading of a C string: leading white space, optional sign, decimal digits up to the
// first other character; no digits read as 0; values beyond the int range are clamped.
int parseInt(const char* text);

}  // namespace engine
