// Shared small integers, map keys, padded object arrays, array comparisons and set-bit counting.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "generic/model/ZTGenModelIntSet.h"
#include "generic/model/ZTGenModelUtils.h"

namespace {

using Utils = ZTGenModelUtils;

// Tries the static helpers of ZTGenModelUtils on small arrays, most of them built from literal
// numbers by intsOf. Two kinds of comparison are used: comparing object pointers shows that a slot
// holds the very object that was stored, while isArrayEqualToArray shows equal content in
// different arrays. That second helper is under test itself and also serves as the yardstick for
// copying, reversing and index sets, so a fault in it shows up in several tests at once. Objects
// are left to the autorelease pool, which is drained after each test, so no pointer may be carried
// from one test to the next.
engine::Array* intsOf(std::initializer_list<int> values)
{
    engine::Array* array = engine::Array::create();
    for (int value : values)
        array->addObject(engine::Integer::create(value));
    return array;
}

class ZTGenModelUtilsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(ZTGenModelUtilsTest, MapKeysAreDecimalNumbersJoinedByCommas)
{
    EXPECT_EQ(Utils::generateMapKey(-4)->text(), "-4");
    EXPECT_EQ(Utils::generateMapKey(2, 5)->text(), "2,5");
    // INT_MIN has no positive counterpart in int, so code that negates a number before writing its
    // digits would fail on this key.
    EXPECT_EQ(Utils::generateMapKey(0, -1, INT_MIN)->text(), "0,-1,-2147483648");
}

TEST_F(ZTGenModelUtilsTest, SmallIntegerObjectsAreSharedAndOutlastThePool)
{
    // Both ends of the tested range are here: -1 and 255 must come back as the same object, while
    // their neighbours -2 and 256 are in the loop below.
    for (int value : {-1, 0, 7, 255}) {
        engine::Integer* first = Utils::integerObject(value);
        // Draining between the two calls gives the test its force. An object held by the pool
        // alone would be gone now, so the shared ones need a reference of their own for the next
        // line to be valid.
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(first->value(), value);
        EXPECT_EQ(Utils::integerObject(value), first) << value;
    }
    // For these numbers just the value is checked, not whether the object is shared. The two
    // extremes would show a table lookup made without a range check.
    for (int value : {-2, 256, INT_MIN, INT_MAX})
        EXPECT_EQ(Utils::integerObject(value)->value(), value);
}

TEST_F(ZTGenModelUtilsTest, InsertPadsWithThePlaceholderThenStores)
{
    engine::Array* array = engine::Array::create();
    engine::Object* x = engine::String::create("x");
    // The array is empty, so slots 0, 1 and 2 are padded and x lands in slot 3, which makes the
    // count 4.
    Utils::safeArrayInsertObject(array, x, 3);
    ASSERT_EQ(array->count(), 4);
    for (int i = 0; i < 3; ++i) {
        // A padded slot holds a real object when read directly, but reads as null through
        // safeArrayObjectAtIndex.
        EXPECT_EQ(array->objectAtIndex(i), Utils::nullPlaceholder());
        EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, i), nullptr);
    }
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 3), x);

    // Storing over an existing slot replaces it without growing.
    engine::Object* y = engine::String::create("y");
    Utils::safeArrayInsertObject(array, y, 3);
    // Slot 1 was made by padding and still counts as existing, so x replaces the placeholder and
    // nothing moves.
    Utils::safeArrayInsertObject(array, x, 1);
    EXPECT_EQ(array->count(), 4);
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 1), x);
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 3), y);
    // None empties the slot.
    Utils::safeArrayInsertObject(array, nullptr, 1);
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 1), nullptr);

    // A negative index and a null array are both ignored without effect.
    Utils::safeArrayInsertObject(array, x, -1);
    Utils::safeArrayInsertObject(nullptr, x, 2);
    EXPECT_EQ(array->count(), 4);
    // With four objects, 4 is the first index past the end. Out-of-range reads give null instead
    // of failing.
    for (int index : {-1, 4, INT_MAX, INT_MIN})
        EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, index), nullptr) << index;
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(nullptr, 0), nullptr);
}

TEST_F(ZTGenModelUtilsTest, FillerPadsInsteadOfThePlaceholderAndReadsAsItself)
{
    engine::Array* array = engine::Array::create();
    engine::Object* filler = engine::Integer::create(-1);
    engine::Object* x = engine::String::create("x");
    // Slots 0 and 1 both get the filler and x goes to slot 2. Unlike the placeholder, the filler
    // is not turned into null on reading.
    Utils::safeArrayInsertObject(array, x, 2, filler);
    ASSERT_EQ(array->count(), 3);
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 0), filler);
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 2), x);
}

