// Placing elements that a file numbers: the fast placement gives the list that inserting them one
// by one gives.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "generic/format/ZTGenFormatUtils.h"

namespace {

// Checks that insertInTurn, which takes a whole list of placements at once, ends with the same
// array as inserting the elements one after another. Numbers stand in for elements: those already
// in the array count up from 0 and new ones from 100, so a result shows where each came from.
// numbersOf, arrayOf and placementsOf convert between such numbers and engine objects. Fixed cases
// come first, then random ones checked against a plain insert loop, and last a check of retain
// counts.
std::vector<int> numbersOf(const engine::Array* array)
{
    std::vector<int> numbers;
    for (engine::Object* object : *array)
        numbers.push_back(static_cast<engine::Integer*>(object)->value());
    return numbers;
}

// Gives count consecutive numbers, so arrayOf(2, 0) holds 0 and 1.
engine::Array* arrayOf(int count, int first)
{
    engine::Array* array = engine::Array::create();
    for (int i = 0; i < count; ++i)
        array->addObject(engine::Integer::create(first + i));
    return array;
}

// Element i of the placements holds the number 100 + i.
std::vector<ZTGenFormatUtils::Placement> placementsOf(const std::vector<int>& positions)
{
    std::vector<ZTGenFormatUtils::Placement> placements;
    for (size_t i = 0; i < positions.size(); ++i)
        placements.push_back({engine::Integer::create(100 + static_cast<int>(i)), positions[i]});
    return placements;
}

class ZTGenFormatUtilsTest : public testing::Test {
protected:
    // The helpers' arrays and integers are autoreleased; draining here frees them after each test
    // instead of letting them pile up.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(ZTGenFormatUtilsTest, EachElementGoesToItsPositionAtItsTurn)
{
    // A position counts in the list as it stands at that element's turn, and one outside it
    // appends. With 0 and 1 present and positions 0, 4, 1: 100 goes in front, 101 goes to the end
    // because 4 exceeds the 3 present, and 102 lands at 1, giving 100, 102, 0, 1, 101.
    struct Case {
        int before;
        std::vector<int> positions;
        std::vector<int> list;
    } cases[] = {
        {0, {}, {}},
        {2, {}, {0, 1}},
        {0, {0, 1, 2}, {100, 101, 102}},
        {0, {0, 0, 0}, {102, 101, 100}},
        {0, {0, 1, 0}, {102, 100, 101}},
        {0, {-1, 0}, {101, 100}},
        {0, {1, 5, 0}, {102, 100, 101}},
        {2, {0, 4, 1}, {100, 102, 0, 1, 101}},
        {2, {3, -7}, {0, 1, 100, 101}},
    };
    for (auto& c : cases) {
        engine::Array* array = arrayOf(c.before, 0);
        ZTGenFormatUtils::insertInTurn(array, placementsOf(c.positions));
        EXPECT_EQ(numbersOf(array), c.list) << "case " << (&c - cases);
    }
}

TEST_F(ZTGenFormatUtilsTest, SameListAsOneInsertPerElement)
{
    // The fixed seed gives the same rounds on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int before = static_cast<int>(random() % 4);
        const int count = static_cast<int>(random() % 60);
        std::vector<int> positions;
        engine::Array* expected = arrayOf(before, 0);
        for (int i = 0; i < count; ++i) {
            // Mostly valid positions, some before the start and some past the end.
            const int present = expected->count();
            // Runs from -2 to present + 1. With 3 elements present that is -2 to 4, of which 0 to
            // 3 are valid.
            const int position = static_cast<int>(random() % static_cast<unsigned>(present + 4)) - 2;
            positions.push_back(position);
            // The reference result: a valid position is used as it is, and another one becomes the
            // current count, which appends.
            expected->insertObject(engine::Integer::create(100 + i),
                                   position >= 0 && position <= present ? position : present);
        }
        engine::Array* array = arrayOf(before, 0);
        ZTGenFormatUtils::insertInTurn(array, placementsOf(positions));
        ASSERT_EQ(numbersOf(array), numbersOf(expected)) << "round " << round;
    }
}

TEST_F(ZTGenFormatUtilsTest, ElementsThatWereThereStayAlive)
{
    engine::RefPtr<engine::Array> array = engine::Array::create();
    engine::Object* kept = engine::autoreleased(new engine::Object());
    // A hold of the test's own, so that the count can still be read if the array should drop the
    // object.
    kept->retain();
    array->addObject(kept);
    // Removes the pool's hold, leaving two: the test's and the array's.
    engine::AutoreleasePool::shared().drain();
    ZTGenFormatUtils::insertInTurn(array, placementsOf({0}));
    ASSERT_EQ(array->count(), 2);
    EXPECT_EQ(array->objectAtIndex(1), kept);
    // Still two after the element moved from 0 to 1, so the insertion has neither leaked a hold
    // nor dropped one.
    EXPECT_EQ(kept->retainCount(), 2u);
    kept->release();
}

}  // namespace
