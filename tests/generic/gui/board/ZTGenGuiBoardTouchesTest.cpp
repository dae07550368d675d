// The board layer's touch recogniser through the real dispatcher on a fixed clock: single-finger
// gestures as tables of touches and frames with the hooks they call, then two-finger pans and
// pinches, the long press on the scheduler, and touches refused during an animation.
//
// The board (3 x 4 cells of 40 points at zoom 1.75) lies at (20, 250) in a 320 x 480 window: view
// point (x, y) is layer point ((x - 20) / 1.75, (230 - y) / 1.75). Density 2: press slop 20, tap
// slop 40; tap time 0.3 s, long press after 0.35 s. The cursor starts in cell (1, 1) at (60, 60).
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/scene/Touch.h"

namespace {

using engine::PointF;
using engine::TouchPhase;

// One row of a gesture: a touch phase for a finger at a view point, or a frame of some seconds.
struct Step {
    char op;  // 'd'own, 'm'ove, 'u'p, 'c'ancel, 'f'rame
    int finger;
    float x, y;
};
Step down(int finger, float x, float y) { return {'d', finger, x, y}; }
Step move(int finger, float x, float y) { return {'m', finger, x, y}; }
Step up(int finger, float x, float y) { return {'u', finger, x, y}; }
Step cancel(int finger, float x, float y) { return {'c', finger, x, y}; }
Step frames(int count, float seconds) { return {'f', count, seconds, 0}; }

// Layer points: A (20, 100) on island 0, B (60, 60) on water, O (80, -40) below the board.
constexpr float Ax = 55, Ay = 55, Bx = 125, By = 125, Ox = 160, Oy = 300;

struct Answers {
    bool begin = true;
    bool drag = true;
    bool multiBegin = true;
};

struct Gesture {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls;
    Answers answers = {};
};

std::ostream& operator<<(std::ostream& out, const Gesture& gesture)
{
    return out << gesture.name;
}

class ZTGenGuiBoardTouchesTest : public BoardFixture {
protected:
    void play(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            switch (step.op) {
            case 'd': touch(TouchPhase::Began, step.finger, step.x, step.y); break;
            case 'm': touch(TouchPhase::Moved, step.finger, step.x, step.y); break;
            case 'u': touch(TouchPhase::Ended, step.finger, step.x, step.y); break;
            case 'c': touch(TouchPhase::Cancelled, step.finger, step.x, step.y); break;
            default:
                for (int i = 0; i < step.finger; ++i)
                    frame(step.x);
            }
        }
    }
    // Two fingers moved at once, as the host reports them.
    void moveBoth(PointF first, PointF second)
    {
        const int ids[] = {1, 2};
        const float xs[] = {first.x, second.x};
        const float ys[] = {first.y, second.y};
        manager.handleTouches(TouchPhase::Moved, 2, ids, xs, ys);
    }
};

class SingleFingerTest : public ZTGenGuiBoardTouchesTest, public testing::WithParamInterface<Gesture> {};

TEST_P(SingleFingerTest, CallsTheHooks)
{
    const Gesture& gesture = GetParam();
    open();
    show();
    board->beginResult = gesture.answers.begin;
    board->dragResult = gesture.answers.drag;
    board->multiBeginResult = gesture.answers.multiBegin;
    play(gesture.steps);
    EXPECT_EQ(board->takeCalls(), gesture.calls);
    // Every end leaves the recogniser idle.
    EXPECT_FALSE(board->getTouches().getIsGestureActive());
    EXPECT_FALSE(board->getTouches().getIsLongPressPending());
    EXPECT_FALSE(board->getTouches().getIsPanning());
}

