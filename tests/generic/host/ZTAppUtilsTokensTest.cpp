// The token lists of the XML documents.
#include <gtest/gtest.h>

#include "generic/host/ZTAppUtils.h"
#include "support/AutoreleaseFixture.h"

namespace {

using ZTAppUtilsTokensTest = AutoreleaseFixture;

// Copies the texts out so that lists compare by content. The unchecked cast needs every token to
// be a String, and a null list would be dereferenced.
std::vector<std::string> texts(engine::Array* tokens)
{
    std::vector<std::string> result;
    for (engine::Object* token : *tokens)
        result.push_back(static_cast<engine::String*>(token)->text());
    return result;
}

TEST_F(ZTAppUtilsTokensTest, OnlyTheSpaceSeparatesAndEmptyPiecesAreDropped)
{
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"1 2 3", {"1", "2", "3"}},
        {"  1   2  ", {"1", "2"}},
        {"", {}},
        {"   ", {}},
        {"a\tb c\nd", {"a\tb", "c\nd"}},
        {"7", {"7"}},
        // Small numbers share one object per text; nothing near them may read as one of them.
        {"-1 0 2 -1 007 -0 00 1023 1024 -2 +5 12a -", {"-1", "0", "2", "-1", "007", "-0", "00", "1023", "1024", "-2", "+5", "12a", "-"}},
    };
    for (auto& c : cases)
        EXPECT_EQ(texts(ZTAppUtils::stringComponentsSeparatedByString(c.text, " ")), c.tokens) << c.text;
    // The typed null names the String pointer call, while the loop above passes C text. The answer
    // must be an empty list and not null, because texts() walks it.
    EXPECT_TRUE(texts(ZTAppUtils::stringComponentsSeparatedByString(static_cast<engine::String*>(nullptr), " ")).empty());
}

// A null list and an empty one both join to an empty String object, never to null, since the text
// is read straight from the result.
TEST_F(ZTAppUtilsTokensTest, JoinWritesStringsAndIntegersWithSeparatorsBetween)
{
    engine::Array* list = engine::Array::create();
    EXPECT_EQ(ZTAppUtils::arrayComponentsJoinedByString(nullptr, " ")->text(), "");
    EXPECT_EQ(ZTAppUtils::arrayComponentsJoinedByString(list, " ")->text(), "");
    list->addObject(engine::String::create("0"));
    list->addObject(engine::Integer::create(-12));
    list->addObject(engine::String::create("x"));
    EXPECT_EQ(ZTAppUtils::arrayComponentsJoinedByString(list, " ")->text(), "0 -12 x");
    // Joining loses the types: the Integer -12 comes back as the String "-12", which is what
    // texts() relies on.
    engine::Array* again = ZTAppUtils::stringComponentsSeparatedByString(
        ZTAppUtils::arrayComponentsJoinedByString(list, " "), " ");
    EXPECT_EQ(texts(again), (std::vector<std::string>{"0", "-12", "x"}));
}

}  // namespace
