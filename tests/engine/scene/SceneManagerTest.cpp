// The scene stack: run, push, pop, pop to root; which scene runs, and what the popped ones
// leave behind. Whether another frame is needed, and frames after an idle one. The application
// base and its shared instance.
#include "SceneFixture.h"
#include <functional>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/VolatileTextureList.h"
#include "engine/scene/Action.h"
#include "engine/scene/Application.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Scene;

// Steps the shared scene manager through its stack, its frames and the touches it is given, and
// reads back which scene runs and whether another frame is wanted. The stack tests push and pop
// scenes, also from inside a callback of the scene being popped. The frame tests first draw until
// the manager is idle, then make one change and compare what it asks for before and after the next
// frame. Time is either passed in as a step or fixed on the engine's clock, so nothing waits for
// real time. The last test covers the application object, which is shared while it exists.
class SceneManagerTest : public SceneFixture {};

TEST_F(SceneManagerTest, StackRunsTheTopScene)
{
    Scene* root = Scene::create();
    Scene* second = Scene::create();
    Scene* third = Scene::create();
    EXPECT_EQ(manager.getRunningScene(), nullptr);
    EXPECT_TRUE(manager.runWithScene(root));
    EXPECT_FALSE(manager.runWithScene(second));  // there is a scene already
    EXPECT_EQ(manager.getRunningScene(), root);
    EXPECT_TRUE(root->isRunning());

    manager.pushScene(second);
    // Refused because root is already lower on the stack: the count below is 3, not 4, and root
    // does not run again.
    manager.pushScene(root);  // on the stack already
    manager.pushScene(third);
    EXPECT_EQ(manager.getSceneCount(), 3);
    EXPECT_EQ(manager.getRunningScene(), third);
    EXPECT_FALSE(root->isRunning());
    EXPECT_FALSE(second->isRunning());

    manager.popScene();
    EXPECT_EQ(manager.getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());

    manager.pushScene(Scene::create());
    // Above root are second and the new scene; both go in one call.
    manager.popToRootScene();
    EXPECT_EQ(manager.getSceneCount(), 1);
    EXPECT_EQ(manager.getRunningScene(), root);
    EXPECT_TRUE(root->isRunning());
    manager.popToRootScene();  // nothing above the root
    EXPECT_EQ(manager.getRunningScene(), root);
}

TEST_F(SceneManagerTest, PoppedSceneIsReleasedAndCleanedUp)
{
    runScene();
    Scene* top = Scene::create();
    manager.pushScene(top);
    // Leaves the stack as the scene's only owner, so the pop below destroys it. The child is
    // created afterwards.
    engine::AutoreleasePool::shared().drain();
    engine::Node* child = engine::Node::create();
    top->addChild(child);
    // Keeps the child past the end of its scene, so that its state can still be read.
    child->retain();
    child->schedule("t", [](float) {});
    manager.popScene();
    // The pop cleans up the scene's whole tree: the timer is gone although the child itself lives
    // on.
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_EQ(child->getParent(), nullptr);  // the scene is gone, and with it the link
    EXPECT_FALSE(child->isRunning());
    child->release();
}

TEST_F(SceneManagerTest, LayersAndScenesFillTheWindow)
{
    // The design size turns the window upright while the frame stays 480 x 320; new layers and
    // scenes must follow the window, not the frame.
    manager.setDesignResolutionSize(engine::SizeF{320, 480}, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(manager.getWinSize(), (engine::SizeF{320, 480}));
    EXPECT_EQ(engine::Layer::create()->getContentSize(), (engine::SizeF{320, 480}));
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), (engine::SizeF{320, 480}));
    EXPECT_EQ(scene->getAnchorPoint(), (engine::PointF{0.5f, 0.5f}));
    // The anchor is in the middle, yet the scene's origin stays at (0, 0): its position places the
    // corner, and the anchor serves only for scaling and turning.
    EXPECT_EQ(engine::applyTransform(scene->nodeToParentTransform(), engine::PointF{}), (engine::PointF{}));
}

