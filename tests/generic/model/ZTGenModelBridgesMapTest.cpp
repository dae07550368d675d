// The bridge map: look-ups by pair, cell, island and bridge, and crossing detection in every
// order of adding, on islands placed on a plain generic board.
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "generic/format/ZTGenFormatData.h"
#include "generic/format/ZTGenFormatSave.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelBridgesMap.h"
#include "generic/model/ZTGenModelPosition.h"
#include "support/AutoreleaseFixture.h"

namespace {

// A cell for one island. An island left out of the list gets no cell on the board, which the tests
// use on purpose.
struct Place {
    int island;
    int row;
    int col;
};

// Copies the numbers into a sorted set, so expectations depend neither on iteration order nor on
// later changes to the map. The pointer is dereferenced at once, so a null answer would crash here
// instead of failing an expectation.
std::set<int> valuesOf(const ZTGenModelIntSet* set)
{
    return std::set<int>(set->begin(), set->end());
}

class ZTGenModelBridgesMapTest : public AutoreleaseFixture {
protected:
    // A map of the pairs, added in order, over islands at the places.
    ZTGenModelBridgesMap* build(const std::vector<Place>& places, const std::vector<std::pair<int, int>>& pairs)
    {
        // The board goes to the autorelease pool straight away, so nothing here deletes it.
        board = new ZTGenModelBoard();
        board->autorelease();
        board->init(ZTGenFormatData::create(), ZTGenFormatSave::create());
        for (const Place& place : places)
            board->setCellIndex(place.island, place.row, place.col);
        ZTGenModelMutableBridgesMap* map = ZTGenModelMutableBridgesMap::create();
        // A bridge's index is its position in the pairs. Repeated pairs and pairs that cannot be
        // laid use up an index too, so the expected return value is simply i.
        for (size_t i = 0; i < pairs.size(); ++i)
            EXPECT_EQ(map->addBridge(pairs[i].first, pairs[i].second, board), static_cast<int>(i));
        return map;
    }

