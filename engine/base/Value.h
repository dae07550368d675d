// Value objects: strings, integers, booleans and floats that live in arrays and dictionaries.
// Two value objects of the same kind are equal when their contents are.
#pragma once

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

class Integer : public Object {
public:
    static Integer* create(int value);
    int value() const { return value_; }
    bool isEqual(const Object* other) const override;

private:
    int value_ = 0;
};

class Bool : public Object {
public:
    static Bool* create(bool value);
    bool value() const { return value_; }
    bool isEqual(const Object* other) const override;

private:
    bool value_ = false;
};

class Float : public Object {
public:
    static Float* create(float value);
    float value() const { return value_; }
    bool isEqual(const Object* other) const override;

private:
    float value_ = 0;
};

// atoi-like reading of a C string: leading white space, optional sign, decimal digits up to the
// first other character; no digits read as 0; values beyond the int range are clamped.
int parseInt(const char* text);

}  // namespace engine