TEST_F(SceneManagerTest, ScenePoppedFromWithinItself)
{
    // The popped scene goes at once; whatever popped it must survive to the end of its call.
    struct Case {
        const char* name;
        // Plants the given pop function somewhere in the scene; the trigger then makes that place
        // call it. The lambdas copy the function, since the argument is gone by the time it is
        // called.
        std::function<void(Scene*, std::function<void()>)> arm;
        std::function<void()> trigger;
    };
    engine::SceneManager& scenes = manager;
    const Case cases[] = {
        {"menu item",
         [](Scene* scene, std::function<void()> pop) {
             engine::Menu* menu = engine::Menu::create();
             engine::MenuItem* item = engine::MenuItem::create([pop](engine::Object*) { pop(); });
             item->setContentSize(engine::SizeF{480, 320});
             item->setPosition(240, 160);
             menu->addChild(item);
             scene->addChild(menu);
         },
         [&scenes] {
             // The item fills the window, so any point will do, and the release is what activates
             // it.
             int id = 1;
             float x = 10, y = 10;
             scenes.handleTouches(engine::TouchPhase::Began, 1, &id, &x, &y);
             scenes.handleTouches(engine::TouchPhase::Ended, 1, &id, &x, &y);
         }},
        {"call-back action",
         [](Scene* scene, std::function<void()> pop) { scene->runAction(engine::CallBack::create(pop)); },
         [&scenes] { scenes.advance(0.1f); }},
        {"scheduled call",
         [](Scene* scene, std::function<void()> pop) { scene->scheduleOnce("pop", [pop](float) { pop(); }, 0); },
         [&scenes] { scenes.advance(0.1f); }},
    };
    // Stays at the bottom of the stack, so each case has a scene to fall back to and the next one
    // can push its own on top.
    Scene* root = runScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* top = runScene();
        int pops = 0;
        // During this call the scene that owns the callback loses its last owner, the stack. The
        // caller must keep the running callback and its object alive until the call returns.
        c.arm(top, [this, &pops] {
            ++pops;
            manager.popScene();
        });
        engine::AutoreleasePool::shared().drain();  // the stack holds the only reference
        c.trigger();
        // Once and no more: a callback that ran again would also pop root.
        EXPECT_EQ(pops, 1);
        EXPECT_EQ(manager.getRunningScene(), root);
    }
}

// A node that turns a little whenever it is drawn, once told to.
class RestlessNode : public engine::Node {
public:
    // A change made in the middle of drawing may come too late for the frame being drawn, so the
    // manager has to ask for another one.
    void draw() override
    {
        if (restless)
            setRotation(getRotation() + 1);
    }
    bool restless = false;
};

