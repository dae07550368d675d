// The notification centre: order, sender filter, and changes to the observers during a post.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "support/AutoreleaseFixture.h"

namespace {

using engine::NotificationCenter;
using engine::Object;

// Shared by all observers of a test, so the order of the entries is the order of the calls across
// them.
std::vector<std::string> calls;

// Records each call as its label, with the text after a colon if a String came along, and then
// runs an optional action. The destructor takes the observer out of the shared centre, so that no
// registration outlives its target or reaches into the next test.
struct Observer : Object {
    explicit Observer(std::string name) : label(std::move(name)) {}
    ~Observer() override { NotificationCenter::shared().removeAllObservers(this); }
    void onEvent(Object* object)
    {
        // The cast gives null for a missing object as well as for one of another type; both are
        // recorded as the label alone.
        auto* text = dynamic_cast<engine::String*>(object);
        calls.push_back(label + (text ? ":" + text->text() : ""));
        // The call is recorded before the action runs, so it stays in the list whatever the action
        // does to the observers. An empty std::function has to be skipped, since calling it
        // throws.
        if (action)
            action();
    }
    std::string label;
    std::function<void()> action;
};

class NotificationCenterTest : public AutoreleaseFixture {
protected:
    // The list is global and would otherwise still hold the calls of the test before.
    void SetUp() override { calls.clear(); }
    NotificationCenter& center = NotificationCenter::shared();
};

TEST_F(NotificationCenterTest, ObserversRunInRegistrationOrderWithTheObject)
{
    Observer a("a"), b("b"), other("other");
    // b is registered before a, against the order of declaration, so the expected result can only
    // come from the order of registration.
    center.addObserver(&b, &Observer::onEvent, "event");
    center.addObserver(&a, &Observer::onEvent, "event");
    center.addObserver(&a, &Observer::onEvent, "event");  // a second registration is ignored
    center.addObserver(&other, &Observer::onEvent, "another");
    center.postNotification("event", engine::String::create("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"b:x", "a:x"}));
    center.postNotification("nobody listens");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(NotificationCenterTest, SenderFilterPassesOnlyThatObject)
{
    Observer a("a");
    auto* sender = engine::String::create("s");
    center.addObserver(&a, &Observer::onEvent, "event", sender);
    // Equal text is not enough: the filter goes by identity, so this other String is held back, as
    // is the post without an object.
    center.postNotification("event", engine::String::create("s"));
    center.postNotification("event");
    center.postNotification("event", sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:s"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringPostIsNotCalled)
{
    Observer a("a"), b("b"), c("c");
    // a runs first and removes b while b is still due in the same post; c behind it shows that the
    // post carries on.
    a.action = [&] { center.removeObserver(&b, "event"); };
    center.addObserver(&a, &Observer::onEvent, "event");
    center.addObserver(&b, &Observer::onEvent, "event");
    center.addObserver(&c, &Observer::onEvent, "event");
    center.postNotification("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfDoesNotSkipTheNext)
{
    Observer a("a"), b("b");
    // After the first post only b is left, so two posts give a, b and then b alone.
    a.action = [&] { center.removeObserver(&a, "event"); };
    center.addObserver(&a, &Observer::onEvent, "event");
    center.addObserver(&b, &Observer::onEvent, "event");
    center.postNotification("event");
    center.postNotification("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringPostWaitsForTheNextPost)
{
    Observer a("a"), late("late");
    // The action runs in both posts. The second time late is registered already, so the repeat is
    // ignored and late is called once.
    a.action = [&] { center.addObserver(&late, &Observer::onEvent, "event"); };
    center.addObserver(&a, &Observer::onEvent, "event");
    center.postNotification("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    center.postNotification("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(NotificationCenterTest, TargetDestroyedDuringPostIsNotCalled)
{
    // On the heap so that it can be destroyed in the middle of a post. The killer's action is its
    // only delete, and the killer must be registered first for doomed to be still due at that
    // moment.
    auto* doomed = new Observer("doomed");
    Observer killer("killer");
    killer.action = [&] { delete doomed; };
    center.addObserver(&killer, &Observer::onEvent, "event");
    center.addObserver(doomed, &Observer::onEvent, "event");
    center.addObserver(doomed, &Observer::onEvent, "other");
    center.postNotification("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
    // The destructor clears the registrations under every name, not just the one being posted.
    EXPECT_EQ(center.observerCount("other"), 0);
}

TEST_F(NotificationCenterTest, PostedObjectSurvivesAnObserverThatReleasesIt)
{
    auto* payload = new engine::String();
    payload->setText("p");
    Observer a("a"), b("b");
    // This gives up the test's only reference, the one from new. b can still read the text because
    // the centre keeps the object alive during the post; payload must not be used afterwards.
    a.action = [&] { payload->release(); };
    center.addObserver(&a, &Observer::onEvent, "event");
    center.addObserver(&b, &Observer::onEvent, "event");
    center.postNotification("event", payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:p", "b:p"}));
}

TEST_F(NotificationCenterTest, RemoveAllObserversReportsHowMany)
{
    Observer a("a");
    center.addObserver(&a, &Observer::onEvent, "one");
    center.addObserver(&a, &Observer::onEvent, "two");
    EXPECT_TRUE(center.isObserving(&a, "two"));
    // The result counts registrations, not observers: one observer under two names gives 2.
    EXPECT_EQ(center.removeAllObservers(&a), 2);
    center.postNotification("one");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
