// The crossing list: the same values in the same order whether they fit inside or moved to the
// heap, through copies and moves, and a board whose long pairs cross more than fit inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "kelvo/solver/CrossingList.h"
#include "kelvo/solver/IslandGrid.h"

namespace {

std::vector<int> valuesOf(const CrossingList& list)
{
    return std::vector<int>(list.begin(), list.end());
}

}  // namespace

TEST(CrossingListTest, KeepsItsValuesInsideAndOnTheHeapThroughCopiesAndMoves)
{
    // Up to the inner room, at it, just past it and well past it after a reserve.
    for (int count : {0, 3, 4, 5, 17}) {
        std::vector<int> expected;
        CrossingList list;
        if (count > 10)
            list.reserve(8);
        for (int k = 0; k < count; ++k) {
            list.push_back(k * 7 + 1);
            expected.push_back(k * 7 + 1);
        }
        ASSERT_EQ(valuesOf(list), expected) << count;
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_EQ(list.empty(), count == 0);

        CrossingList copied(list);
        EXPECT_EQ(valuesOf(copied), expected) << count;
        copied.push_back(-1);
        EXPECT_EQ(valuesOf(list), expected) << "the copy shares nothing, " << count;

        CrossingList assigned{9, 9, 9, 9, 9, 9};
        assigned = list;
        EXPECT_EQ(valuesOf(assigned), expected) << count;
        assigned = assigned;
        EXPECT_EQ(valuesOf(assigned), expected) << count;

        CrossingList moved(std::move(copied));
        expected.push_back(-1);
        EXPECT_EQ(valuesOf(moved), expected) << count;
        CrossingList movedOver{5};
        movedOver = std::move(moved);
        EXPECT_EQ(valuesOf(movedOver), expected) << count;
        // What was moved from is empty and takes values again.
        moved.push_back(3);
        EXPECT_EQ(valuesOf(moved), std::vector<int>{3}) << count;
    }
}

TEST(CrossingListTest, ComparesByValuesInOrder)
{
    EXPECT_EQ(CrossingList({1, 2, 3, 4, 5}), CrossingList({1, 2, 3, 4, 5}));
    EXPECT_FALSE(CrossingList({1, 2}) == CrossingList({2, 1}));
    EXPECT_FALSE(CrossingList({1, 2, 3, 4}) == CrossingList({1, 2, 3, 4, 5}));
    EXPECT_EQ(CrossingList(), CrossingList({}));
}

TEST(CrossingListTest, LongPairsOfABoardListEveryCrossingAscending)
{
    // Two pairs across the middle row and the row below, crossed by six pairs down: each pair
    // across crosses all six, and each pair down both pairs across.
    IslandGrid grid(8, 7);
    const int left = grid.addIsland(2, 0, 1), right = grid.addIsland(2, 7, 1);
    const int lowLeft = grid.addIsland(4, 0, 1), lowRight = grid.addIsland(4, 7, 1);
    std::vector<int> tops, bottoms;
    for (int col = 1; col <= 6; ++col) {
        tops.push_back(grid.addIsland(0, col, 1));
        bottoms.push_back(grid.addIsland(6, col, 1));
    }
    const std::vector<Candidate> candidates = grid.findCandidates();
    auto indexOf = [&](int a, int b) {
        for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
            if (candidates[i].a == a && candidates[i].b == b)
                return i;
        return -1;
    };
    const std::vector<int> acrosses = {indexOf(left, right), indexOf(lowLeft, lowRight)};
    std::vector<int> downs;
    for (size_t k = 0; k < tops.size(); ++k)
        downs.push_back(indexOf(tops[k], bottoms[k]));
    ASSERT_EQ(std::count(downs.begin(), downs.end(), -1), 0);
    for (int across : acrosses)
        EXPECT_EQ(valuesOf(candidates[across].crossings), downs) << across;
    for (int down : downs)
        EXPECT_EQ(valuesOf(candidates[down].crossings), acrosses) << down;
    const std::vector<Candidate> copied = candidates;
    for (size_t i = 0; i < candidates.size(); ++i)
        EXPECT_EQ(copied[i].crossings, candidates[i].crossings) << i;
}
