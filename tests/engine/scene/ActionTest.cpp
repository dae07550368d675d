// Actions on a running node: interpolation, sequences and spawns, durations, tags, stopping,
// pausing, and actions that change their own node while they run.
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace {

using engine::Action;
using engine::CallBack;
using engine::Delay;
using engine::MoveTo;
using engine::Node;
using engine::PointF;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;

// Gives each test a fresh node in the running scene, where actions advance without being resumed.
// Time passes only when a test moves the manager on.
class ActionTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        node = Node::create();
        runScene()->addChild(node);
    }
    // Each step is an update of its own, so {0.5f, 0.5f} and {1} cover the same time but not the
    // same frames.
    void advance(std::initializer_list<float> steps)
    {
        for (float step : steps)
            manager.advance(step);
    }
    // A plain pointer that holds no reference; the node is reached through it while the scene has
    // it as a child.
    Node* node = nullptr;
};

// One row of the interpolation table. The action is built by a function, so it is made only when
// its row runs, and the reader picks the one value to watch at the start, after a quarter and at
// the end.
struct StateCase {
    const char* name;
    std::function<Action*()> make;
    std::function<float(const Node*)> read;
    float rotationBefore;
    float start;
    float afterQuarter;
    float atEnd;
};

TEST_F(ActionTest, IntervalActionsInterpolateFromTheStateAtStart)
{
    // A move from 20 to 100 is at 20 + 80 * 0.25 = 40 after a quarter. Rotating from 350 to 10
    // goes 20 degrees forward through the full turn, so it reads 355 and ends at 10, not 370. A
    // start of 450 counts as 90, and a quarter of the way back to 0 is 67.5.
    const StateCase cases[] = {
        {"move-to x", [] { return MoveTo::create(1, PointF{100, 40}); }, [](const Node* n) { return n->getPosition().x; },
         0, 20, 40, 100},
        {"move-to y", [] { return MoveTo::create(1, PointF{100, 40}); }, [](const Node* n) { return n->getPosition().y; },
         0, 0, 10, 40},
        {"scale-to", [] { return ScaleTo::create(1, 3); }, [](const Node* n) { return n->getScaleY(); }, 0, 1, 1.5f, 3},
        {"scale-to both axes", [] { return ScaleTo::create(1, 2, 5); }, [](const Node* n) { return n->getScaleX(); }, 0,
         1, 1.25f, 2},
        {"rotate-to", [] { return RotateTo::create(1, 90); }, [](const Node* n) { return n->getRotation(); }, 0, 0,
         22.5f, 90},
        {"rotate-to the short way", [] { return RotateTo::create(1, 10); },
         [](const Node* n) { return n->getRotation(); }, 350, 350, 355, 10},
        {"rotate-to from beyond a turn", [] { return RotateTo::create(1, 0); },
         [](const Node* n) { return n->getRotation(); }, 450, 90, 67.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one node, so what the previous row left behind must be reset before the
        // next action starts.
        node->setPosition(20, 0);
        node->setScale(1);
        node->setRotation(c.rotationBefore);
        node->runAction(c.make());
        // A step of no length starts the action without moving it on, which is how 450 already
        // reads as 90 here.
        manager.advance(0);
        EXPECT_NEAR(c.read(node), c.start, 1e-4);
        manager.advance(0.25f);
        EXPECT_NEAR(c.read(node), c.afterQuarter, 1e-4);
        // 0.25 and 0.75 are exact in binary and add up to exactly 1, so the action ends on this
        // step and is no longer counted.
        manager.advance(0.75f);
        EXPECT_NEAR(c.read(node), c.atEnd, 1e-4);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
}

TEST_F(ActionTest, SequenceRunsOneAfterTheOtherAndSpawnSideBySide)
{
    std::vector<std::string> calls;
    // The list is captured by reference and must outlive the actions; the name is a pointer to a
    // literal, copied into the lambda.
    auto call = [&](const char* name) { return CallBack::create([&calls, name] { calls.push_back(name); }); };
    // On the sequence's own clock the move takes 0 to 1, the delay lasts to 1.5 and the spawn to
    // 3.5. The call-backs take no time and fire at 1, 1.5 and 3.5.
    node->runAction(Sequence::create({MoveTo::create(1, PointF{10, 0}), call("moved"), Delay::create(0.5f),
                                      Spawn::create({ScaleTo::create(1, 2), call("spawned"), Delay::create(2)}),
                                      call("end")}));
    advance({0.5f});
    EXPECT_NEAR(node->getPosition().x, 5, 1e-4);
    EXPECT_TRUE(calls.empty());
    advance({0.5f});
    EXPECT_EQ(calls, (std::vector<std::string>{"moved"}));
    advance({0.5f, 0.5f});  // the delay, then half the scale
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "spawned"}));
    // Brings the clock to 3.4: the scale was done at 2.5, but the spawn still has a tenth of a
    // second to go.
    advance({0.5f, 0.9f});
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    EXPECT_EQ(calls.size(), 2u);  // the spawn lasts as long as its two-second delay
    advance({0.1f});
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "spawned", "end"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, CompositesFromArraysAndTheirDurations)
{
    engine::Array* parts = engine::Array::create();
    parts->addObject(MoveTo::create(0.2f, PointF{10, 0}));
    parts->addObject(engine::String::create("not an action"));
    parts->addObject(ScaleTo::create(0.5f, 2));
    // The string in the array is passed over. A sequence adds its parts, 0.2 + 0.5 = 0.7, while a
    // spawn takes the longest, 0.5.
    EXPECT_FLOAT_EQ(Sequence::createWithArray(parts)->getDuration(), 0.7f);
    EXPECT_FLOAT_EQ(Spawn::createWithArray(parts)->getDuration(), 0.5f);
    // No array still gives a sequence, an empty one of no length, and not null.
    EXPECT_FLOAT_EQ(Sequence::createWithArray(nullptr)->getDuration(), 0);

    // A changed duration before the spawn is made, as a caller retimes collected actions.
    for (engine::Object* object : *parts)
        if (auto* action = dynamic_cast<engine::IntervalAction*>(object))
            action->setDuration(0.3f);
    // The spawn must go by the durations its parts have now. Both last 0.3, so 0.15 is half way
    // for each: x at 5 and scale at 1.5.
    node->runAction(Spawn::createWithArray(parts));
    advance({0.15f});
    EXPECT_NEAR(node->getPosition().x, 5, 1e-4);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    advance({0.15f});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ChangedDurationStretchesASequence)
{
    auto* sequence = Sequence::create({MoveTo::create(1, PointF{10, 0}), MoveTo::create(1, PointF{10, 10})});
    // Doubles the sequence's two seconds, and each part with it: the first move takes 0 to 2 and
    // the second 2 to 4. Seconds 1 and 3 are therefore their midpoints.
    sequence->setDuration(4);
    node->runAction(sequence);
    advance({1});
    EXPECT_NEAR(node->getPosition().x, 5, 1e-4);
    advance({2});
    EXPECT_NEAR(node->getPosition().y, 5, 1e-4);
}

