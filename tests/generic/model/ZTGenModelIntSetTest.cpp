// Ordered int sets and their mask encodings.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "generic/model/ZTGenModelIntSet.h"
#include "support/AutoreleaseFixture.h"

namespace {

// Checks an ordered set of ints and its conversions to bit masks, decimal numbers and arrays.
// setOf builds a set from a list in any order, and valuesOf copies it out through its iterators,
// so comparisons also check the ascending order. The encodings are tested in both directions, with
// attention to values that do not fit: a bit mask answers -1 for them, while a decimal mask keeps
// calculating. Sets made by create belong to the autorelease pool, unlike copies, which the caller
// has to release.
ZTGenModelIntSet* setOf(std::initializer_list<int> values)
{
    ZTGenModelIntSet* set = ZTGenModelIntSet::create();
    for (int value : values)
        set->addValue(value);
    return set;
}

std::vector<int> valuesOf(const ZTGenModelIntSet* set)
{
    return std::vector<int>(set->begin(), set->end());
}

using ZTGenModelIntSetTest = AutoreleaseFixture;

TEST_F(ZTGenModelIntSetTest, KeepsDistinctValuesAscending)
{
    ZTGenModelIntSet* set = setOf({9, 2, 4, 2});
    EXPECT_EQ(valuesOf(set), (std::vector<int>{2, 4, 9}));
    EXPECT_EQ(std::vector<int>(set->rbegin(), set->rend()), (std::vector<int>{9, 4, 2}));
    EXPECT_EQ(set->description(), "[2,4,9]");
    EXPECT_EQ(ZTGenModelIntSet::create()->description(), "[]");

    set->addValues(setOf({4, 1}));
    // Passing the set to itself must be harmless although the source is also the target; the same
    // goes for removeValues below, which ends with an empty set.
    set->addValues(set);
    EXPECT_EQ(valuesOf(set), (std::vector<int>{1, 2, 4, 9}));
    set->removeValue(9);
    // Removing a value that is not there changes nothing.
    set->removeValue(100);
    EXPECT_EQ(valuesOf(set), (std::vector<int>{1, 2, 4}));
    set->removeValues(setOf({1, 4, 7}));
    EXPECT_EQ(valuesOf(set), (std::vector<int>{2}));
    set->removeValues(set);
    EXPECT_EQ(set->count(), 0);
    EXPECT_EQ(valuesOf(ZTGenModelIntSet::create(setOf({3, 1}))), (std::vector<int>{1, 3}));
    EXPECT_EQ(valuesOf(ZTGenModelIntSet::create(-5)), (std::vector<int>{-5}));
}

TEST_F(ZTGenModelIntSetTest, ValueAtIndexIsMinusOneOutsideTheSet)
{
    // Indexes follow the ascending order and not the order of insertion, so index 0 is 2 although
    // 4 was added first.
    ZTGenModelIntSet* set = setOf({4, 9, 2});
    struct Case {
        int index;
        int value;
    } cases[] = {{0, 2}, {1, 4}, {2, 9}, {3, -1}, {-1, -1}, {INT_MAX, -1}, {INT_MIN, -1}};
    for (auto& c : cases)
        EXPECT_EQ(set->valueAtIndex(c.index), c.value) << c.index;
    EXPECT_EQ(set->firstValue(), 2);
    EXPECT_EQ(ZTGenModelIntSet::create()->firstValue(), -1);
}

TEST_F(ZTGenModelIntSetTest, MembershipAndContentEquality)
{
    ZTGenModelIntSet* set = setOf({1, 3, 5});
    EXPECT_TRUE(set->containsValue(3));
    EXPECT_FALSE(set->containsValue(2));
    EXPECT_TRUE(set->containsValues(setOf({5, 1})));
    EXPECT_FALSE(set->containsValues(setOf({1, 2})));
    // The empty set is contained in every set.
    EXPECT_TRUE(set->containsValues(ZTGenModelIntSet::create()));

    // The rows cover the same values in another order, a subset, a superset, a set of equal size
    // with one different value, and null.
    struct Case {
        const ZTGenModelIntSet* other;
        bool sameContents;
    } cases[] = {
        {setOf({5, 3, 1}), true}, {setOf({1, 3}), false}, {setOf({1, 3, 5, 7}), false},
        {setOf({1, 3, 6}), false}, {nullptr, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(set->isEqualToSet(c.other), c.sameContents);
        // Plain equality is identity, whatever the contents.
        EXPECT_FALSE(set->isEqual(c.other));
    }
    EXPECT_TRUE(set->isEqual(set));
}

TEST_F(ZTGenModelIntSetTest, CopiesAreIndependentAndOwnedByTheCaller)
{
    ZTGenModelIntSet* set = setOf({1, 2});
    ZTGenModelIntSet* copy = set->copy();
    ZTGenModelIntSet* mutableCopy = set->mutableCopy();
    // Draining drops the pool's hold on the original, so set may not be used after this line. The
    // copies live on with the single reference that the caller owns.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(mutableCopy->retainCount(), 1u);
    copy->addValue(3);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(valuesOf(mutableCopy), (std::vector<int>{1, 2}));
    copy->release();
    mutableCopy->release();
}

TEST_F(ZTGenModelIntSetTest, IntegerMaskIsMinusOneForValuesOutsideZeroToThirty)
{
    // Value n stands for bit n, so {0, 2} gives 1 + 4 = 5 and all of 0 to 30 give INT_MAX. Bit 31
    // is the sign bit and is not used. One value out of range turns the whole answer into -1, as
    // in {0, 31}.
    struct Case {
        std::initializer_list<int> values;
        int mask;
    } cases[] = {
        {{}, 0},   {{0, 2}, 5},  {{30}, 1 << 30}, {{31}, -1}, {{-1}, -1},
        {{0, 31}, -1}, {{-1, 4}, -1},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
          29, 30},
         INT_MAX},
    };
    for (auto& c : cases)
        EXPECT_EQ(setOf(c.values)->integerMask(), c.mask) << setOf(c.values)->description();
}

