// The scheduler: intervals, repeats and delays, changes during a tick, pausing per target.
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Scheduler.h"

namespace {

using engine::Object;
using engine::Scheduler;

// Drives timers by hand with update(seconds) and compares how often, in what order and with which
// times their callbacks run. Most tests use the fixture's own scheduler, so no frame loop adds
// ticks between the steps; the last one goes through a node and the scene manager instead. Timers
// are identified by target and key together, and the callbacks write to local counters by
// reference, so a timer must not be ticked after its test's locals are gone.
class SchedulerTest : public SceneFixture {
protected:
    Scheduler scheduler;
    engine::RefPtr<Object> target{engine::autoreleased(new Object())};
};

// One timer and its ticks. The two vectors run in parallel, and the counts are running totals, not
// runs per step.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<float> steps;
    std::vector<int> runsAfterEachStep;
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayTable)
{
    const unsigned forever = Scheduler::kRepeatForever;
    // A repeat count comes on top of the first run, so 2 gives three runs and 0 gives one. With an
    // interval of 0.25 and a delay of 0.5, a tick of 1.0 holds runs at 0.5, 0.75 and 1.0, hence 3.
    // An interval of 0 means one run per tick however long the tick is.
    const TimingCase cases[] = {
        {"every frame", 0, forever, 0, {0.1f, 0.1f, 0.1f}, {1, 2, 3}},
        {"interval", 0.25f, forever, 0, {0.1f, 0.1f, 0.1f, 0.1f, 0.3f}, {0, 0, 1, 1, 2}},
        {"repeats, then gone", 0, 2, 0, {0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 3}},
        {"once after a delay", 0, 0, 0.5f, {0.2f, 0.2f, 0.2f, 0.2f}, {0, 0, 1, 1}},
        {"delay, then interval", 0.3f, forever, 0.5f, {0.5f, 0.2f, 0.1f, 0.3f}, {1, 1, 2, 3}},
        {"leftover carries over", 1, forever, 0, {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f},
         {0, 1, 2, 3, 3, 4, 5, 6}},
        {"1 s timer, 6 s of 0.6 s frames", 1, forever, 0, std::vector<float>(10, 0.6f),
         {0, 1, 1, 2, 3, 3, 4, 4, 5, 6}},
        {"a long tick makes every run it holds", 0.25f, forever, 0, {1.0f, 0.125f, 0.125f}, {4, 4, 5}},
        {"repeats bound a long tick", 0.25f, 2, 0, {2.0f, 1.0f}, {3, 3}},
        {"delay and intervals in one tick", 0.25f, forever, 0.5f, {1.0f}, {3}},
        {"every frame stays once a tick", 0, forever, 0, {5.0f}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        scheduler.schedule(target, "t", [&](float) { ++runs; }, c.interval, c.repeat, c.delay, false);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            scheduler.update(c.steps[i]);
            EXPECT_EQ(runs, c.runsAfterEachStep[i]) << "after step " << i;
        }
        // The key "t" is used again by the next case, and the callback refers to this pass's
        // counter, so the timer has to go before the loop body ends.
        scheduler.unscheduleAll(target);
    }
}

// The first tick leaves the slow timer at 0.375 of its 0.5 delay. The second brings it to 0.875:
// its first run gets the whole delay, 0.5, its second the interval, 0.25, and 0.125 is left over.
// All its due runs come before the timer scheduled after it. The steps are exact in binary, so the
// floats can be compared for equality.
TEST_F(SchedulerTest, CallbackGetsTheTimeItsRunStandsFor)
{
    std::vector<float> deltas;
    scheduler.schedule(target, "t", [&](float dt) { deltas.push_back(dt); }, 0.25f, Scheduler::kRepeatForever, 0.5f,
                       false);
    scheduler.schedule(target, "frame", [&](float dt) { deltas.push_back(-dt); }, 0, Scheduler::kRepeatForever, 0,
                       false);
    for (float step : {0.375f, 0.5f})
        scheduler.update(step);
    // The every-frame timer's times are negated to tell them apart.
    EXPECT_EQ(deltas, (std::vector<float>{-0.375f, 0.5f, 0.25f, -0.5f}));
}

// A tick of 2.0 holds eight runs of 0.25, but the six after the unscheduling must not happen.
TEST_F(SchedulerTest, CallbackThatUnschedulesItselfEndsTheRunsOfItsTick)
{
    int runs = 0;
    scheduler.schedule(target, "t", [&](float) {
        if (++runs == 2)
            scheduler.unschedule(target, "t");
    }, 0.25f, Scheduler::kRepeatForever, 0, false);
    scheduler.update(2.0f);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(scheduler.isScheduled(target, "t"));
}

// 0.2 and 0.2 make 0.4, past the interval of 0.3. Had the second schedule() started the count
// afresh, only 0.2 would be counted and nothing would have run.
TEST_F(SchedulerTest, SchedulingAgainKeepsTheTimeCounted)
{
    int runs = 0;
    auto callback = [&](float) { ++runs; };
    scheduler.schedule(target, "t", callback, 0.3f, Scheduler::kRepeatForever, 0, false);
    scheduler.update(0.2f);
    scheduler.schedule(target, "t", callback, 0.3f, Scheduler::kRepeatForever, 0, false);
    scheduler.update(0.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, ChangesDuringATick)
{
    std::vector<std::string> calls;
    engine::RefPtr<Object> other(engine::autoreleased(new Object()));
    scheduler.schedule(target, "self", [&](float) {
        calls.push_back("self");
        scheduler.unschedule(target, "self");
        scheduler.unschedule(other, "victim");
        scheduler.schedule(target, "new", [&](float) { calls.push_back("new"); }, 0, 0, 0, false);
    }, 0, Scheduler::kRepeatForever, 0, false);
    // Scheduled after "self", so it is still waiting in the first tick when it is removed, and
    // never gets a run.
    scheduler.schedule(other, "victim", [&](float) { calls.push_back("victim"); }, 0, Scheduler::kRepeatForever, 0,
                       false);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    // The removed timers never run again; the new one starts with the next tick and runs once.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "new"}));
    EXPECT_FALSE(scheduler.isScheduled(target, "new"));
}

TEST_F(SchedulerTest, PausedTargetsWaitWithoutCountingTime)
{
    int runs = 0;
    scheduler.schedule(target, "t", [&](float) { ++runs; }, 0.3f, Scheduler::kRepeatForever, 0, true);
    // This second would hold three runs if it counted. After resuming, 0.2 is still too little and
    // 0.3 is enough, which shows that none of it was kept.
    scheduler.update(1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(scheduler.isTargetPaused(target));
    scheduler.resumeTarget(target);
    scheduler.update(0.2f);
    EXPECT_EQ(runs, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(runs, 1);
    scheduler.pauseTarget(target);
    scheduler.update(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, TargetDestroyedByItsOwnCallback)
{
    // A node scheduled on the shared scheduler that removes (and so destroys) itself.
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule("t", [&, node](float) {
        ++runs;
        node->removeFromParent();
    });
    // Drops the pool's hold on the new node, leaving the scene as its owner, so that the removal
    // inside the callback really destroys it.
    engine::AutoreleasePool::shared().drain();
    manager.advance(0.1f);
    // A second tick shows that the scheduler kept no timer for the destroyed node.
    manager.advance(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

}  // namespace
