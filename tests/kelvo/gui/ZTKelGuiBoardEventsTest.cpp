// The bridges board's reactions to model events and host actions: the last island filled without
// the solution, errors at the moment of a change, a reload into dark mode, undo and redo, the
// solved animation and a restart (with a finger held through it, or during a rotation), and
// change events the board must not act on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardSceneFixture.h"
#include "generic/gui/SolvedOverlay.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelUpdateNotification.h"

namespace {

using engine::PointF;

// Compared as a whole string with the recorded host calls, so the class, the method and the empty
// brackets must all match.
const char* const kAlert = "KelPuzzleActivity.onNativeAlertNotAllIslandsConnected()";

// Counting takes the recorded calls away, so a second count sees only what was called in between.
// The alert test relies on this to get 1 and then 0.
int countCalls(const std::string& call)
{
    int count = 0;
    for (const std::string& made : TestHost::takeCalls())
        count += made == call ? 1 : 0;
    return count;
}

class ZTKelGuiBoardEventsTest : public BoardSceneFixture {
protected:
    // The overlay hangs below a sibling of the board, the node tagged -1, and not below the board
    // itself. The result is null while either node is missing, so tests can use it as a yes or no.
    engine::Node* overlay() const
    {
        engine::Node* background = board->getParent()->getChildByTag(-1);
        return background ? background->getChildByTag(SolvedOverlay::kTag) : nullptr;
    }
};

TEST_F(ZTKelGuiBoardEventsTest, LastIslandFilledWithoutTheSolutionShowsGroupsAndAlertsOnce)
{
    // Two squares of islands 0-1-5-4 and 2-3-7-6, all of number 2; the solution is one big ring.
    PuzzleFile twoSquares{7, 3, {"0 -1 1 -1 2 -1 3", "-1 -1 -1 -1 -1 -1 -1", "4 -1 5 -1 6 -1 7"}, "2 2 2 2 2 2 2 2",
                          "0 1 1 1 2 1 2 3 1 4 5 1 5 6 1 6 7 1 0 4 1 1 5 0 2 6 0 3 7 1"};
    // Only the bridge 3-7 is left out. Islands 3 and 7 each lack one line, so a single flick fills
    // the whole board.
    ASSERT_TRUE(open(twoSquares, "0 1 1 1 5 1 4 5 1 0 4 1 2 3 1 2 6 1 6 7 1"));
    ASSERT_TRUE(show());
    EXPECT_EQ(board->getPathIsland(), -1);
    // Drops the calls made while opening and showing, so that the count below covers the flick
    // alone.
    TestHost::takeCalls();
    flick(3, centre(7));
    ASSERT_TRUE(model()->getIsFilled());
    EXPECT_EQ(board->getPathIsland(), -2);
    // Islands 0 and 7 stand for the two squares. With four islands each they tie for the largest
    // group, so both get the group colour.
    EXPECT_EQ(board->getDiscSprite(0)->getColor(), colors().groupColor);
    EXPECT_EQ(board->getDiscSprite(7)->getColor(), colors().groupColor);
    EXPECT_EQ(countCalls(kAlert), 1);
    // Taking the bridge away again: no longer filled, no alert, the groups gone.
    flick(3, centre(7));
    // One line already fills both ends, so the bridge's next step is back to none and not on to a
    // double.
    EXPECT_FALSE(model()->getIsFilled());
    EXPECT_EQ(board->getPathIsland(), -1);
    EXPECT_EQ(board->getDiscSprite(0)->getColor(), colors().discColor);
    EXPECT_EQ(countCalls(kAlert), 0);
}

TEST_F(ZTKelGuiBoardEventsTest, ShowErrorsMarksAFilledWrongIslandAtTheChange)
{
    // Set before the board is opened, and the assertion below makes sure the board has picked it
    // up.
    showErrors(true);
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    ASSERT_TRUE(board->getShowErrorsSetting());
    flick(0, centre(1));
    // Island 0 has one of its two lines here; an island that is not yet filled is not judged.
    EXPECT_EQ(board->getRingSprite(0)->getColor(), colors().ringColor);
    // A double bridge 0-1 fills islands 0 and 1 (both 2) where the solution has a single one.
    flick(0, centre(1));
    for (int island : {0, 1}) {
        EXPECT_EQ(board->getRingSprite(island)->getColor(), colors().errorColor);
        EXPECT_EQ(board->getLabelSprite(island)->getColor(), colors().errorColor);
        EXPECT_TRUE(board->getXNode(island)->isVisible());
    }
    // B03, B12 and B16 have no lines at all. They turn to the error colour because they touch
    // island 0 or 1, while the bridges in the next loop touch neither.
    for (int bridge : {B01, B03, B12, B16})
        EXPECT_EQ(board->getBridgeNode(bridge)->getColor(), colors().errorColor) << "bridge " << bridge;
    for (int bridge : {B24, B34, B56})
        EXPECT_EQ(board->getBridgeNode(bridge)->getColor(), colors().bridgeColor) << "bridge " << bridge;
    EXPECT_EQ(board->getRingSprite(2)->getColor(), colors().ringColor);
    // Without the preference a filled island only greys its number.
    showErrors(false);
    post(NOTIFY_ACTION_PREFERENCES_CHANGED);
    EXPECT_EQ(board->getRingSprite(0)->getColor(), colors().ringColor);
    // Island 0 is still filled and still wrong; with the preference off, just the filled state
    // shows.
    EXPECT_EQ(board->getLabelSprite(0)->getColor(), colors().clueFilledColor);
    EXPECT_EQ(board->getBridgeNode(B03)->getColor(), colors().bridgeColor);
}

TEST_F(ZTKelGuiBoardEventsTest, ReloadIntoDarkModeRecoloursAndKeepsTheGroup)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 1"));
    ASSERT_TRUE(show());
    press(centre(0));
    ASSERT_EQ(board->getPathIsland(), 0);
    // A copy, because colors() returns the dark palette after the reload and both are compared
    // below.
    const ZTKelGuiBoard::Palette light = colors();
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "true");
    post(NOTIFY_SYSTEM_PUZZLE_RELOADING);
    EXPECT_FALSE(colors().discColor == light.discColor);
    EXPECT_EQ(board->getPathIsland(), 0);
    EXPECT_EQ(board->getDiscSprite(0)->getColor(), colors().groupColor);
    EXPECT_EQ(board->getDiscSprite(1)->getColor(), colors().groupColor);
    EXPECT_EQ(board->getDiscSprite(3)->getColor(), colors().discColor);
    EXPECT_EQ(board->getBridgeNode(B01)->getBgColor(), colors().groupColor);
    // Bridge 3-4 is built but not connected to island 0, so it keeps the plain band colour while
    // 0-1 keeps that of the group.
    EXPECT_EQ(board->getBridgeNode(B34)->getBgColor(), colors().bridgeBgColor);
    EXPECT_EQ(board->getBridgeNode(B34)->getColor(), colors().bridgeColor);
    EXPECT_EQ(board->getRingSprite(5)->getColor(), colors().ringColor);
    EXPECT_EQ(board->getXNode(5)->getColor(), engine::toRgbaF(colors().xColor));
    // X marks are drawn twice as wide in dark mode: 2.2 against the 1.1 expected after the way
    // back.
    EXPECT_FLOAT_EQ(board->getXNode(5)->getWidth(), 2.2f);
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "false");
    post(NOTIFY_SYSTEM_PUZZLE_RELOADING);
    EXPECT_EQ(colors().discColor, light.discColor);
    EXPECT_FLOAT_EQ(board->getXNode(5)->getWidth(), 1.1f);
}

