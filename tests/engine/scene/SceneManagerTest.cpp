// The scene stack: run, push, pop, pop to root; which scene runs, and what the popped ones
// leave behind. The application base and its shared instance.
#include "SceneFixture.h"
#include "engine/scene/Application.h"

namespace {

using engine::Scene;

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
    engine::AutoreleasePool::shared().drain();
    engine::Node* child = engine::Node::create();
    top->addChild(child);
    child->retain();
    child->schedule("t", [](float) {});
    manager.popScene();
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_EQ(child->getParent(), nullptr);  // the scene is gone, and with it the link
    EXPECT_FALSE(child->isRunning());
    child->release();
}

TEST_F(SceneManagerTest, LayersAndScenesFillTheWindow)
{
    manager.setDesignResolutionSize(engine::SizeF{320, 480}, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(manager.getWinSize(), (engine::SizeF{320, 480}));
    EXPECT_EQ(engine::Layer::create()->getContentSize(), (engine::SizeF{320, 480}));
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), (engine::SizeF{320, 480}));
    EXPECT_EQ(scene->getAnchorPoint(), (engine::PointF{0.5f, 0.5f}));
    EXPECT_EQ(engine::applyTransform(scene->nodeToParentTransform(), engine::PointF{}), (engine::PointF{}));
}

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
    EXPECT_EQ(engine::Application::shared(), nullptr);
    {
        TestApplication application;
        EXPECT_EQ(engine::Application::shared(), &application);
        EXPECT_TRUE(application.run());
        application.launches = false;
        EXPECT_FALSE(engine::Application::shared()->run());
        engine::Application::shared()->didEnterBackground();
        engine::Application::shared()->willEnterForeground();
        EXPECT_EQ(application.calls, (std::vector<std::string>{"launch", "launch", "background", "foreground"}));
    }
    EXPECT_EQ(engine::Application::shared(), nullptr);
}

}  // namespace