TEST_F(ZTGenModelUtilsTest, SwitchPadsUntilBothIndicesExistThenSwaps)
{
    engine::Object* a = engine::String::create("a");
    engine::Object* b = engine::String::create("b");
    engine::Array* array = engine::Array::create();
    array->addObject(a);
    // The array [a] is first padded to [a, none, none]; swapping 0 and 2 then gives [none, none,
    // a].
    Utils::safeArraySwitchObjects(array, 0, 2);
    ASSERT_EQ(array->count(), 3);
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 0), nullptr);
    EXPECT_EQ(Utils::safeArrayObjectAtIndex(array, 2), a);

    // The larger index comes first here, so padding must follow the greater of the two. [none,
    // none, a] grows with b to [none, none, a, b, b], and swapping 4 and 2 gives [none, none, b,
    // b, a].
    Utils::safeArraySwitchObjects(array, 4, 2, b);
    ASSERT_EQ(array->count(), 5);
    EXPECT_EQ(array->objectAtIndex(4), a);
    EXPECT_EQ(array->objectAtIndex(2), b);
    EXPECT_EQ(array->objectAtIndex(3), b);

    // One bad index cancels the whole call, so the valid slot 2 keeps its object.
    Utils::safeArraySwitchObjects(array, -1, 2);
    EXPECT_EQ(array->count(), 5);
    EXPECT_EQ(array->objectAtIndex(2), b);
}

TEST_F(ZTGenModelUtilsTest, DuplicateAndReverseMakeNewArrays)
{
    engine::Array* array = intsOf({1, 2, 3});
    engine::Array* copy = Utils::duplicateArray(array);
    engine::Array* reversed = Utils::reversedArray(array);
    EXPECT_NE(copy, array);
    EXPECT_TRUE(Utils::isArrayEqualToArray(copy, array));
    EXPECT_TRUE(Utils::isArrayEqualToArray(reversed, intsOf({3, 2, 1})));
    // The source still reads 1, 2, 3, so reversing does not happen in place.
    EXPECT_TRUE(Utils::isArrayEqualToArray(array, intsOf({1, 2, 3})));
    // The copy is shallow: both arrays refer to the same element objects.
    EXPECT_EQ(copy->objectAtIndex(0), array->objectAtIndex(0));
    EXPECT_EQ(Utils::duplicateArray(nullptr), nullptr);
    EXPECT_EQ(Utils::reversedArray(nullptr), nullptr);
}

TEST_F(ZTGenModelUtilsTest, ObjectsEqualNeedsTwoObjects)
{
    engine::Object* plain = engine::autoreleased(new engine::Object());
    engine::Object* seven = engine::Integer::create(7);
    // Two nulls are not equal here, whereas the whole-array comparison treats two null arrays as
    // equal. The number 7 and the text "7" differ because their types do, and a bare Object equals
    // just itself.
    struct Case {
        const engine::Object* a;
        const engine::Object* b;
        bool equal;
    } cases[] = {
        {nullptr, nullptr, false},
        {seven, nullptr, false},
        {nullptr, seven, false},
        {seven, seven, true},
        {seven, engine::Integer::create(7), true},
        {seven, engine::Integer::create(8), false},
        {seven, engine::String::create("7"), false},
        {engine::String::create("a"), engine::String::create("a"), true},
        {plain, plain, true},
        {plain, engine::autoreleased(new engine::Object()), false},
    };
    for (auto& c : cases)
        EXPECT_EQ(Utils::isObjectsEqual(c.a, c.b), c.equal) << (&c - cases);
}

TEST_F(ZTGenModelUtilsTest, WholeArrayComparisons)
{
    // A null array differs from an empty one. {5} equals {5} in both directions because one
    // element reads the same backwards, and {1, 2, 1} fails on length.
    struct Case {
        engine::Array* a;
        engine::Array* b;
        bool equal;
        bool equalReversed;
    } cases[] = {
        {nullptr, nullptr, true, true},
        {nullptr, intsOf({}), false, false},
        {intsOf({}), intsOf({}), true, true},
        {intsOf({1, 2}), intsOf({1, 2}), true, false},
        {intsOf({1, 2}), intsOf({2, 1}), false, true},
        {intsOf({1, 2}), intsOf({1, 2, 1}), false, false},
        {intsOf({5}), intsOf({5}), true, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Utils::isArrayEqualToArray(c.a, c.b), c.equal) << (&c - cases);
        EXPECT_EQ(Utils::isArrayEqualToArrayReversed(c.a, c.b), c.equalReversed) << (&c - cases);
    }
}

