// Reference counting, the autorelease pool and the create convention.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Object.h"

namespace {

using engine::AutoreleasePool;
using engine::Object;
using engine::RefPtr;

// Counts destructions so a test can see exactly when an object goes.
struct Tracked : Object {
    // Static, so the count outlives the objects it counts and can be read after the last one is
    // gone.
    static int destroyed;
    ~Tracked() override { ++destroyed; }
    // createObject passes its argument on to this, so a test picks a successful or a failed
    // creation with true or false.
    bool init(bool succeed) { return succeed; }
};
int Tracked::destroyed = 0;

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pool is shared by the whole process. Draining comes before zeroing, or objects left
        // over from earlier would be counted as this test's.
        AutoreleasePool::shared().drain();
        Tracked::destroyed = 0;
    }
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(ObjectTest, LastReleaseDestroys)
{
    auto* object = new Tracked();
    object->retain();
    // A new object starts with one reference, its creator's, so one retain makes two.
    EXPECT_EQ(object->retainCount(), 2u);
    object->release();
    EXPECT_EQ(Tracked::destroyed, 0);
    object->release();
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(ObjectTest, AutoreleasedObjectLivesUntilThePoolDrains)
{
    auto* kept = engine::autoreleased(new Tracked());
    // The extra reference makes the difference between the two objects: the drain takes one from
    // each, leaving 1 here and 0 for the other.
    kept->retain();
    engine::autoreleased(new Tracked());
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 2);
    EXPECT_EQ(Tracked::destroyed, 0);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Tracked::destroyed, 1);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_EQ(Tracked::destroyed, 2);
}

TEST_F(ObjectTest, AutoreleasingTwiceGivesBackTwoReferences)
{
    auto* object = new Tracked();
    object->retain();
    object->autorelease();
    object->autorelease();
    AutoreleasePool::shared().drain();
    // Two references and two pool entries: the drain must release once per entry. Merging the
    // entries would leave the object alive with a count of 1.
    EXPECT_EQ(Tracked::destroyed, 1);
}

// An object whose destructor autoreleases another: the same drain must free both.
struct Chained : Object {
    ~Chained() override { engine::autoreleased(new Tracked()); }
};

TEST_F(ObjectTest, DrainReleasesWhatIsAutoreleasedWhileDraining)
{
    engine::autoreleased(new Chained());
    AutoreleasePool::shared().drain();
    // The Tracked enters the pool only while Chained is being destroyed, so a drain that stopped
    // at the entries it began with would leave it pending.
    EXPECT_EQ(Tracked::destroyed, 1);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 0);
}

TEST_F(ObjectTest, CreateObjectAutoreleasesOnSuccessAndFreesOnFailure)
{
    Tracked* made = engine::createObject<Tracked>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 1);
    // A failed init destroys the object at once and never puts it in the pool, so the pending
    // count stays 1.
    EXPECT_EQ(engine::createObject<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::destroyed, 1);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 1);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Tracked::destroyed, 2);
}

TEST_F(ObjectTest, RefPtrHoldsOneReference)
{
    auto* object = new Tracked();
    {
        RefPtr<Tracked> first(object);
        RefPtr<Tracked> second = first;
        // The creator's reference plus one for each of the two pointers.
        EXPECT_EQ(object->retainCount(), 3u);
        RefPtr<Tracked>& alias = second;
        second = alias;  // self-assignment keeps the object
        EXPECT_EQ(object->retainCount(), 3u);
        // Moving hands the reference over without another retain, so the count stays 3 and second
        // no longer holds one.
        RefPtr<Tracked> moved = std::move(second);
        EXPECT_EQ(object->retainCount(), 3u);
        first.reset();
        EXPECT_EQ(object->retainCount(), 2u);
    }
    EXPECT_EQ(object->retainCount(), 1u);
    object->release();
    EXPECT_EQ(Tracked::destroyed, 1);
}

}  // namespace