TEST_F(ZTKelGuiBoardEventsTest, UndoAndRedoRefreshLikeTheirChange)
{
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    flick(0, centre(1));
    ASSERT_EQ(board->getBridgeNode(B01)->getCount(), 1);
    // Leaves a tap display on screen, so that the undo has something to take back.
    tap(centre(3));
    ASSERT_EQ(board->getTappedIsland(), 3);
    std::vector<int> changed;
    engine::Object observer;
    // Added after the flick, so only undo and redo are recorded. The callback holds a reference to
    // the local vector and must be removed before the test returns.
    engine::NotificationCenter::shared().addObserver(&observer, NOTIFY_CELL_CHANGED, [&changed](engine::Object* sender) {
        changed.push_back(static_cast<ZTGenModelUpdateNotification*>(sender)->getCellIndex());
    });
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(model()->bridgeCurrent(B01), 0);
    EXPECT_EQ(board->getBridgeNode(B01)->getCount(), 0);
    EXPECT_EQ(board->getTappedIsland(), -1);
    EXPECT_EQ(board->getDiscSprite(3)->getColor(), colors().discColor);
    post(NOTIFY_ACTION_REDO);
    EXPECT_EQ(board->getBridgeNode(B01)->getCount(), 1);
    // One event for each command, carrying the bridge's index as its cell index.
    EXPECT_EQ(changed, (std::vector<int>{B01, B01}));
    engine::NotificationCenter::shared().removeAllObservers(&observer);
}

