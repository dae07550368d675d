// The bridges board's displays: an island's possible bridges when every one is crossed, the colours
// of all groups on a filled but unsolved board, and the check action's error bridges.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "BoardSceneFixture.h"
#include "generic/model/ZTGenModelEvents.h"

namespace {

using engine::Rgb8;

// Two rows of four islands, every neighbour pair a candidate, in this order:
// 0-1, 1-2, 2-3, 4-5, 5-6, 6-7, 0-4, 1-5, 2-6, 3-7.
//     0 . 1 . 2 . 3
//     . . . . . . .
//     4 . 5 . 6 . 7
PuzzleFile twoRows(const std::string& numbers, const std::string& solution)
{
    // Each row lists the island index in a cell, or -1 for none. The numbers go by island index,
    // and solutions and saved states are triples of two islands and a line count, so "0 1 2" is a
    // double bridge 0-1.
    return PuzzleFile{7, 3, {"0 -1 1 -1 2 -1 3", "-1 -1 -1 -1 -1 -1 -1", "4 -1 5 -1 6 -1 7"}, numbers, solution};
}
// The enumerators double as bridge indices, so they must keep the candidate order listed above:
// G04 is 6 and G26 is 8.
enum TwoRowsBridge { G01, G12, G23, G45, G56, G67, G04, G15, G26, G37 };

class ZTKelGuiBoardDisplaysTest : public BoardSceneFixture {
protected:
    Rgb8 disc(int island) const { return board->getDiscSprite(island)->getColor(); }
};

TEST_F(ZTKelGuiBoardDisplaysTest, TapOnAFullyCrossedIslandColoursOnlyItsDisc)
{
    // Island 0's only candidate (down to 4) is crossed by the built bridge 1-2.
    //     . . 0 . .
    //     1 . . . 2
    //     3 . 4 . 5
    PuzzleFile cross{5, 5, {"-1 -1 0 -1 -1", "-1 -1 -1 -1 -1", "1 -1 -1 -1 2", "-1 -1 -1 -1 -1", "3 -1 4 -1 5"},
                     "1 1 1 2 3 2", "0 4 1 1 2 0 1 3 1 2 5 1 3 4 1 4 5 1"};
    ASSERT_TRUE(open(cross, "1 2 1"));
    ASSERT_TRUE(show());
    tap(centre(0));
    EXPECT_EQ(board->getTappedIsland(), 0);
    EXPECT_EQ(disc(0), colors().bridgeBgColor);
    // All six candidates are checked, so neither the blocked 0-4 nor the built 1-2 may show a
    // band.
    for (int bridge = 0; bridge < 6; ++bridge)
        EXPECT_FALSE(board->getBridgeNode(bridge)->getShowBg()) << "bridge " << bridge;
}

TEST_F(ZTKelGuiBoardDisplaysTest, FilledUnsolvedBoardShowsEveryGroup)
{
    // Both saved states give each island its full number by the wrong bridges. In the first,
    // island 5 gets its 3 from 1-5, 4-5 and 5-6, while the solution wants a double 4-5 and a
    // single 5-6.
    struct Case {
        const char* name;
        PuzzleFile puzzle;
        std::string saved;
        std::set<int> larger;  // the islands in the group colour
        std::set<int> errors;  // bridges with more lines than their solution
    } cases[] = {
        {"groups of 5 and 3",
         twoRows("2 2 1 2 2 3 1 1", "0 1 2 1 2 0 2 3 1 4 5 2 5 6 1 6 7 0 0 4 0 1 5 0 2 6 0 3 7 1"),
         "0 1 1 1 5 1 4 5 1 0 4 1 5 6 1 2 3 1 3 7 1", {0, 1, 4, 5, 6}, {G04, G15}},
        {"groups of 4 and 4",
         twoRows("2 2 2 2 2 2 2 2", "0 1 1 1 2 1 2 3 1 4 5 1 5 6 1 6 7 1 0 4 1 1 5 0 2 6 0 3 7 1"),
         "0 1 1 1 5 1 4 5 1 0 4 1 2 3 1 2 6 1 6 7 1 3 7 1", {0, 1, 2, 3, 4, 5, 6, 7}, {G15, G26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(c.puzzle, c.saved));
        ASSERT_TRUE(model()->getIsFilled());
        ASSERT_FALSE(model()->getIsSolved());
        ASSERT_TRUE(show());
        // -2 stands for all groups shown at once, unlike an island's index for one group or -1 for
        // none.
        EXPECT_EQ(board->getPathIsland(), -2);
        // The largest group takes the group colour and the rest the other one. On a tie, as with 4
        // and 4, every group counts as largest.
        for (int island = 0; island < 8; ++island)
            EXPECT_EQ(disc(island), c.larger.count(island) ? colors().groupColor : colors().otherGroupColor)
                << "island " << island;
        for (int bridge = 0; bridge < 10; ++bridge) {
            ZTKelBridgeNode* node = board->getBridgeNode(bridge);
            EXPECT_EQ(node->getShowBg(), model()->bridgeCurrent(bridge) > 0) << "bridge " << bridge;
            // Only a surplus is an error: in the first case G01 has one line where the solution
            // has two and keeps the normal colour.
            EXPECT_EQ(node->getColor(), c.errors.count(bridge) ? colors().errorColor : colors().bridgeColor)
                << "bridge " << bridge;
        }
        EXPECT_EQ(std::set<int>(board->getErrorBridges()->begin(), board->getErrorBridges()->end()), c.errors);
        // A tap takes every display back.
        tap(centre(0));
        EXPECT_EQ(board->getPathIsland(), -1);
        // Island 7 is not the one tapped, so its disc shows the reset itself and not the tap's own
        // colouring.
        EXPECT_EQ(disc(7), colors().discColor);
        EXPECT_EQ(board->getErrorBridges()->count(), 0);
        // G15 is an error bridge in both cases, so its colour really has to change back here.
        EXPECT_EQ(board->getBridgeNode(G15)->getColor(), colors().bridgeColor);
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardDisplaysTest, CheckActionMarksBridgesWithTooManyLines)
{
    // In the first case island 1 ends up with three lines, but only the two ends of the surplus
    // bridge 0-1 are expected as errors. Island 2, at the other end of 1-2, stays normal.
    struct Case {
        const char* name;
        std::string saved;
        std::set<int> errorIslands;
    } cases[] = {
        {"a double bridge where the solution has one", "0 1 2 1 2 1", {0, 1}},
        {"nothing beyond the solution", "0 1 1 3 4 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(ringPuzzle(), c.saved));
        ASSERT_TRUE(show());
        post(NOTIFY_ACTION_CHECK_PUZZLE);
        // Checking must not stop the clock of the puzzle.
        EXPECT_FALSE(ZTGenPuzzle::mainPuzzle()->getPlayTimePaused());
        for (int island = 0; island < 8; ++island) {
            bool error = c.errorIslands.count(island) != 0;
            EXPECT_EQ(board->getRingSprite(island)->getColor(), error ? colors().errorColor : colors().ringColor)
                << "island " << island;
            EXPECT_EQ(board->getLabelSprite(island)->getColor(), error ? colors().errorColor : colors().clueColor)
                << "island " << island;
        }
        // Just the bridge with the surplus is marked, not the others at its islands. That differs
        // from the show-errors preference, which colours all candidates of a wrong island.
        for (int bridge = 0; bridge < 10; ++bridge)
            EXPECT_EQ(board->getBridgeNode(bridge)->getColor(),
                      !c.errorIslands.empty() && bridge == B01 ? colors().errorColor : colors().bridgeColor)
                << "bridge " << bridge;
        // A tap anywhere restores them.
        tap(centre(7) + engine::PointF{cell(), cell()});
        // That tap was about 1.41 cells from island 7's centre, more than the 1.25 cells a touch
        // reaches, so the reset does not depend on hitting that island.
        EXPECT_EQ(board->getErrorBridges()->count(), 0);
        EXPECT_EQ(board->getRingSprite(0)->getColor(), colors().ringColor);
        EXPECT_EQ(board->getBridgeNode(B01)->getColor(), colors().bridgeColor);
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardDisplaysTest, IndicesOutsideTheBoardAreIgnored)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1"));
    ASSERT_TRUE(show());
    // 8 is one past the last island but still a valid bridge, and 10 is one past the last bridge.
    // -1 and -2 are also the values getPathIsland() uses for no group and for all groups.
    for (int index : {-2, -1, 8, 10, 1 << 30}) {
        SCOPED_TRACE(index);
        board->highlightBridgesForIsland(index);
        board->highlightPathByIsland(index);
        board->unhighlightBridgesForIsland(index);
        board->unhighlightPathByIsland(index);
        board->updateIsland(index);
        board->updateBridge(index);
        EXPECT_EQ(board->connectingCellIndexAt(centre(1), index, centre(0), -1), -1);
        EXPECT_EQ(board->getTappedIsland(), -1);
        EXPECT_EQ(board->getPathIsland(), -1);
    }
    // Checked once more after all the calls, since a stray highlight could colour a disc without
    // changing the tapped or path island.
    for (int island = 0; island < 8; ++island)
        EXPECT_EQ(disc(island), colors().discColor);
}

}  // namespace