    // Not owned. Each build() replaces it, so it belongs to the map built last; a test that adds
    // more bridges must pass this same board.
    ZTGenModelBoard* board = nullptr;
};

TEST_F(ZTGenModelBridgesMapTest, OneHorizontalBridgeCoversItsRowFromEndToEnd)
{
    // The pair is given as (1, 0), yet the start is expected to be 0 and the end 1: the ends are
    // ordered by island number, not by argument order.
    ZTGenModelBridgesMap* map = build({{0, 0, 0}, {1, 0, 4}}, {{1, 0}});
    EXPECT_EQ(map->getBridgesCount(), 1);
    EXPECT_EQ(map->getBridgeIndex(0, 1), 0);
    EXPECT_EQ(map->getBridgeIndex(1, 0), 0);
    EXPECT_EQ(map->getBridgeIndex(0, 2), -1);
    EXPECT_EQ(map->getBridgeStart(0), 0);
    EXPECT_EQ(map->getBridgeEnd(0), 1);
    // The bound is inclusive because the cells of both end islands, columns 0 and 4, belong to the
    // bridge as well.
    for (int col = 0; col <= 4; ++col)
        EXPECT_EQ(valuesOf(map->getBridgesAt(0, col)), std::set<int>{0}) << "column " << col;
    EXPECT_TRUE(valuesOf(map->getBridgesAt(1, 2)).empty());
    EXPECT_TRUE(valuesOf(map->getBridgesAt(0, 5)).empty());
    EXPECT_EQ(valuesOf(map->getIslandBridges(1)), std::set<int>{0});
    EXPECT_TRUE(valuesOf(map->getIslandBridges(7)).empty());
    EXPECT_TRUE(valuesOf(map->getBridgeCrossings(0)).empty());
}

TEST_F(ZTGenModelBridgesMapTest, OutOfRangeBridgesAnswerMinusOneOrEmpty)
{
    ZTGenModelBridgesMap* map = build({{0, 0, 0}, {1, 0, 4}}, {{0, 1}});
    // With one bridge only index 0 exists, so 1 is the first index past the end.
    for (int bridge : {-1, 1, 1000}) {
        EXPECT_EQ(map->getBridgeStart(bridge), -1);
        EXPECT_EQ(map->getBridgeEnd(bridge), -1);
        EXPECT_EQ(map->getBridgeCrossings(bridge)->count(), 0);
    }
    EXPECT_EQ(map->getIslandBridges(-3)->count(), 0);
}

TEST_F(ZTGenModelBridgesMapTest, BridgeLeavingAnIslandThroughACell)
{
    // Island 1 at (2,2) has a bridge to the left and one downwards; both end cells hold both.
    ZTGenModelBridgesMap* map = build({{0, 2, 0}, {1, 2, 2}, {2, 4, 2}}, {{0, 1}, {1, 2}});
    EXPECT_EQ(map->getBridgeIndex(1, ZTGenModelPosition::create(2, 1)), 0);
    EXPECT_EQ(map->getBridgeIndex(1, ZTGenModelPosition::create(3, 2)), 1);
    // The island's own cell holds bridges 0 and 1, and the lower index is the answer.
    EXPECT_EQ(map->getBridgeIndex(1, ZTGenModelPosition::create(2, 2)), 0);
    // Cell (2,1) does hold bridge 0, but that bridge does not touch island 2.
    EXPECT_EQ(map->getBridgeIndex(2, ZTGenModelPosition::create(2, 1)), -1);
    EXPECT_EQ(map->getBridgeIndex(1, ZTGenModelPosition::create(0, 0)), -1);
}

struct CrossingCase {
    const char* name;
    std::vector<Place> places;
    std::vector<std::pair<int, int>> pairs;
    // Must have one entry per pair, since the checking loop runs over this list and not over the
    // pairs.
    std::vector<std::set<int>> crossings;  // per bridge
};

TEST_F(ZTGenModelBridgesMapTest, CrossingsAreFoundStrictlyInsideBothBridgesAndSymmetric)
{
    // Row 2 from column 0 to 4 and column 2 from row 0 to 4 meet at (2,2), which is an end of
    // neither.
    const std::vector<Place> plus = {{0, 2, 0}, {1, 2, 4}, {2, 0, 2}, {3, 4, 2}};
    // In the third case the bridges share cell (2,4), but it is an end of both, so it is no
    // crossing. The case with two verticals adds the horizontal between them, so it must find one
    // crossing already there and be found by the one that follows.
    const std::vector<CrossingCase> cases = {
        {"horizontal first", plus, {{0, 1}, {2, 3}}, {{1}, {0}}},
        {"vertical first", plus, {{3, 2}, {1, 0}}, {{1}, {0}}},
        {"vertical ending on the end island", {{0, 2, 0}, {1, 2, 4}, {2, 0, 4}}, {{0, 1}, {2, 1}}, {{}, {}}},
        {"two bridges of one island", {{0, 0, 0}, {1, 0, 3}, {2, 3, 0}}, {{0, 1}, {0, 2}}, {{}, {}}},
        {"parallel bridges", {{0, 0, 0}, {1, 0, 3}, {2, 2, 0}, {3, 2, 3}}, {{0, 1}, {2, 3}}, {{}, {}}},
        {"one horizontal across two verticals",
         {{0, 2, 0}, {1, 2, 6}, {2, 0, 2}, {3, 4, 2}, {4, 0, 4}, {5, 4, 4}},
         {{2, 3}, {0, 1}, {4, 5}},
         {{1}, {0, 2}, {1}}},
        {"adjacent to the crossing cell only", {{0, 2, 0}, {1, 2, 4}, {2, 0, 5}, {3, 4, 5}}, {{0, 1}, {2, 3}}, {{}, {}}},
    };
    for (const CrossingCase& c : cases) {
        ZTGenModelBridgesMap* map = build(c.places, c.pairs);
        for (size_t bridge = 0; bridge < c.crossings.size(); ++bridge)
            EXPECT_EQ(valuesOf(map->getBridgeCrossings(static_cast<int>(bridge))), c.crossings[bridge])
                << c.name << ", bridge " << bridge;
    }
}

TEST_F(ZTGenModelBridgesMapTest, PairsThatCannotBeLaidAreListedWithoutCells)
{
    // Islands 0 and 1 share neither row nor column; island 3 has no place on the grid.
    ZTGenModelBridgesMap* map = build({{0, 0, 0}, {1, 2, 3}, {2, 0, 3}}, {{0, 1}, {3, 2}, {0, 2}});
    EXPECT_EQ(map->getBridgesCount(), 3);
    EXPECT_EQ(map->getBridgeIndex(1, 0), 0);
    EXPECT_EQ(map->getBridgeIndex(2, 3), 1);
    // Island 3 has no cell, so the order of the ends can only come from the numbers.
    EXPECT_EQ(map->getBridgeStart(1), 2);
    EXPECT_EQ(map->getBridgeEnd(1), 3);
    EXPECT_EQ(valuesOf(map->getIslandBridges(3)), std::set<int>{1});
    EXPECT_EQ(valuesOf(map->getBridgesAt(0, 0)), std::set<int>{2});
    EXPECT_EQ(valuesOf(map->getBridgesAt(0, 3)), std::set<int>{2});
    EXPECT_TRUE(valuesOf(map->getBridgesAt(1, 1)).empty());
    // This is island 1's own cell; it stays empty because bridge 0 was never laid.
    EXPECT_TRUE(valuesOf(map->getBridgesAt(2, 3)).empty());
}

TEST_F(ZTGenModelBridgesMapTest, PairGivenTwiceKeepsTheLaterIndex)
{
    ZTGenModelBridgesMap* map = build({{0, 0, 0}, {1, 0, 4}}, {{0, 1}, {1, 0}});
    EXPECT_EQ(map->getBridgesCount(), 2);
    // Only the look-up by pair moves to the later bridge; the earlier one stays in the island's
    // set.
    EXPECT_EQ(map->getBridgeIndex(0, 1), 1);
    EXPECT_EQ(valuesOf(map->getIslandBridges(0)), (std::set<int>{0, 1}));
    // Numbers that are no islands are paired too, one of them or both.
    ZTGenModelBridgesMap* odd = build({{0, 0, 0}, {1, 0, 4}}, {{-1, 1}, {-3, -2}, {0, 1}, {-2, -3}});
    EXPECT_EQ(odd->getBridgeIndex(1, -1), 0);
    EXPECT_EQ(odd->getBridgeIndex(-3, -2), 3);
    // Both numbers occur in the pairs, but never together.
    EXPECT_EQ(odd->getBridgeIndex(-1, 0), -1);
    EXPECT_EQ(odd->getBridgeIndex(-4, -2), -1);
}

TEST_F(ZTGenModelBridgesMapTest, ACellsSetIsTheMapsOwnAndFollowsBridgesAddedLater)
{
    ZTGenModelBridgesMap* map = build({{0, 2, 0}, {1, 2, 4}, {2, 0, 2}, {3, 4, 2}}, {{0, 1}});
    ZTGenModelIntSet* cell = map->getBridgesAt(2, 2);
    EXPECT_EQ(valuesOf(cell), std::set<int>{0});
    EXPECT_EQ(map->getBridgesAt(2, 2), cell);
    // The downcast is valid because build() creates a mutable map and returns it as its base.
    auto* builder = static_cast<ZTGenModelMutableBridgesMap*>(map);
    EXPECT_EQ(builder->addBridge(2, 3, board), 1);
    // The set fetched before the addition now shows bridge 1, so callers that need a fixed
    // snapshot must copy it.
    EXPECT_EQ(valuesOf(cell), (std::set<int>{0, 1}));
    EXPECT_EQ(map->getBridgesAt(2, 2), cell);
    EXPECT_EQ(valuesOf(map->getBridgeCrossings(1)), std::set<int>{0});
    // Walks get the same sets, and a shared empty one where the map holds none.
    EXPECT_EQ(&map->bridgeCrossingsOf(1), map->getBridgeCrossings(1));
    EXPECT_EQ(&map->islandBridgesOf(3), map->getIslandBridges(3));
    EXPECT_EQ(map->islandBridgesOf(9).count(), 0);
    // Two unrelated misses give the same address, so that set must never be changed through either
    // look-up.
    EXPECT_EQ(&map->islandBridgesOf(9), &map->bridgeCrossingsOf(-1));
}

}  // namespace