TEST_F(ZTKelGuiBoardEventsTest, UndoSplittingAShownGroupTakesBackBothParts)
{
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    flick(0, centre(1));
    flick(1, centre(2));
    press(centre(0));
    ASSERT_EQ(board->getPathIsland(), 0);
    ASSERT_EQ(board->getDiscSprite(2)->getColor(), colors().groupColor);
    // Undoing the bridge 1-2 cuts island 2 off the group before the display is taken back.
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(model()->bridgeCurrent(B12), 0);
    EXPECT_EQ(board->getPathIsland(), -1);
    // From island 0 the built bridges now lead only to island 1. A reset that followed them would
    // leave island 2 and the band of 1-2 coloured, which is why both are checked.
    for (int island : {0, 1, 2})
        EXPECT_EQ(board->getDiscSprite(island)->getColor(), colors().discColor) << "island " << island;
    for (int bridge : {B01, B12})
        EXPECT_FALSE(board->getBridgeNode(bridge)->getShowBg()) << "bridge " << bridge;
}

TEST_F(ZTKelGuiBoardEventsTest, SolvingZoomsIntoTheOverlayAndRestartComesBack)
{
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    const float initial = board->getInitialZoom();
    post(NOTIFY_ACTION_SHOW_SOLUTION);
    ASSERT_TRUE(model()->getIsSolved());
    // The X marks go at once, but the overlay has to wait until the zoom has ended.
    EXPECT_FALSE(board->getChildByTag(ZTKelGuiBoard::XMarksTag)->isVisible());
    EXPECT_GT(board->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(overlay());
    wait(0.6);
    EXPECT_EQ(board->getNumberOfRunningActions(), 0);
    EXPECT_NEAR(board->getScale(), board->getMinZoom(), 1e-4);
    EXPECT_TRUE(overlay());
    renderFrame();

    post(NOTIFY_ACTION_RESTART);
    EXPECT_FALSE(model()->getIsSolved());
    EXPECT_TRUE(board->getChildByTag(ZTKelGuiBoard::XMarksTag)->isVisible());
    EXPECT_FALSE(overlay());
    // Solving left the board at its minimum zoom; restarting must bring back the scale it was
    // first shown with.
    EXPECT_FLOAT_EQ(board->getScale(), initial);
    for (int bridge = 0; bridge < 10; ++bridge)
        EXPECT_EQ(board->getBridgeNode(bridge)->getCount(), 0);
    EXPECT_TRUE(board->isTouchEnabled());
}

TEST_F(ZTKelGuiBoardEventsTest, FingerHeldThroughTheSolvedZoomEndsThereSoARestartTapsAgain)
{
    ASSERT_TRUE(open(ringPuzzle()));
    ASSERT_TRUE(show());
    touch(engine::TouchPhase::Began, centre(0));
    frame();
    post(NOTIFY_ACTION_SHOW_SOLUTION);
    wait(0.6);
    ASSERT_TRUE(overlay());
    // The finger has not been lifted, yet its gesture is over. Otherwise the next finger would
    // count as a second one and could not tap.
    EXPECT_FALSE(board->getTouches().getIsGestureActive());

    post(NOTIFY_ACTION_RESTART);
    ASSERT_TRUE(board->isTouchEnabled());
    // Another finger, while the first is still down: a first finger again, so it taps.
    const PointF at = viewPoint(centre(5));
    // Given its own id, 2, and view coordinates, as it goes to the scene directly. The 0.1 s until
    // it lifts is short enough for a tap and not a long press.
    scene.touch(engine::TouchPhase::Began, 2, at.x, at.y);
    frame(0.1);
    scene.touch(engine::TouchPhase::Ended, 2, at.x, at.y);
    frame();
    EXPECT_EQ(board->getTappedIsland(), 5);
    EXPECT_TRUE(board->getBridgeNode(B35)->getShowBg());
    // The first finger's late end is nobody's.
    touch(engine::TouchPhase::Ended, centre(0));
    frame();
    // Confirms that the loop below covers all bridges; neither the tap nor the late end may have
    // built one.
    EXPECT_EQ(model()->getBridgesMap()->getBridgesCount(), 10);
    for (int bridge = 0; bridge < 10; ++bridge)
        EXPECT_EQ(model()->bridgeCurrent(bridge), 0);
}

TEST_F(ZTKelGuiBoardEventsTest, SolvedDuringTheRotationShowsTheOverlayWithoutXMarks)
{
    // Islands 0, 1 and 2 filled, so their X marks are on before the solution.
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1 1 2 1 0 3 1 2 4 1"));
    ASSERT_TRUE(show());
    ASSERT_TRUE(board->getXNode(1)->isVisible());
    TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", "1");
    scene.setWindow(engine::SizeF{kHeight, kWidth});
    board->rotateBoardToOrientation();
    // Makes sure the solution arrives while the board is still turning, which is the case under
    // test.
    ASSERT_TRUE(board->getActionByTag(ZTKelGuiBoard::kRotationTag));
    post(NOTIFY_ACTION_SHOW_SOLUTION);
    wait(1);
    ASSERT_TRUE(overlay());
    EXPECT_FALSE(board->getChildByTag(ZTKelGuiBoard::XMarksTag)->isVisible());
}

TEST_F(ZTKelGuiBoardEventsTest, ChangeEventsOfNoBridgeAreIgnored)
{
    ASSERT_TRUE(open(ringPuzzle(), "0 1 1"));
    ASSERT_TRUE(show());
    // A real change would clear this display, as the undo test shows, so it reveals whether an
    // event was acted on.
    tap(centre(0));
    engine::RefPtr<engine::Object> plain = engine::autoreleased(new engine::Object());
    // No sender, a sender of another class, and two proper notifications with indices just outside
    // the bridges 0 to 9. The casts give the braced list a single element type.
    for (engine::Object* sender :
         {static_cast<engine::Object*>(nullptr), plain.get(),
          static_cast<engine::Object*>(ZTGenModelUpdateNotification::create(NOTIFY_CELL_CHANGED, model(), 10, nullptr, nullptr)),
          static_cast<engine::Object*>(ZTGenModelUpdateNotification::create(NOTIFY_CELL_CHANGED, model(), -1, nullptr, nullptr))})
        post(NOTIFY_CELL_CHANGED, sender);
    // The tap's display is still shown: nothing was refreshed.
    EXPECT_EQ(board->getTappedIsland(), 0);
    EXPECT_TRUE(board->getBridgeNode(B03)->getShowBg());
}

}  // namespace
