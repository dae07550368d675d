// Deferred calls of the application utilities: run by the engine's frames on its fixed clock,
// keeping their target and object alive, and cancelled by tag; an endless delay never runs, and
// no tag cancels an untagged call.
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "AutoreleaseFixture.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "generic/host/ZTAppUtils.h"

namespace {

using Calls = std::vector<std::string>;

Calls calls;

// Records its calls under its name, and its end.
struct Recorder : engine::Object {
    explicit Recorder(std::string label) : name(std::move(label)) {}
    ~Recorder() override { calls.push_back(name + " freed"); }
    void plain() { calls.push_back(name); }
    void withObject(engine::Object* object)
    {
        auto* other = dynamic_cast<Recorder*>(object);
        calls.push_back(name + "(" + (other ? other->name : "none") + ")");
    }
    std::string name;
};

Recorder* recorder(const std::string& name)
{
    return engine::autoreleased(new Recorder(name));
}

class ZTAppUtilsDeferredTest : public AutoreleaseFixture {
protected:
    void SetUp() override
    {
        calls.clear();
        engine::Clock::fix(1000);
        frameAt(0);
    }
    void TearDown() override
    {
        frameAt(3600);  // whatever a test left pending runs out
        engine::Clock::release();
        AutoreleaseFixture::TearDown();
    }
    // One engine frame with the clock at the given seconds after the start.
    void frameAt(double seconds)
    {
        engine::Clock::fix(1000 + seconds);
        engine::SceneManager::shared().mainLoop();
    }
};

TEST_F(ZTAppUtilsDeferredTest, CallsRunAfterTheirDelayOfEngineTimeAndThenLetGo)
{
    ZTAppUtils::performSelector(recorder("a"), &Recorder::plain, 0.5f, 0);
    ZTAppUtils::performSelector(recorder("b"), &Recorder::withObject, 1.0f, recorder("o"), 0);
    engine::AutoreleasePool::shared().drain();  // the pending calls are all that holds them
    EXPECT_EQ(calls, Calls{});
    frameAt(0);
    frameAt(0);  // frames without time passing run nothing
    frameAt(0.25);
    EXPECT_EQ(calls, Calls{});
    frameAt(0.5);
    EXPECT_EQ(calls, (Calls{"a", "a freed"}));
    calls.clear();
    frameAt(1.0);
    EXPECT_EQ(calls, (Calls{"b(o)", "o freed", "b freed"}));
}

TEST_F(ZTAppUtilsDeferredTest, CancellingStopsTheFirstPendingCallOfTheTag)
{
    ZTAppUtils::performSelector(recorder("untagged"), &Recorder::plain, 0.5f, 0);
    ZTAppUtils::performSelector(recorder("first"), &Recorder::withObject, 0.5f, recorder("o"), 7);
    ZTAppUtils::performSelector(recorder("second"), &Recorder::plain, 0.5f, 7);
    ZTAppUtils::performSelector(recorder("other"), &Recorder::plain, 0.5f, 8);
    engine::AutoreleasePool::shared().drain();
    ZTAppUtils::cancelPerformSelector(0);  // no tag: stops nothing, untagged calls neither
    EXPECT_EQ(calls, Calls{});
    ZTAppUtils::cancelPerformSelector(7);
    EXPECT_EQ(calls, (Calls{"o freed", "first freed"}));
    ZTAppUtils::cancelPerformSelector(9);
    calls.clear();
    frameAt(0.5);
    EXPECT_EQ(calls, (Calls{"untagged", "untagged freed", "second", "second freed", "other", "other freed"}));
}

TEST_F(ZTAppUtilsDeferredTest, AnEndlessDelayNeverRunsUntilCancelled)
{
    const float endless = std::numeric_limits<float>::infinity();
    ZTAppUtils::performSelector(recorder("endless"), &Recorder::plain, endless, 5);
    ZTAppUtils::performSelector(recorder("o endless"), &Recorder::withObject, endless, recorder("o"), 6);
    engine::AutoreleasePool::shared().drain();
    for (double seconds : {0.0, 0.025, 1.0, 3600.0, 1e9})
        frameAt(seconds);
    EXPECT_EQ(calls, Calls{});
    ZTAppUtils::cancelPerformSelector(5);
    ZTAppUtils::cancelPerformSelector(6);
    EXPECT_EQ(calls, (Calls{"endless freed", "o freed", "o endless freed"}));
}

TEST_F(ZTAppUtilsDeferredTest, NoTagCancelsAnUntaggedCall)
{
    ZTAppUtils::performSelector(recorder("untagged"), &Recorder::plain, 0.5f, 0);
    engine::AutoreleasePool::shared().drain();
    for (int tag : {0, INT_MIN, -1, INT_MAX})
        ZTAppUtils::cancelPerformSelector(tag);
    frameAt(0.5);
    EXPECT_EQ(calls, (Calls{"untagged", "untagged freed"}));
}

}  // namespace
