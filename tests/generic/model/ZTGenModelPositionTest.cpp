// Grid positions and the notification object of model events.
#include <climits>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "support/AutoreleaseFixture.h"

namespace {

using ZTGenModelPositionTest = AutoreleaseFixture;

// Checks grid positions and the notification object that carries a model event. Positions are
// compared by row and column, and the shared null position is an ordinary object with INT_MIN in
// both, distinct from a newly created one at -1, -1. The tests drain the autorelease pool on
// purpose, to show which objects survive it: the null position, copies owned by the caller, and
// whatever a retained notification still holds.
TEST_F(ZTGenModelPositionTest, DefaultPositionIsNotTheSharedNullPosition)
{
    ZTGenModelPosition* fresh = ZTGenModelPosition::create();
    ZTGenModelPosition* none = ZTGenModelPosition::nullPosition();
    EXPECT_EQ(fresh->getRow(), -1);
    EXPECT_EQ(fresh->getCol(), -1);
    EXPECT_EQ(none->getRow(), INT_MIN);
    EXPECT_EQ(none->getCol(), INT_MIN);
    EXPECT_FALSE(fresh->isEqual(none));
    engine::AutoreleasePool::shared().drain();
    // The same pointer must come back after the drain, and its values are read again to show that
    // the object is still alive.
    EXPECT_EQ(ZTGenModelPosition::nullPosition(), none);
    EXPECT_TRUE(none->isEqualToPosition(INT_MIN, INT_MIN));
}

TEST_F(ZTGenModelPositionTest, EqualityNeedsAPositionWithTheSameRowAndColumn)
{
    // The rows include swapped coordinates, a difference in just one coordinate, the position
    // itself, null, and a String whose text looks like the position.
    ZTGenModelPosition* position = ZTGenModelPosition::create(2, 5);
    struct Case {
        const engine::Object* other;
        bool equal;
    } cases[] = {
        {ZTGenModelPosition::create(2, 5), true},
        {position, true},
        {ZTGenModelPosition::create(5, 2), false},
        {ZTGenModelPosition::create(2, 4), false},
        {ZTGenModelPosition::create(3, 5), false},
        {engine::String::create("2,5"), false},
        {nullptr, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(position->isEqual(c.other), c.equal);
        // The cast turns the String into null, so both ways of comparing must reject that row.
        EXPECT_EQ(position->isEqualToPosition(dynamic_cast<const ZTGenModelPosition*>(c.other)), c.equal);
    }
    EXPECT_TRUE(position->isEqualToPosition(2, 5));
    EXPECT_FALSE(position->isEqualToPosition(2, 6));
}

TEST_F(ZTGenModelPositionTest, OffsetMakesANewPositionAndAddMovesTheReceiver)
{
    ZTGenModelPosition* position = ZTGenModelPosition::create(4, 7);
    // 4 - 1 = 3 and 7 + 2 = 9 land in a new object, while the original keeps 4, 7 until add
    // changes it in place to 5, 0.
    ZTGenModelPosition* moved = position->offset(-1, 2);
    EXPECT_NE(moved, position);
    EXPECT_TRUE(moved->isEqualToPosition(3, 9));
    EXPECT_TRUE(position->isEqualToPosition(4, 7));
    position->add(1, -7);
    EXPECT_TRUE(position->isEqualToPosition(5, 0));
}

TEST_F(ZTGenModelPositionTest, CopyIsIndependentAndOwnedByTheCaller)
{
    ZTGenModelPosition* original = ZTGenModelPosition::create(1, 2);
    ZTGenModelPosition* copy = original->copy();
    // The pool lets go of the original here; the copy keeps its one reference and is released by
    // hand at the end.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_TRUE(copy->isEqualToPosition(1, 2));
    copy->setRow(8);
    copy->setCol(9);
    EXPECT_TRUE(copy->isEqualToPosition(8, 9));
    copy->release();
}

TEST_F(ZTGenModelPositionTest, MapKeyIsRowCommaColumn)
{
    // The key is the plain decimal text of both numbers, signs included and without padding. The
    // member and the static form must agree, so that a key made from bare numbers finds an entry
    // stored under a position.
    struct Case {
        int row;
        int col;
        const char* key;
    } cases[] = {{3, -1, "3,-1"}, {0, 0, "0,0"}, {12, 40, "12,40"}, {INT_MIN, INT_MIN, "-2147483648,-2147483648"}};
    for (auto& c : cases) {
        EXPECT_EQ(ZTGenModelPosition::create(c.row, c.col)->mapKey()->text(), c.key);
        EXPECT_EQ(ZTGenModelPosition::mapKey(c.row, c.col)->text(), c.key);
    }
}

TEST_F(ZTGenModelPositionTest, NotificationHoldsItsObjectsForItsWholeLife)
{
    engine::Object* sender = engine::autoreleased(new engine::Object());
    engine::Integer* oldValue = engine::Integer::create(1);
    engine::Integer* newValue = engine::Integer::create(2);
    ZTGenModelUpdateNotification* full = ZTGenModelUpdateNotification::create("changed", sender, 7, oldValue, newValue);
    // The notifications are retained before the drain, so from then on their own references are
    // what keeps the sender and the values alive.
    full->retain();
    ZTGenModelUpdateNotification* bare = ZTGenModelUpdateNotification::create("solved", sender);
    bare->retain();
    engine::AutoreleasePool::shared().drain();

    EXPECT_EQ(full->getName()->text(), "changed");
    EXPECT_EQ(full->getSender(), sender);
    EXPECT_EQ(full->getCellIndex(), 7);
    EXPECT_EQ(full->getOldValue(), oldValue);
    EXPECT_EQ(full->getNewValue(), newValue);
    // One reference is left on the old value, held by the full notification, and two on the
    // sender, one from each notification.
    EXPECT_EQ(oldValue->retainCount(), 1u);
    EXPECT_EQ(sender->retainCount(), 2u);

    EXPECT_EQ(bare->getName()->text(), "solved");
    // The short form of create leaves the cell index at -1 and both values null.
    EXPECT_EQ(bare->getCellIndex(), -1);
    EXPECT_EQ(bare->getOldValue(), nullptr);
    EXPECT_EQ(bare->getNewValue(), nullptr);

    // Extra references keep the sender and the old value readable after the notifications are
    // gone. Counts of 1 afterwards show that the notifications gave back theirs, and the last two
    // releases give back these.
    sender->retain();
    oldValue->retain();
    full->release();
    bare->release();
    EXPECT_EQ(sender->retainCount(), 1u);
    EXPECT_EQ(oldValue->retainCount(), 1u);
    sender->release();
    oldValue->release();
}

}  // namespace