TEST_F(ZTGenModelUtilsTest, HeadAndTailComparisonsForwardAndBackward)
{
    // A null or empty first array fits anywhere, even in a null second one. In the reversed
    // columns {2, 1} read backwards is 1, 2, the head of b, and {4, 3} gives its tail 3, 4. The
    // five-element row is longer than b, so a comparison must check lengths before it reads.
    engine::Array* b = intsOf({1, 2, 3, 4});
    struct Case {
        engine::Array* a;
        engine::Array* b;
        bool head;
        bool tail;
        bool headReversed;
        bool tailReversed;
    } cases[] = {
        {nullptr, b, true, true, true, true},
        {intsOf({}), nullptr, true, true, true, true},
        {intsOf({1}), nullptr, false, false, false, false},
        {intsOf({1, 2}), b, true, false, false, false},
        {intsOf({3, 4}), b, false, true, false, false},
        {intsOf({2, 1}), b, false, false, true, false},
        {intsOf({4, 3}), b, false, false, false, true},
        {intsOf({2, 3}), b, false, false, false, false},
        {intsOf({1, 2, 3, 4}), b, true, true, false, false},
        {intsOf({1, 2, 3, 4, 5}), b, false, false, false, false},
    };
    for (auto& c : cases) {
        const auto at = &c - cases;
        EXPECT_EQ(Utils::isArrayHeadOfArray(c.a, c.b), c.head) << at;
        EXPECT_EQ(Utils::isArrayTailOfArray(c.a, c.b), c.tail) << at;
        EXPECT_EQ(Utils::isArrayHeadOfArrayReversed(c.a, c.b), c.headReversed) << at;
        EXPECT_EQ(Utils::isArrayTailOfArrayReversed(c.a, c.b), c.tailReversed) << at;
        // The expected value comes from the four columns: one match of any kind is enough. {2, 3}
        // lies in the middle of b, so it fails all four and this one too.
        EXPECT_EQ(Utils::isArrayTrailingArray(c.a, c.b), c.head || c.tail || c.headReversed || c.tailReversed) << at;
    }
}

TEST_F(ZTGenModelUtilsTest, FindAndContainsCompareByValue)
{
    engine::Array* array = intsOf({4, 7, 7});
    // Of the two sevens the first is returned, and it is the array's own element and not the
    // object passed in.
    EXPECT_EQ(Utils::findArrayEqualObject(array, engine::Integer::create(7)), array->objectAtIndex(1));
    EXPECT_EQ(Utils::findArrayEqualObject(array, engine::Integer::create(5)), nullptr);
    EXPECT_EQ(Utils::findArrayEqualObject(array, nullptr), nullptr);
    EXPECT_EQ(Utils::findArrayEqualObject(nullptr, engine::Integer::create(4)), nullptr);

    // A text among the numbers must be passed over: "9" does not count as the integer 9.
    array->addObject(engine::String::create("9"));
    EXPECT_TRUE(Utils::isArrayOfIntsHasValue(array, 4));
    EXPECT_FALSE(Utils::isArrayOfIntsHasValue(array, 9));
    EXPECT_FALSE(Utils::isArrayOfIntsHasValue(intsOf({}), 0));
    EXPECT_FALSE(Utils::isArrayOfIntsHasValue(nullptr, 0));
}

TEST_F(ZTGenModelUtilsTest, IndexSetBecomesAnAscendingArray)
{
    // 9 goes in before -3, so the expected order shows sorting by signed value and not by
    // insertion.
    ZTGenModelIntSet* set = ZTGenModelIntSet::create(9);
    set->addValue(-3);
    EXPECT_TRUE(Utils::isArrayEqualToArray(Utils::createArrayFromIndexSet(set), intsOf({-3, 9})));
    // A null set gives an empty array, not null, so the result can be used without a check.
    EXPECT_EQ(Utils::createArrayFromIndexSet(nullptr)->count(), 0);
}

TEST_F(ZTGenModelUtilsTest, CountSetBitsSumsTheFourBytes)
{
    // The rows place bits in different bytes: 0x100 has its one bit in the second byte, 0x01010101
    // has one in each byte, and 0xf0f00f0f has four in each, 16 in all.
    struct Case {
        uint32_t value;
        int bits;
    } cases[] = {
        {0, 0}, {1, 1}, {0xff, 8}, {0x100, 1}, {0x01010101, 4}, {0x80000000u, 1}, {0xffffffffu, 32}, {0xf0f00f0fu, 16},
    };
    for (auto& c : cases)
        EXPECT_EQ(Utils::countSetBits(c.value), c.bits) << c.value;
    // Building the table a second time must not change the counts: 0x7fffffff has 7 bits in its
    // top byte and 8 in each of the other three, 31 together.
    Utils::initBitsCountingTable();
    EXPECT_EQ(Utils::countSetBits(0x7fffffffu), 31);
}

}  // namespace