const Gesture gestures[] = {
    {"TapOnTheBoard", {down(1, Ax, Ay), frames(1, 0.1f), up(1, Ax, Ay)},
     {"begin 20,100", "detectedTap 20,100", "tap 20,100", "end 20,100"}},
    {"TapOffTheBoard", {down(1, Ox, Oy), frames(1, 0.1f), up(1, Ox, Oy)},
     {"begin 80,-40", "detectedTap 80,-40", "end 60,60"}},
    // Its point is where it came down; the move drags the cursor without a drag.
    {"TapThatMovedALittle", {down(1, Ax, Ay), move(1, Ax + 3.5f, Ay), frames(1, 0.1f), up(1, Ax + 7, Ay)},
     {"begin 20,100", "detectedDrag 62,60", "detectedTap 20,100", "tap 20,100", "end 20,100"}},
    {"TooLongForATap", {down(1, Ax, Ay), frames(1, 0.31f), up(1, Ax, Ay)}, {"begin 20,100", "end 60,60"}},
    {"LiftedBeyondTheTapRadius", {down(1, Ax, Ay), move(1, Ax + 3.5f, Ay), up(1, Ax + 35, Ay)},
     {"begin 20,100", "detectedDrag 62,60", "end 62,60"}},
    // The first move's location is the new start and its length is taken off the tap radius:
    // back where it came down, the finger is 35 points from the start, beyond 35 - 35.
    {"FirstMoveRebasesTheStart", {down(1, Ax, Ay), move(1, Ax + 35, Ay), move(1, Ax, Ay), up(1, Ax, Ay)},
     {"begin 20,100", "detectedDrag 80,60", "drag 80,60", "detectedDrag 60,60", "drag 60,60", "end 60,60"}},
    {"LongPressOnTheBoard", {down(1, Ax, Ay), frames(3, 0.1f), frames(1, 0.1f), up(1, Ax, Ay)},
     {"begin 20,100", "detectedPress 20,100", "press 20,100", "end 20,100"}},
    {"LongPressOffTheBoard", {down(1, Ox, Oy), frames(4, 0.1f), up(1, Ox, Oy)},
     {"begin 80,-40", "detectedPress 80,-40", "end 60,60"}},
    {"MoveBeyondThePressSlopCancelsTheLongPress", {down(1, Ax, Ay), move(1, Ax, Ay + 35), frames(4, 0.1f), up(1, Ax, Ay + 35)},
     {"begin 20,100", "detectedDrag 60,40", "drag 60,40", "end 60,40"}},
    // The cursor stops at the last cell centre: a move that cannot move it calls nothing.
    {"Drag",
     {down(1, Ax, Ay), move(1, 90, Ay), move(1, 125, Ay), move(1, 160, Ay), move(1, 195, Ay), move(1, 230, Ay),
      up(1, 230, Ay)},
     {"begin 20,100", "detectedDrag 80,60", "drag 80,60", "detectedDrag 100,60", "drag 100,60", "detectedDrag 120,60",
      "drag 120,60", "detectedDrag 140,60", "drag 140,60", "end 140,60"}},
    {"DragRefusedByTheBoard", {down(1, Ax, Ay), move(1, 90, Ay), move(1, 125, Ay), up(1, 125, Ay)},
     {"begin 20,100", "detectedDrag 80,60", "drag 80,60", "end 100,60"}, {true, false, true}},
    {"BeginRefusedByTheBoard", {down(1, Ax, Ay), move(1, 90, Ay), up(1, 90, Ay)}, {"begin 20,100", "end 80,60"},
     {false, true, true}},
    {"CancelEndsLikeAnEnd", {down(1, Ax, Ay), frames(1, 0.1f), cancel(1, Ax, Ay)},
     {"begin 20,100", "detectedTap 20,100", "tap 20,100", "end 20,100"}},
    // A second finger ends the single gesture and the long press; neither finger taps afterwards.
    {"SecondFingerLiftsFirst", {down(1, Ax, Ay), down(2, Bx, By), frames(4, 0.1f), up(2, Bx, By), up(1, Ax, Ay)},
     {"begin 20,100", "multiBegin 60,60", "end 60,60", "multiEnd 60,60", "end 60,60"}},
    {"FirstFingerLiftsFirst", {down(1, Ax, Ay), down(2, Bx, By), up(1, Ax, Ay), up(2, Bx, By)},
     {"begin 20,100", "multiBegin 60,60", "end 60,60", "multiEnd 60,60", "end 60,60"}},
    {"RefusedSecondFingerLeavesTheLongPress", {down(1, Ax, Ay), down(2, Bx, By), frames(4, 0.1f), up(1, Ax, Ay)},
     {"begin 20,100", "multiBegin 60,60", "detectedPress 20,100", "press 20,100", "end 20,100"}, {true, true, false}},
    {"ThirdFingerIsRefused",
     {down(1, Ax, Ay), down(2, Bx, By), down(3, Ox, Oy), move(3, Ox, Oy + 50), up(3, Ox, Oy), up(2, Bx, By),
      up(1, Ax, Ay)},
     {"begin 20,100", "multiBegin 60,60", "end 60,60", "multiEnd 60,60", "end 60,60"}},
};
INSTANTIATE_TEST_SUITE_P(Gestures, SingleFingerTest, testing::ValuesIn(gestures),
                         [](const testing::TestParamInfo<Gesture>& testCase) { return std::string(testCase.param.name); });

