// Touch dispatch: conversion of host pixels, claiming in touch-began, swallowing, priorities,
// and layers that come and go while touches are down.
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/platform/Window.h"
#include "engine/scene/Touch.h"

namespace {

using engine::PointF;
using engine::TouchPhase;

// Feeds host touches through the scene manager to recording layers and compares this log, which
// all layers share, with the exact calls expected. The log's order therefore shows both who was
// asked and who was passed over. The fixture empties it and starts a new scene before each test;
// tests that go through several stages clear it themselves. Touches are given in host pixels with
// y down, while the layers see window points with y up, by default in a window 320 points high.
std::vector<std::string> log;

// Claims touches whose id is in its list; records every call as "name:phase:id".
struct Recorder : engine::Layer {
    // Touches are enabled last, once the name, claims and priority are set. The layer still
    // receives nothing until it is in a running scene.
    static Recorder* create(const std::string& name, std::vector<int> claims, int priority = 0)
    {
        auto* layer = engine::createObject<Recorder>();
        layer->name = name;
        layer->claims = std::move(claims);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    void record(const char* phase, const engine::Touch* touch)
    {
        log.push_back(name + ":" + phase + ":" + std::to_string(touch->getId()));
    }
    // Logs the question even when the answer is no, so refusals show in the log too. Returning
    // true claims the touch: its later phases come to this layer, and layers further back are not
    // asked.
    bool touchBegan(engine::Touch* touch) override
    {
        record("began", touch);
        lastLocation = touch->getLocation();
        // Runs before the answer is given, in the middle of the dispatch, so a test can change the
        // set of layers at that moment.
        if (onBegan)
            onBegan();
        return std::find(claims.begin(), claims.end(), touch->getId()) != claims.end();
    }
    void touchMoved(engine::Touch* touch) override
    {
        record("moved", touch);
        lastLocation = touch->getLocation();
        lastPrevious = touch->getPreviousLocation();
    }
    void touchEnded(engine::Touch* touch) override { record("ended", touch); }
    void touchCancelled(engine::Touch* touch) override { record("cancelled", touch); }

    std::string name;
    // Ids of the touches this layer accepts; an empty list refuses them all but still logs them.
    std::vector<int> claims;
    std::function<void()> onBegan;
    // Set by began and moved only; an ended or cancelled touch leaves the last value standing.
    PointF lastLocation;
    PointF lastPrevious;
};

class TouchDispatcherTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        log.clear();
        scene = runScene();
    }
    // Sends one touch as arrays of length one, by passing the addresses of the parameters. Tests
    // that look only at the order of calls leave the position at 0, 0.
    void touch(TouchPhase phase, int id, float x = 0, float y = 0) { manager.handleTouches(phase, 1, &id, &x, &y); }
    engine::Scene* scene = nullptr;
};

TEST_F(TouchDispatcherTest, ClaimerAloneFollowsItsTouch)
{
    auto* back = Recorder::create("back", {1, 2});
    // The lower number is asked first, so this layer goes before the one at priority 0 although it
    // is added after it.
    auto* front = Recorder::create("front", {1}, -5);
    scene->addChild(back);
    scene->addChild(front);

    touch(TouchPhase::Began, 1);  // front is asked first and swallows it
    touch(TouchPhase::Began, 2);  // front refuses, back claims
    touch(TouchPhase::Began, 3);  // nobody claims
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Moved, 3);
    touch(TouchPhase::Ended, 2);
    touch(TouchPhase::Cancelled, 1);
    touch(TouchPhase::Moved, 1);  // gone already
    EXPECT_EQ(log, (std::vector<std::string>{"front:began:1", "front:began:2", "back:began:2", "front:began:3",
                                             "back:began:3", "front:moved:1", "back:ended:2", "front:cancelled:1"}));
}

// Both layers refuse, so the touch passes through every layer able to take it and the log shows
// the whole order.
TEST_F(TouchDispatcherTest, EqualPrioritiesInOrderOfRegistrationAndOnlyWhileRunning)
{
    auto* first = Recorder::create("first", {});
    auto* second = Recorder::create("second", {});
    auto* idle = Recorder::create("idle", {});
    idle->setTouchEnabled(false);
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(idle);
    Recorder* outside = Recorder::create("outside", {});  // enabled, but in no running scene
    (void)outside;
    touch(TouchPhase::Began, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:began:1", "second:began:1"}));

    log.clear();
    // One layer is switched off, one is taken out of the scene and one is switched on, all without
    // a new scene; the next touch must already see the change.
    first->setTouchEnabled(false);
    second->removeFromParent();
    idle->setTouchEnabled(true);
    touch(TouchPhase::Began, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"idle:began:2"}));
}