TEST_F(SceneManagerTest, FramesAreNeededWhileSomethingIsPendingOrUndrawn)
{
    engine::RefPtr<engine::Image> image = makeImage(1, 1, {{255, 0, 0}});
    engine::RefPtr<engine::Texture2D> texture = makeTexture(image);
    // Registers the texture together with its image, which gives reloadAllTextures() something to
    // re-create in the case below.
    engine::VolatileTextureList::shared().addImageTexture(texture, image);
    int id = 1;
    float x = 10, y = 10;
    // The two answers differ by kind of change. A moved node needs one frame and is then done
    // (true, false). An action, a timer or a finger that is down goes on asking (true, true). A
    // node that changes while drawn is noticed only by the frame itself (false, true). A timer on
    // a node outside the running scene is paused and asks for nothing.
    struct Case {
        const char* name;
        std::function<void(Scene*, RestlessNode*)> act;
        bool beforeTheFrame;  // needsFrame() after act
        bool afterTheFrame;   // what the next frame returns
    } cases[] = {
        {"nothing happened", [](Scene*, RestlessNode*) {}, false, false},
        {"a node moved", [](Scene*, RestlessNode* node) { node->setPosition(5, 5); }, true, false},
        {"a node set to what it has", [](Scene*, RestlessNode* node) { node->setPosition(0, 0); node->setVisible(true); }, false, false},
        {"a child added", [&](Scene* scene, RestlessNode*) { scene->addChild(engine::Sprite::createWithTexture(texture)); }, true, false},
        {"a texture re-created", [](Scene*, RestlessNode*) { engine::VolatileTextureList::shared().reloadAllTextures(); }, true, false},
        {"an action runs", [](Scene*, RestlessNode* node) { node->runAction(engine::Delay::create(1)); }, true, true},
        {"a call is scheduled", [](Scene*, RestlessNode* node) { node->schedule("t", [](float) {}, 1); }, true, true},
        {"a call of a node outside the scene", [](Scene*, RestlessNode*) { engine::Node::create()->schedule("t", [](float) {}, 1); }, false, false},
        {"a finger is down", [&](Scene*, RestlessNode*) { manager.handleTouches(engine::TouchPhase::Began, 1, &id, &x, &y); }, true, true},
        {"the scene changes while drawn", [](Scene*, RestlessNode* node) { node->restless = true; }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = runScene();
        engine::RefPtr<RestlessNode> node(engine::createObject<RestlessNode>());
        scene->addChild(node);
        // Draws the new scene once, so that the case's own change is all that can ask for a frame
        // afterwards.
        EXPECT_FALSE(manager.mainLoop());
        c.act(scene, node);
        EXPECT_EQ(manager.needsFrame(), c.beforeTheFrame);
        EXPECT_EQ(manager.mainLoop(), c.afterTheFrame);
        // Drops the scene with its timers and actions, so the next case starts clean and even a
        // case that was still pending now asks for no frame.
        manager.end();
        EXPECT_FALSE(manager.mainLoop());
    }
}

TEST_F(SceneManagerTest, FrameAfterAnIdleOneCountsOnlyTheTimeSinceTheInput)
{
    // The host stops asking for frames while the engine is idle. A touch a minute later that
    // starts a timer (a long press) and an action must not find that minute counted.
    Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    engine::Clock::fix(1000);
    // Returning false marks the start of the idle spell; from here the host would stop calling.
    EXPECT_FALSE(manager.mainLoop());
    engine::Clock::fix(1060);
    bool pressed = false;
    node->scheduleOnce("press", [&](float) { pressed = true; }, 0.5f);
    node->runAction(engine::MoveTo::create(1, engine::PointF{60, 0}));
    engine::Clock::fix(1060.25);
    // The frame counts 0.25 s, from the input at 1060 to now, rather than the 60.25 s since the
    // last frame. So the half-second press has not fired, and the one-second move has done a
    // quarter of its 60 points: 15.
    EXPECT_TRUE(manager.mainLoop());
    EXPECT_FALSE(pressed);
    EXPECT_NEAR(node->getPosition().x, 15, 1e-3);
    engine::Clock::fix(1061.25);
    // Another second makes 1.25 s in all: press and move are both over and nothing is left to draw
    // for.
    EXPECT_FALSE(manager.mainLoop());
    EXPECT_TRUE(pressed);
    EXPECT_EQ(node->getPosition().x, 60);

    // A touch ends the idle spell by itself: what its handlers start later counts from it.
    engine::Clock::fix(1100);
    EXPECT_FALSE(manager.mainLoop());
    int id = 1;
    float x = 10, y = 10;
    engine::Clock::fix(1130);
    manager.handleTouches(engine::TouchPhase::Began, 1, &id, &x, &y);
    engine::Clock::fix(1130.05);
    // Scheduled 0.05 s after the touch, but the idle spell ended with the touch at 1130, so the
    // frame at 1130.1 passes a step of 0.1.
    float passed = 0;
    node->scheduleOnce("late", [&](float dt) { passed = dt; }, 0);
    engine::Clock::fix(1130.1);
    // The call has run by now, but the finger is still down, and that alone asks for the next
    // frame.
    EXPECT_TRUE(manager.mainLoop());
    EXPECT_NEAR(passed, 0.1, 1e-4);
}

// Logs the host's notifications in order; launches is the answer to give when asked whether the
// launch succeeded.
struct TestApplication : engine::Application {
    bool didFinishLaunching() override
    {
        calls.push_back("launch");
        return launches;
    }
    void didEnterBackground() override { calls.push_back("background"); }
    void willEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
    bool launches = true;
};

TEST_F(SceneManagerTest, ApplicationIsSharedWhileItLives)
{
    // The constructor registers the shared instance and the destructor takes it back, so the inner
    // block marks exactly how long it is there.
    EXPECT_EQ(engine::Application::shared(), nullptr);
    {
        TestApplication application;
        EXPECT_EQ(engine::Application::shared(), &application);
        EXPECT_TRUE(application.run());
        application.launches = false;
        // run() hands on what didFinishLaunching() returns: true the first time, false after the
        // change. Each run asks again, hence "launch" twice in the log.
        EXPECT_FALSE(engine::Application::shared()->run());
        engine::Application::shared()->didEnterBackground();
        engine::Application::shared()->willEnterForeground();
        EXPECT_EQ(application.calls, (std::vector<std::string>{"launch", "launch", "background", "foreground"}));
    }
    EXPECT_EQ(engine::Application::shared(), nullptr);
}

}  // namespace