TEST_F(ZTGenGuiBoardTouchesTest, LongPressFiresFromTheSchedulerOnTheFixedClock)
{
    open();
    show();
    touch(TouchPhase::Began, 1, Ax, Ay);
    board->takeCalls();
    EXPECT_TRUE(board->getTouches().getIsLongPressPending());
    frame(0.2);
    frame(0.14);
    EXPECT_TRUE(board->takeCalls().empty());
    frame(0.01);
    EXPECT_EQ(board->takeCalls(), (std::vector<std::string>{"detectedPress 20,100", "press 20,100"}));
    EXPECT_TRUE(board->getTouches().getIsGestureActive());
    EXPECT_EQ(board->getCursor()->getPosition(), (PointF{20, 100}));
    frame(1);
    EXPECT_TRUE(board->takeCalls().empty());  // once
}

// The dispatcher hands each finger's move over on its own, so every two-finger move below makes
// two calls of the recogniser, the first with the second finger where it was.
TEST_F(ZTGenGuiBoardTouchesTest, ParallelFingersPanByTheirMovementWithoutZooming)
{
    open();
    show();
    board->zoom(2.4f, PointF{});  // 384 points wide: x may go from -84 to 20; y stays at 172
    touch(TouchPhase::Began, 1, 100, 200);
    touch(TouchPhase::Began, 2, 200, 200);
    board->takeCalls();
    moveBoth(PointF{96, 200}, PointF{196, 200});
    moveBoth(PointF{92, 204}, PointF{192, 204});
    EXPECT_EQ(board->getTouches().getMultiTouchKind(), TouchRecogniser::Pan);
    EXPECT_EQ(board->takeCalls(), (std::vector<std::string>{"pan -2,0", "pan -2,0", "pan -2,-2", "pan -2,-2"}));
    EXPECT_FLOAT_EQ(board->getScale(), 2.4f);
    EXPECT_FALSE(board->getTouches().getIsZooming());
    EXPECT_NEAR(board->getPosition().x, 12, 1e-3);

    // The finger left keeps panning.
    touch(TouchPhase::Ended, 2, 192, 204);
    EXPECT_EQ(board->takeCalls(), (std::vector<std::string>{"multiEnd 60,60"}));
    EXPECT_TRUE(board->getTouches().getIsPanning());
    touch(TouchPhase::Moved, 1, 72, 204);
    EXPECT_EQ(board->takeCalls(), (std::vector<std::string>{"pan -20,0"}));
    EXPECT_NEAR(board->getPosition().x, -8, 1e-3);
    touch(TouchPhase::Ended, 1, 72, 204);
    EXPECT_FALSE(board->getTouches().getIsPanning());
}

TEST_F(ZTGenGuiBoardTouchesTest, PinchZoomsBeyondTheDeadZoneAndHoldsItsFactorWhileNotPinching)
{
    open();
    show();
    touch(TouchPhase::Began, 1, 100, 200);
    touch(TouchPhase::Began, 2, 200, 200);
    // 8 points further apart: at the edge of the dead zone, not beyond.
    moveBoth(PointF{96, 200}, PointF{204, 200});
    EXPECT_EQ(board->getTouches().getMultiTouchKind(), TouchRecogniser::Pinch);
    EXPECT_FALSE(board->getTouches().getIsZooming());
    EXPECT_FLOAT_EQ(board->getScale(), 1.75f);

    // 20 apart: the zoom starts from the dead zone's edge, 108, so the factor is 120 / 108.
    moveBoth(PointF{90, 200}, PointF{210, 200});
    EXPECT_TRUE(board->getTouches().getIsZooming());
    EXPECT_NEAR(board->getTouches().getPinchFactor(), 120.0 / 108, 1e-5);
    const float zoomed = board->getScale();
    EXPECT_NEAR(zoomed, 1.75 * 120 / 108, 1e-4);

    // Moving on together, downwards (the smoothed spread dies down), then drifting 6 points apart
    // on the way is no pinch: the factor holds.
    for (int step = 1; step <= 4; ++step)
        moveBoth(PointF{90, 200.0f + 4 * step}, PointF{210, 200.0f + 4 * step});
    EXPECT_EQ(board->getTouches().getMultiTouchKind(), TouchRecogniser::Pan);
    for (int step = 1; step <= 6; ++step)
        moveBoth(PointF{90, 216.0f + 4 * step}, PointF{210.0f + step, 216.0f + 4 * step});
    EXPECT_EQ(board->getTouches().getMultiTouchKind(), TouchRecogniser::Pan);
    EXPECT_NEAR(board->getScale(), zoomed, zoomed * 0.002);
    const float held = board->getTouches().getPinchFactor();
    EXPECT_NEAR(held, 120.0 / 108, 0.002);

    // Pinching again goes on from the held factor: 20 points more make 146 / 126 of it.
    moveBoth(PointF{84, 240}, PointF{220, 240});
    moveBoth(PointF{80, 240}, PointF{226, 240});
    EXPECT_EQ(board->getTouches().getMultiTouchKind(), TouchRecogniser::Pinch);
    EXPECT_NEAR(board->getTouches().getPinchFactor(), held * 146 / 126, 1e-3);

    touch(TouchPhase::Ended, 1, 80, 240);
    EXPECT_FALSE(board->getTouches().getIsZooming());
}

