// Bridge building with one finger through the engine's touch dispatch: flicks that step a bridge,
// the move rule at filled and crossed candidates, the direction in a turned grid, the reach of a
// touch, long presses that show a group, and the live band of a slow drag.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardSceneFixture.h"

namespace {

using engine::PointF;
using engine::TouchPhase;

// One row: islands 0, 1, 2 of the numbers 1, 3 and 2; bridges 0-1 and 1-2.
PuzzleFile linePuzzle()
{
    return PuzzleFile{5, 1, {"0 -1 1 -1 2"}, "1 3 2", "0 1 1 1 2 2"};
}

class ZTKelGuiBoardGesturesTest : public BoardSceneFixture {
protected:
    PointF offCentre(int island, float dxCells, float dyCells) const
    {
        return centre(island) + PointF{dxCells * cell(), dyCells * cell()};
    }
    engine::Rgb8 disc(int island) const { return board->getDiscSprite(island)->getColor(); }
    // A finger from island 0 most of a cell towards island 1, held there past 0.2 s: the drag
    // update accepts island 1 as the target.
    void dragUntilTargetAccepted()
    {
        touch(TouchPhase::Began, centre(0));
        frame(0.05);
        touch(TouchPhase::Moved, offCentre(0, 0.8f, 0));
        wait(0.25);
        ASSERT_EQ(board->getDragTargetIsland(), 1);
    }
};

TEST_F(ZTKelGuiBoardGesturesTest, FlicksStepTheBridgeThroughItsCycle)
{
    struct Case {
        const char* name;
        PuzzleFile puzzle;
        int from, to, bridge;
        std::vector<int> values;  // after each flick
    } cases[] = {
        {"two islands of 2", ringPuzzle(), 0, 1, B01, {1, 2, 0, 1}},
        {"an island of 1", linePuzzle(), 0, 1, 0, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(c.puzzle));
        ASSERT_TRUE(show());
        for (size_t i = 0; i < c.values.size(); ++i) {
            flick(c.from, centre(c.to));
            EXPECT_EQ(model()->bridgeCurrent(c.bridge), c.values[i]) << "flick " << i + 1;
            EXPECT_EQ(board->getBridgeNode(c.bridge)->getCount(), c.values[i]) << "flick " << i + 1;
            // Back to idle after every gesture, the discs at rest.
            EXPECT_EQ(board->getDragStartIsland(), -1);
            EXPECT_FALSE(board->getIsDragging());
            EXPECT_EQ(disc(c.from), colors().discColor);
            EXPECT_EQ(disc(c.to), colors().discColor);
        }
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardGesturesTest, MoveRuleAtFilledAndCrossedCandidates)
{
    struct Case {
        const char* name;
        std::string saved;
        int from, to, bridge;
        int after;
    } cases[] = {
        {"neighbour filled, no bridge yet", "1 2 2", 0, 1, B01, 0},
        {"neighbour filled over this bridge", "0 1 1 1 2 1", 0, 1, B01, 0},
        {"both filled by a double bridge", "0 1 2", 0, 1, B01, 0},
        {"crossed by the built bar", "3 4 1", 1, 6, B16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(ringPuzzle(), c.saved));
        ASSERT_TRUE(show());
        flick(c.from, centre(c.to));
        EXPECT_EQ(model()->bridgeCurrent(c.bridge), c.after);
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardGesturesTest, CrossedCandidateShowsNoFeedback)
{
    ASSERT_TRUE(open(ringPuzzle(), "3 4 1"));
    ASSERT_TRUE(show());
    touch(TouchPhase::Began, centre(1));
    frame(0.05);
    touch(TouchPhase::Moved, offCentre(1, 0, -1));
    wait(0.3);
    touch(TouchPhase::Moved, offCentre(1, 0, -1.5f));
    frame();
    EXPECT_EQ(board->getDragCandidateIsland(), -1);
    EXPECT_EQ(board->getDragTargetIsland(), -1);
    EXPECT_EQ(disc(6), colors().discColor);
    EXPECT_FALSE(board->getBridgeNode(B16)->getShowBg());
    touch(TouchPhase::Ended, offCentre(1, 0, -1.5f));
    frame();
    EXPECT_EQ(model()->bridgeCurrent(B16), 0);
}

TEST_F(ZTKelGuiBoardGesturesTest, DirectionFollowsTheTurnedGrid)
{
    // The same flick towards +x on screen: the next column upright, the next row turned once, the
    // previous column upside down, the previous row turned the other way.
    struct Case {
        int orientation;
        int from;
        int bridge;
    } cases[] = {{0, 0, B01}, {1, 0, B03}, {2, 1, B01}, {3, 3, B03}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", std::to_string(c.orientation));
        scene.setWindow(c.orientation % 2 ? engine::SizeF{kHeight, kWidth} : engine::SizeF{kWidth, kHeight});
        ASSERT_TRUE(open(ringPuzzle()));
        ASSERT_TRUE(show());
        ASSERT_EQ(board->getOrientation().getValue(), c.orientation);
        flick(c.from, offCentre(c.from, 2, 0));
        for (int bridge = 0; bridge < 10; ++bridge)
            EXPECT_EQ(model()->bridgeCurrent(bridge), bridge == c.bridge ? 1 : 0) << "bridge " << bridge;
        manager.end();
    }
}

TEST_F(ZTKelGuiBoardGesturesTest, TouchReachesAnIslandWithinOneAndAQuarterCells)
{
    // Diagonally off the board's corner island, so that no other island is nearer.
    struct Case {
        float cells;
        int start;
    } cases[] = {{1.2f, 0}, {1.3f, -1}};
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        const float d = c.cells / std::sqrt(2.0f);
        const PointF at = offCentre(0, -d, d);
        EXPECT_EQ(board->nearestCellIndexAt(at, 1.25f * cell()), c.start);
        touch(TouchPhase::Began, at);
        EXPECT_EQ(board->getDragStartIsland(), c.start);
        frame();
        touch(TouchPhase::Moved, at + PointF{cell(), 0});
        frame();
        touch(TouchPhase::Moved, at + PointF{2 * cell(), 0});
        frame();
        touch(TouchPhase::Ended, at + PointF{2 * cell(), 0});
        frame();
    }
    // Only the touch within reach built the bridge it flicked along.
    EXPECT_EQ(model()->bridgeCurrent(B01), 1);
    EXPECT_EQ(model()->bridgeCurrent(B12), 0);
}

TEST_F(ZTKelGuiBoardGesturesTest, TapShowsPossibleBridgesAndChangesNothing)
{
    ASSERT_TRUE(open(ringPuzzle(), "3 4 1"));
    ASSERT_TRUE(show());
    tap(centre(1));
    EXPECT_EQ(board->getTappedIsland(), 1);
    EXPECT_EQ(disc(1), colors().bridgeBgColor);
    EXPECT_TRUE(board->getBridgeNode(B01)->getShowBg());
    EXPECT_TRUE(board->getBridgeNode(B12)->getShowBg());
    EXPECT_FALSE(board->getBridgeNode(B16)->getShowBg());  // crossed by the bar
    for (int bridge = 0; bridge < 10; ++bridge)
        EXPECT_EQ(model()->bridgeCurrent(bridge), bridge == B34 ? 1 : 0);
    // The same island again takes the display back; a tap off the islands only clears.
    tap(centre(1));
    EXPECT_EQ(board->getTappedIsland(), -1);
    EXPECT_EQ(disc(1), colors().discColor);
    EXPECT_FALSE(board->getBridgeNode(B01)->getShowBg());
    tap(centre(0));
    tap(offCentre(0, 1, -1));
    EXPECT_EQ(board->getTappedIsland(), -1);
    EXPECT_EQ(disc(0), colors().discColor);
}

TEST_F(ZTKelGuiBoardGesturesTest, LongPressShowsTheGroupAndNoDragFollows)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1"));
    ASSERT_TRUE(show());
    touch(TouchPhase::Began, centre(0));
    wait(0.55);
    EXPECT_EQ(board->getPathIsland(), 0);
    EXPECT_EQ(disc(0), colors().groupColor);
    EXPECT_EQ(disc(1), colors().groupColor);
    EXPECT_EQ(disc(3), colors().discColor);
    ZTKelBridgeNode* built = board->getBridgeNode(B01);
    EXPECT_TRUE(built->getShowBg());
    EXPECT_EQ(built->getBgColor(), colors().groupColor);
    // The island's unbuilt candidates take the colour but show no band.
    EXPECT_EQ(board->getBridgeNode(B03)->getBgColor(), colors().groupColor);
    EXPECT_FALSE(board->getBridgeNode(B03)->getShowBg());
    // The finger moves on towards island 3 and lifts: nothing is built.
    touch(TouchPhase::Moved, offCentre(0, 0, -1));
    frame();
    touch(TouchPhase::Moved, offCentre(0, 0, -2));
    frame();
    touch(TouchPhase::Ended, offCentre(0, 0, -2));
    frame();
    EXPECT_EQ(model()->bridgeCurrent(B03), 0);
    EXPECT_EQ(board->getPathIsland(), 0);
    // Holding an island of the shown group takes it back.
    press(centre(1));
    EXPECT_EQ(board->getPathIsland(), -1);
    EXPECT_EQ(disc(0), colors().discColor);
    EXPECT_EQ(disc(1), colors().discColor);
    EXPECT_FALSE(built->getShowBg());
    // An island without bridges shows no group.
    press(centre(7));
    EXPECT_EQ(board->getPathIsland(), -1);
}

TEST_F(ZTKelGuiBoardGesturesTest, SlowDragGrowsTheBandUpToTheTargetCentre)
{
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    ZTKelBridgeNode* node = board->getBridgeNode(B01);
    touch(TouchPhase::Began, centre(0));
    frame(0.05);
    touch(TouchPhase::Moved, offCentre(0, 0.8f, 0));
    frame();
    // Younger than 0.2 s: no feedback yet, only the start island's disc.
    EXPECT_EQ(disc(0), colors().bridgeBgColor);
    EXPECT_FALSE(node->getShowBg());
    wait(0.2);
    EXPECT_EQ(board->getDragTargetIsland(), 1);
    EXPECT_EQ(disc(1), colors().bridgeBgColor);
    EXPECT_TRUE(node->getShowBg());
    EXPECT_NEAR(node->getBgEnd().x - node->getBgStart().x, 0.8f * cell(), 0.5f);
    EXPECT_EQ(node->getBgStart(), centre(0) - node->getPosition());
    // However far the finger goes, the band ends at the target's centre.
    touch(TouchPhase::Moved, offCentre(0, 3, 0));
    frame();
    touch(TouchPhase::Moved, offCentre(0, 5, 0));
    frame();
    EXPECT_EQ(node->getBgEnd(), centre(1) - node->getPosition());
    touch(TouchPhase::Ended, offCentre(0, 5, 0));
    frame();
    EXPECT_EQ(model()->bridgeCurrent(B01), 1);
    EXPECT_FALSE(node->getShowBg());
    EXPECT_EQ(node->getBgEnd(), node->getEnd());
    EXPECT_EQ(disc(0), colors().discColor);
    EXPECT_EQ(disc(1), colors().discColor);
}

TEST_F(ZTKelGuiBoardGesturesTest, AcceptedTargetSurvivesATurnToNowhere)
{
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    dragUntilTargetAccepted();
    // Up from the top row: no candidate; the feedback goes, the target stays.
    touch(TouchPhase::Moved, offCentre(0, 0.2f, 1));
    wait(0.4);
    EXPECT_EQ(board->getDragCandidateIsland(), -1);
    EXPECT_EQ(board->getDragTargetIsland(), 1);
    EXPECT_FALSE(board->getBridgeNode(B01)->getShowBg());
    EXPECT_EQ(disc(1), colors().discColor);
    touch(TouchPhase::Ended, offCentre(0, 0.2f, 1));
    frame();
    EXPECT_EQ(model()->bridgeCurrent(B01), 1);
}

TEST_F(ZTKelGuiBoardGesturesTest, SlowDragBackToItsStartChangesNothing)
{
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    dragUntilTargetAccepted();
    touch(TouchPhase::Moved, offCentre(0, 0.3f, 0));
    wait(0.4);
    EXPECT_FALSE(board->getIsDragging());
    touch(TouchPhase::Ended, offCentre(0, 0.3f, 0));
    frame();
    EXPECT_EQ(model()->bridgeCurrent(B01), 0);
}

}  // namespace
