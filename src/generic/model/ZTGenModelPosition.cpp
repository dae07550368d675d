// ZTGenModelPosition: construction, the shared null position, map keys and comparison by contents.
#include "generic/model/ZTGenModelPosition.h"

#include <climits>

#include "generic/model/ZTGenModelUtils.h"

// Builds grid positions, compares them by row and column and derives their map keys. Apart from
// init, which sets the fields directly, the methods go through the virtual getters and setters, so
// a subclass that overrides those changes copying, comparing, keys and moving together. offset
// moves a copy, while add changes the receiver.
ZTGenModelPosition* ZTGenModelPosition::create()
{
    return create(-1, -1);
}

ZTGenModelPosition* ZTGenModelPosition::create(int row, int col)
{
    return engine::createObject<ZTGenModelPosition>(row, col);
}

ZTGenModelPosition* ZTGenModelPosition::nullPosition()
{
    // The initialiser runs once, on the first call, and the reference from new is never released.
    // INT_MIN keeps this position unequal to the (-1, -1) of create().
    static ZTGenModelPosition* const shared = [] {
        auto* position = new ZTGenModelPosition();
        position->init(INT_MIN, INT_MIN);
        return position;
    }();
    return shared;
}

engine::String* ZTGenModelPosition::mapKey(int row, int col)
{
    return ZTGenModelUtils::generateMapKey(row, col);
}

bool ZTGenModelPosition::init(int row, int col)
{
    row_ = row;
    col_ = col;
    return true;
}

ZTGenModelPosition* ZTGenModelPosition::copy() const
{
    auto* position = new ZTGenModelPosition();
    position->init(getRow(), getCol());
    return position;
}

bool ZTGenModelPosition::isEqual(const Object* other) const
{
    // Null or an object of another class casts to null, which the overload answers with false.
    return isEqualToPosition(dynamic_cast<const ZTGenModelPosition*>(other));
}

engine::String* ZTGenModelPosition::mapKey() const
{
    return mapKey(getRow(), getCol());
}

bool ZTGenModelPosition::isEqualToPosition(const ZTGenModelPosition* position) const
{
    return position && isEqualToPosition(position->getRow(), position->getCol());
}

bool ZTGenModelPosition::isEqualToPosition(int row, int col) const
{
    return getRow() == row && getCol() == col;
}

ZTGenModelPosition* ZTGenModelPosition::offset(int dRow, int dCol) const
{
    ZTGenModelPosition* moved = engine::autoreleased(copy());
    moved->add(dRow, dCol);
    return moved;
}

void ZTGenModelPosition::add(int dRow, int dCol)
{
    setRow(getRow() + dRow);
    setCol(getCol() + dCol);
}