TEST_F(ZTGenGuiBoardTouchesTest, TurningFingersRotateWithoutZooming)
{
    open();
    show();
    touch(TouchPhase::Began, 1, 100, 200);
    touch(TouchPhase::Began, 2, 200, 200);
    // Around their midpoint, 50 points each from it.
    for (int step = 1; step <= 4; ++step) {
        const float angle = 0.05f * step;
        const float dx = 50 * std::cos(angle);
        const float dy = 50 * std::sin(angle);
        moveBoth(PointF{150 - dx, 200 + dy}, PointF{150 + dx, 200 - dy});
    }
    EXPECT_EQ(board->getTouches().getMultiTouchKind(), TouchRecogniser::Rotate);
    EXPECT_FALSE(board->getTouches().getIsZooming());
    EXPECT_FLOAT_EQ(board->getScale(), 1.75f);
}

TEST_F(ZTGenGuiBoardTouchesTest, NoPanBelowTheInitialZoom)
{
    open();
    show();
    board->zoom(1, PointF{});
    touch(TouchPhase::Began, 1, 100, 200);
    touch(TouchPhase::Began, 2, 200, 200);
    board->takeCalls();
    moveBoth(PointF{90, 200}, PointF{190, 200});
    moveBoth(PointF{80, 200}, PointF{220, 200});  // a pinch still zooms, to 140 / 108
    const std::vector<std::string> calls = board->takeCalls();
    for (const std::string& call : calls)
        EXPECT_EQ(call.rfind("pan", 0), std::string::npos) << call;
    EXPECT_NEAR(board->getScale(), 140.0 / 108, 1e-4);
}

TEST_F(ZTGenGuiBoardTouchesTest, TouchesAreRefusedWhileAnAnimationRuns)
{
    open();
    show();
    board->handleTapZoomGesture(PointF{}, 2.4f);
    EXPECT_EQ(board->getNumberOfRunningActions(), 1);
    play({down(1, Ax, Ay), up(1, Ax, Ay)});
    EXPECT_TRUE(board->takeCalls().empty());
    board->handleTapZoomGesture(PointF{}, 1);  // ignored while one runs
    frame(0.1);
    frame(0.15);
    EXPECT_FLOAT_EQ(board->getScale(), 2.4f);
    EXPECT_EQ(board->getNumberOfRunningActions(), 0);
    play({down(1, Ax, Ay)});
    EXPECT_EQ(board->takeCalls().size(), 1u);
}

TEST_F(ZTGenGuiBoardTouchesTest, ASolvedPuzzleSwallowsTouchesWithoutGestures)
{
    open();
    model()->solve();
    show();
    board->clearCongratulations();
    engine::RefPtr<engine::Touch> finger = engine::Touch::create(1, PointF{Ax, Ay});
    EXPECT_TRUE(board->touchBegan(finger.get()));
    finger->moveTo(PointF{Ax + 50, Ay});
    board->touchMoved(finger.get());
    frame(1);
    board->touchEnded(finger.get());
    EXPECT_TRUE(board->takeCalls().empty());
}

}  // namespace