TEST_F(ZTGenModelIntSetTest, FromIntegerMaskTakesBitsZeroToThirty)
{
    // The sign bit is ignored: INT_MIN alone gives an empty set, and INT_MIN | 6 gives just bits 1
    // and 2. A mask of -1 is read as plain bits and yields 0 to 30.
    struct Case {
        int mask;
        std::vector<int> values;
    } cases[] = {
        {5, {0, 2}}, {0, {}}, {1 << 30, {30}}, {INT_MIN, {}}, {INT_MIN | 6, {1, 2}},
        {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
              28, 29, 30}},
    };
    for (auto& c : cases) {
        ZTGenModelIntSet* set = ZTGenModelIntSet::createFromIntegerMask(c.mask);
        EXPECT_EQ(valuesOf(set), c.values) << c.mask;
        // Encoding the set again returns the mask without its sign bit, so -1 comes back as
        // INT_MAX.
        EXPECT_EQ(set->integerMask(), c.mask & INT_MAX) << c.mask;
    }
}

TEST_F(ZTGenModelIntSetTest, DecimalMaskReadsTheValuesAsDigitsSmallestFirst)
{
    // The number grows by multiplying by ten and adding the next value: 1, 13, 135. Values that
    // are not single digits go through the same sum, so {2, 12} gives 20 + 12 = 32 and {-1, 3}
    // gives -10 + 3 = -7. A leading 0 leaves no trace, so {0, 5} and {5} share the number 5.
    struct Case {
        std::initializer_list<int> values;
        int number;
    } cases[] = {
        {{1, 3, 5}, 135}, {{}, 0}, {{7}, 7}, {{0, 5}, 5}, {{-1, 3}, -7}, {{2, 12}, 32},
    };
    for (auto& c : cases)
        EXPECT_EQ(setOf(c.values)->decimalIntegerMask(), c.number) << setOf(c.values)->description();
    // Longer than an int: wraps, and must not overflow.
    EXPECT_EQ(setOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})->decimalIntegerMask(),
              static_cast<int>(static_cast<uint32_t>(123456789ull * 1000 + 10 * 100 + 11 * 10 + 12)));
}

TEST_F(ZTGenModelIntSetTest, FromDecimalMaskTakesThePositiveDigits)
{
    // Zeros are dropped and repeated digits merge, so 1305 and 5531 both give {1, 3, 5}. INT_MAX,
    // 2147483647, has the digits 1, 2, 3, 4, 6, 7 and 8. Negative numbers give an empty set.
    struct Case {
        int number;
        std::vector<int> values;
    } cases[] = {
        {1305, {1, 3, 5}}, {5531, {1, 3, 5}}, {0, {}},       {-135, {}},
        {-1, {}},          {INT_MIN, {}},     {INT_MAX, {1, 2, 3, 4, 6, 7, 8}},
    };
    for (auto& c : cases)
        EXPECT_EQ(valuesOf(ZTGenModelIntSet::createFromDecimalIntegerMask(c.number)), c.values) << c.number;
}

TEST_F(ZTGenModelIntSetTest, FromArrayReadsStringsAndIntegersAndSkipsOtherKinds)
{
    // Strings are read by their leading number: "-3abc" gives -3 and "x" gives 0. The Bool is
    // skipped, and the string "12" and the Integer 12 become one value.
    engine::Array* array = engine::Array::create();
    array->addObject(engine::String::create("12"));
    array->addObject(engine::String::create("x"));
    array->addObject(engine::String::create("-3abc"));
    array->addObject(engine::Integer::create(5));
    array->addObject(engine::Bool::create(true));
    array->addObject(engine::Integer::create(12));
    EXPECT_EQ(valuesOf(ZTGenModelIntSet::createFromArray(array)), (std::vector<int>{-3, 0, 5, 12}));
    EXPECT_EQ(ZTGenModelIntSet::createFromArray(nullptr)->count(), 0);

    engine::Array* back = setOf({8, -2})->array();
    // The count must hold before the elements are fetched by index and cast without a check.
    ASSERT_EQ(back->count(), 2);
    EXPECT_EQ(static_cast<engine::Integer*>(back->objectAtIndex(0))->value(), -2);
    EXPECT_EQ(static_cast<engine::Integer*>(back->objectAtIndex(1))->value(), 8);
}

}  // namespace
