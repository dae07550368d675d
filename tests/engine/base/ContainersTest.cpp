// Value objects, object arrays and dictionaries.
#include <climits>

#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "support/AutoreleaseFixture.h"

namespace {

using namespace engine;

using ContainersTest = AutoreleaseFixture;

TEST_F(ContainersTest, ValuesCompareByContentsAndKind)
{
    EXPECT_TRUE(Integer::create(7)->isEqual(Integer::create(7)));
    EXPECT_FALSE(Integer::create(7)->isEqual(Integer::create(8)));
    // Both hold a one, so only the difference in kind can make them unequal.
    EXPECT_FALSE(Integer::create(1)->isEqual(Bool::create(true)));
    EXPECT_TRUE(String::create("a")->isEqual(String::create("a")));
    EXPECT_FALSE(String::create("7")->isEqual(Integer::create(7)));
    EXPECT_FALSE(Float::create(1.5f)->isEqual(nullptr));
    EXPECT_EQ(String::createWithFormat("%s/%d", "x", 42)->text(), "x/42");
}

TEST_F(ContainersTest, ParseIntReadsLikeAtoiAndClamps)
{
    // The cases cover leading white space, a sign, text after the digits and text without digits,
    // which gives 0. 2147483647 fits an int exactly, 2147483648 is the first value to be clamped,
    // and the longest ones would overflow a 64-bit integer too.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},          {"  -17abc", -17}, {"+5", 5},     {"abc", 0},
        {"", 0},             {"-", 0},          {"\t\n3", 3},  {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (auto& c : cases)
        EXPECT_EQ(parseInt(c.text), c.value) << c.text;
    EXPECT_EQ(parseInt(nullptr), 0);
    EXPECT_EQ(String::create(" 12 ")->intValue(), 12);
}

TEST_F(ContainersTest, ArrayRetainsItsElementsAndIgnoresBadIndices)
{
    Array* array = Array::create();
    Integer* one = Integer::create(1);
    Integer* two = Integer::create(2);
    Integer* three = Integer::create(3);
    array->addObject(one);
    array->addObject(three);
    array->insertObject(two, 1);
    // Null, an index past the end and a negative index must each leave the three elements as they
    // are, which the count below confirms.
    array->addObject(nullptr);
    array->insertObject(two, 7);
    array->insertObject(two, -1);
    ASSERT_EQ(array->count(), 3);
    // One reference from creation and one held by the array.
    EXPECT_EQ(one->retainCount(), 2u);
    EXPECT_EQ(array->objectAtIndex(1), two);
    EXPECT_EQ(array->objectAtIndex(3), nullptr);
    EXPECT_EQ(array->objectAtIndex(-1), nullptr);
    EXPECT_EQ(array->indexOfObject(three), 2);
    EXPECT_EQ(array->indexOfObject(Integer::create(3)), -1);  // identity, not contents

    // The array is now three, two, three: the same object may stand in it twice, and the element
    // replaced loses the array's reference.
    array->replaceObjectAtIndex(0, three);
    EXPECT_EQ(one->retainCount(), 1u);
    array->replaceObjectAtIndex(5, one);
    array->removeObjectAtIndex(9);
    EXPECT_EQ(array->count(), 3);
    // Only the first of the two entries goes, which leaves two, three. The exchange turns that
    // into three, two, and the reversal turns it back.
    array->removeObject(three);
    EXPECT_EQ(array->objectAtIndex(0), two);
    array->exchangeObjectsAtIndex(0, 1);
    EXPECT_EQ(array->objectAtIndex(0), three);
    array->reverseObjects();
    EXPECT_EQ(array->lastObject(), three);

    // The copy holds references of its own: after the original is emptied, three still counts 2,
    // one from creation and one from the copy.
    Array* copy = Array::createWithArray(array);
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(copy->count(), 2);
    EXPECT_EQ(three->retainCount(), 2u);
}

TEST_F(ContainersTest, DictionaryReplacesAndReleasesValues)
{
    Dictionary* dictionary = Dictionary::create();
    Integer* first = Integer::create(1);
    String* second = String::create("two");
    dictionary->setObject(first, "key");
    EXPECT_EQ(first->retainCount(), 2u);
    // Setting a key again drops the reference to the old value, so first falls back to the one
    // from its creation.
    dictionary->setObject(second, "key");
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(dictionary->objectForKey("key"), second);
    EXPECT_EQ(dictionary->objectForKey("none"), nullptr);
    dictionary->setObject(first, "");
    EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"", "key"}));
    dictionary->removeObjectForKey("key");
    EXPECT_EQ(second->retainCount(), 1u);
    EXPECT_EQ(dictionary->count(), 1);

    IntDictionary* byNumber = IntDictionary::create();
    // With integer keys a negative number is an ordinary key, unlike a negative index in Array.
    byNumber->setObject(second, -3);
    byNumber->setObject(first, 10);
    EXPECT_EQ(byNumber->allKeys(), (std::vector<int>{-3, 10}));
    EXPECT_EQ(byNumber->objectForKey(10), first);
}

}  // namespace