TEST_F(ActionTest, TagsCountsAndStopping)
{
    Action* first = node->runAction(Delay::create(1));
    first->setTag(7);
    Action* second = node->runAction(Delay::create(1));
    second->setTag(7);
    node->runAction(MoveTo::create(1, PointF{10, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    // Two actions carry this tag; the one started first is found.
    EXPECT_EQ(node->getActionByTag(7), first);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    EXPECT_EQ(node->getActionByTag(-1), nullptr);  // the untagged move is found by no tag
    EXPECT_EQ(node->getActionByTag(0), nullptr);
    EXPECT_EQ(node->getActionByTag(Action::kInvalidTag), nullptr);
    // Must stop nothing: the untagged move is not to be taken for a match.
    node->stopActionByTag(Action::kInvalidTag);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);

    node->stopActionByTag(7);  // only the first with the tag
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_EQ(node->getActionByTag(7), second);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    advance({1});
    // Stopping drops the move where it stands, here before its first step, and does not jump to
    // its end.
    EXPECT_EQ(node->getPosition().x, 0);
}

TEST_F(ActionTest, AnEndlessSequenceNeverGetsPastItsEndlessPart)
{
    const float endless = std::numeric_limits<float>::infinity();
    std::vector<std::string> calls;
    auto call = [&](const char* name) { return CallBack::create([&calls, name] { calls.push_back(name); }); };
    node->runAction(Sequence::create({call("before"), Delay::create(endless), call("after"), Delay::create(1)}));
    // Steps from a fortieth of a second to a billion seconds: no finite sum reaches the end of the
    // delay. The sequence's total is infinite too, so the later parts have no finite moment at
    // which to start.
    advance({0.025f, 1, 3600, 1e9f});
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, ActionsRunOnlyInTheRunningSceneUnlessResumed)
{
    Node* outside = Node::create();
    outside->runAction(MoveTo::create(1, PointF{10, 0}));
    advance({0.5f});
    EXPECT_EQ(outside->getPosition().x, 0);

    // A node that never joins a scene runs its actions once its target is resumed.
    manager.getActionManager().resumeTarget(outside);
    advance({0.5f});
    // Half way, not at the end: the half second before the resume is not made up for.
    EXPECT_NEAR(outside->getPosition().x, 5, 1e-4);

    node->runAction(MoveTo::create(1, PointF{10, 0}));
    runScene();  // the node's scene is covered: paused
    advance({0.5f});
    EXPECT_EQ(node->getPosition().x, 0);
    manager.popScene();
    advance({0.5f});
    EXPECT_NEAR(node->getPosition().x, 5, 1e-4);
}

TEST_F(ActionTest, CallBackThatStopsItsOwnSequence)
{
    int after = 0;
    // The first step of 0.2 outlasts the delay, so both call-backs fall due within it. The stop
    // must take effect between them, in the middle of the update, and the second step shows that
    // nothing starts again.
    node->runAction(Sequence::create({Delay::create(0.1f), CallBack::create([this] { node->stopAllActions(); }),
                                      CallBack::create([&after] { ++after; })}));
    advance({0.2f, 0.2f});
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, CallBackThatRemovesItsNode)
{
    int ran = 0;
    // Neither call-back takes time, so both are due in the first step and the node leaves the
    // scene while its own action is being run.
    node->runAction(Sequence::create({CallBack::create([this] { node->removeFromParent(); }),
                                      CallBack::create([&ran] { ++ran; })}));
    advance({0.1f, 0.1f});
    // Removal cleans the node up: the rest of the sequence never runs.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(manager.getRunningScene()->getChildrenCount(), 0);
}

struct Receiver : engine::Object {
    void onCall() { calls.push_back("plain"); }
    // The cast is unchecked, so only a String may be passed along with this call-back.
    void onObject(engine::Object* object) { calls.push_back(static_cast<engine::String*>(object)->text()); }
    std::vector<std::string> calls;
};

TEST_F(ActionTest, CallBackKeepsTargetAndObjectUntilItGoes)
{
    auto* receiver = new Receiver();
    auto* text = engine::String::create("with object");
    node->runAction(Sequence::create({Delay::create(0.1f), CallBack::create(receiver, &Receiver::onCall),
                                      CallBack::create(receiver, &Receiver::onObject, text)}));
    // Taken before the creation reference is released, so the receiver can still be read after the
    // actions have dropped it.
    engine::RefPtr<Receiver> watch(receiver);
    receiver->release();  // our creation reference: the actions keep it now
    // Empties the pool so that the count below shows lasting owners only. The text, to which the
    // test keeps no reference, must from here on live through its call-back.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(receiver->retainCount(), 3u);  // ours, and one for each call-back
    // Ends the delay, runs both call-backs and finishes the sequence in one step, which takes the
    // count from 3 to 1.
    advance({0.1f});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"plain", "with object"}));
    EXPECT_EQ(receiver->retainCount(), 1u);  // the finished sequence let go
}

TEST_F(ActionTest, FrameTimeComesFromTheClock)
{
    engine::Clock::fix(1000);
    // This frame must run before the move is started, or the time it counts would be spent on the
    // move.
    manager.mainLoop();  // the first frame after a fresh start or a long gap counts what passed since
    node->runAction(MoveTo::create(1, PointF{10, 0}));
    engine::Clock::fix(1000.5);
    manager.mainLoop();
    EXPECT_NEAR(node->getPosition().x, 5, 1e-4);
    // The clock was at 1000.5, so the difference is negative and has to count as 0, leaving the
    // move half way.
    engine::Clock::fix(999);  // a clock going backwards is no time
    manager.mainLoop();
    EXPECT_NEAR(node->getPosition().x, 5, 1e-4);

    float passed = 0;
    // With no delay the call comes in the next frame and is handed that frame's time step.
    node->scheduleOnce("leap", [&](float dt) { passed = dt; }, 0);
    engine::Clock::fix(1e300);  // beyond any float: counted as the largest one
    manager.mainLoop();
    EXPECT_EQ(passed, FLT_MAX);
    // A step far longer than what is left ends the move exactly on its target, without
    // overshooting.
    EXPECT_EQ(node->getPosition().x, 10);
}

}  // namespace
