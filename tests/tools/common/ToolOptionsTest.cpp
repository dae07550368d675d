// ToolOptions: flags, texts, whole numbers within their range, sizes, words, and the usage error
// (with its message) of every bad value, unknown option and missing value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolOptions.h"

namespace {

// The defaults differ from the values the tests expect, so a field that no option wrote can be
// told apart: -1 lies below the least value of each signed option.
struct Read {
    bool json = false;
    std::string name;
    int count = -1;
    unsigned seed = 7;
    int64_t workLimit = -1;
    int width = -1;
    int height = -1;
    std::vector<std::string> words;
    engine::Result result;
};

// Reads the words as a tool's arguments, with one option of each kind.
Read readAll(std::vector<std::string> arguments)
{
    Read read;
    // The options keep pointers into read, so every field has to stay in place until options.read
    // has run.
    ToolOptions options;
    options.flag("--json", &read.json);
    options.text("--name", &read.name);
    options.number("--count", 1, 9999, &read.count);
    options.number("--seed", 0, 4294967295, &read.seed);
    options.workLimit(&read.workLimit);
    options.size("--size", 3, 100, &read.width, &read.height);
    // Two words are taken; a third is refused, which the case with "a", "b", "c" relies on.
    options.words(&read.words, 2);
    // ToolOptions::read starts at index 1, so without a program name in front the first real
    // argument would be skipped.
    arguments.insert(arguments.begin(), "tool");
    std::vector<char*> argv;
    // The pointers lead into the strings' own buffers: the loop goes by reference, and the
    // insertion above has to come first because it moves the strings.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    read.result = options.read(static_cast<int>(argv.size()), argv.data());
    return read;
}

TEST(ToolOptionsTest, ReadsEveryKindOfOption)
{
    // The first --count is the value of --name and the second is the option itself. Leading zeros
    // stay decimal, so 0012 gives 12, and three values sit exactly on their upper bounds.
    Read read = readAll({"a", "--json", "--name", "--count", "--count", "0012", "--seed", "4294967295",
                         "--work-limit", "9223372036854775807", "--size", "7x100", "b"});
    ASSERT_TRUE(read.result) << read.result.message();
    EXPECT_TRUE(read.json);
    EXPECT_EQ(read.name, "--count");  // a text value is taken as it is
    EXPECT_EQ(read.count, 12);
    EXPECT_EQ(read.seed, 4294967295u);
    EXPECT_EQ(read.workLimit, INT64_MAX);
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 100);
    EXPECT_EQ(read.words, (std::vector<std::string>{"a", "b"}));

    Read none = readAll({});
    EXPECT_TRUE(none.result);
    EXPECT_EQ(none.count, -1);
}

TEST(ToolOptionsTest, EveryBadArgumentIsAUsageErrorThatSaysWhy)
{
    const std::string count = "--count wants a whole number from 1 to 9999, not ";
    const std::string size = "--size wants a size WxH, each side a whole number from 3 to 100, not ";
    // 4294967296 is one past the range, while the twenty nines overflow int64_t already in
    // parsing; both give the same kind of message. 0x5 is split into the sides 0 and 5, not read
    // as hexadecimal.
    const struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--seed", "x"}, "--seed wants a whole number from 0 to 4294967295, not \"x\""},
        {{"--seed", "4294967296"}, "--seed wants a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--count", "-3"}, count + "\"-3\""},
        {{"--count", "0"}, count + "\"0\""},
        {{"--count", "+5"}, count + "\"+5\""},
        {{"--count", " 5"}, count + "\" 5\""},
        {{"--count", "5 "}, count + "\"5 \""},
        {{"--count", "1e3"}, count + "\"1e3\""},
        {{"--count", ""}, count + "\"\""},
        {{"--count", "99999999999999999999"}, count + "\"99999999999999999999\""},
        {{"--work-limit", "12q"}, "--work-limit wants a whole number from 1 to 9223372036854775807, not \"12q\""},
        {{"--size", "0x5"}, size + "\"0x5\""},
        {{"--size", "7x"}, size + "\"7x\""},
        {{"--size", "7by7"}, size + "\"7by7\""},
        {{"--size", "7x7x7"}, size + "\"7x7x7\""},
        {{"--count"}, "--count wants a value"},
        {{"--bogus", "1"}, "unknown option --bogus"},
        {{"a", "b", "c"}, "unexpected argument \"c\""},
    };
    for (const Case& c : cases) {
        Read read = readAll(c.arguments);
        EXPECT_FALSE(read.result) << c.message;
        EXPECT_EQ(read.result.status(), engine::Result::Status::invalid) << c.message;
        EXPECT_EQ(read.result.message(), c.message);
        // No case holds a good --count, so this holds for the cases of the other options too.
        EXPECT_EQ(read.count, -1) << c.message;  // a bad value stores nothing
    }
}

}  // namespace