// Touch 2 has ended before the layer stops, so only touch 1 is still claimed and only that one is
// cancelled. The cancellation has to come during the stop itself, since the log is compared right
// after it.
TEST_F(TouchDispatcherTest, LayerThatStopsTakingTouchesHasItsClaimsCancelledAndGetsNothingMore)
{
    struct Case {
        const char* name;
        std::function<void(Recorder*)> stop;
    } cases[] = {
        {"disabled", [](Recorder* layer) { layer->setTouchEnabled(false); }},
        {"its scene covered", [this](Recorder*) { runScene(); }},
        {"removed from its scene", [](Recorder* layer) { layer->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Each case needs its own running scene, because the one before may have been covered by
        // another.
        scene = runScene();
        auto* layer = Recorder::create("layer", {1, 2});
        scene->addChild(layer);
        touch(TouchPhase::Began, 1);
        touch(TouchPhase::Began, 2);
        touch(TouchPhase::Ended, 2);
        c.stop(layer);
        EXPECT_EQ(log, (std::vector<std::string>{"layer:began:1", "layer:began:2", "layer:ended:2", "layer:cancelled:1"}));
        touch(TouchPhase::Moved, 1);
        touch(TouchPhase::Ended, 1);
        // Still the four entries from above: the move and the end of the cancelled touch reached
        // nobody.
        EXPECT_EQ(log.size(), 4u);
        touch(TouchPhase::Cancelled, 1);
    }
}

TEST_F(TouchDispatcherTest, LayerRemovedByAnEarlierHandlerIsNotAsked)
{
    auto* later = Recorder::create("later", {1});
    // Priority -1 puts it ahead of the layer it removes. It claims nothing, so the touch would go
    // on to that layer if it were still there.
    auto* remover = Recorder::create("remover", {}, -1);
    remover->onBegan = [later] { later->removeFromParent(); };
    scene->addChild(later);
    scene->addChild(remover);
    touch(TouchPhase::Began, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"remover:began:1"}));
}

// Without the cancellation the layer would see two begans for one id and only one end. The final
// location comes from the second began: y is 320 - 50 = 270.
TEST_F(TouchDispatcherTest, BeganOfAFingerStillDownCancelsItsLostTouchFirst)
{
    auto* layer = Recorder::create("layer", {1});
    scene->addChild(layer);
    touch(TouchPhase::Began, 1, 10, 10);
    touch(TouchPhase::Began, 1, 50, 50);  // the host never sent the first one's end
    touch(TouchPhase::Ended, 1, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began:1", "layer:cancelled:1", "layer:began:1", "layer:ended:1"}));
    EXPECT_EQ(layer->lastLocation, (PointF{50, 270}));
}

// The frame is in host pixels and the design size in window points; the pixel has y down and the
// window point y up.
struct PixelCase {
    const char* name;
    engine::SizeF frame;
    engine::SizeF design;
    engine::ResolutionPolicy policy;
    PointF pixel;
    PointF window;
};

TEST_F(TouchDispatcherTest, HostPixelsBecomeWindowPointsTable)
{
    using engine::ResolutionPolicy;
    // With twice the pixels the scale is 2, so 100, 40 becomes 50, 320 - 20 = 300. In the crop
    // case the 480 points are 720 pixels wide with 120 hidden on the left, so pixel 120 is (120 +
    // 120) / 1.5 = 160, and pixel row 480 is 320 points down, which is y 0.
    const PixelCase cases[] = {
        {"same size: y turns up", {480, 320}, {480, 320}, ResolutionPolicy::ShowAll, {10, 20}, {10, 300}},
        {"twice the pixels", {960, 640}, {480, 320}, ResolutionPolicy::ShowAll, {100, 40}, {50, 300}},
        // Show-all of 480 x 320 in 480 x 480: scale 1, 80 pixels of border above and below.
        {"show-all letterbox", {480, 480}, {480, 320}, ResolutionPolicy::ShowAll, {0, 80}, {0, 320}},
        // No-border of 480 x 320 in 480 x 480: scale 1.5, 120 pixels cut on the left and right.
        {"no-border crop", {480, 480}, {480, 320}, ResolutionPolicy::NoBorder, {120, 480}, {160, 0}},
    };
    auto* layer = Recorder::create("layer", {1});
    scene->addChild(layer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale and the borders follow from the frame and the design size together, so both
        // are set before the touch is sent.
        manager.setFrameSize(c.frame);
        manager.setDesignResolutionSize(c.design, c.policy);
        touch(TouchPhase::Began, 1, c.pixel.x, c.pixel.y);
        EXPECT_NEAR(layer->lastLocation.x, c.window.x, 1e-3);
        EXPECT_NEAR(layer->lastLocation.y, c.window.y, 1e-3);
        // Frees id 1; otherwise the next case's began would first cancel this touch as a lost one.
        touch(TouchPhase::Ended, 1);
    }
    // The last frame is 480 x 480, yet the window keeps the design size.
    EXPECT_EQ(engine::windowSize(), (engine::SizeF{480, 320}));
}

TEST_F(TouchDispatcherTest, MovesKeepThePreviousLocation)
{
    auto* layer = Recorder::create("layer", {4});
    scene->addChild(layer);
    int ids[] = {4, 9};
    float xs[] = {10, 50};
    float ys[] = {10, 50};
    // Both touches arrive in one call, with ids and coordinates matched by index. Nobody claims 9,
    // so its began is logged but its move is not.
    manager.handleTouches(TouchPhase::Began, 2, ids, xs, ys);
    xs[0] = 30;
    ys[0] = 5;
    manager.handleTouches(TouchPhase::Moved, 2, ids, xs, ys);
    EXPECT_EQ(layer->lastLocation, (PointF{30, 315}));
    EXPECT_EQ(layer->lastPrevious, (PointF{10, 310}));
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began:4", "layer:began:9", "layer:moved:4"}));
}

}  // namespace
