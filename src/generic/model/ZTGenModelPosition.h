// ZTGenModelPosition: a (row, column) place on the grid, compared by contents.
// Depends on the engine's counted objects and strings only.
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Value.h"

class ZTGenModelPosition : public engine::Object {
public:
    // (-1, -1).
    static ZTGenModelPosition* create();
    static ZTGenModelPosition* create(int row, int col);
    // The one shared (-2147483648, -2147483648) position, kept for the life of the program;
    // callers must not change it.
    static ZTGenModelPosition* nullPosition();
    // "row,col", the map key of two numbers.
    static engine::String* mapKey(int row, int col);

    bool init(int row, int col);

    // A new position with the same place, owned by the caller.
    virtual ZTGenModelPosition* copy() const;
    // True for a position with the same row and column.
    bool isEqual(const Object* other) const override;
    virtual int getRow() const { return row_; }
    virtual void setRow(int row) { row_ = row; }
    virtual int getCol() const { return col_; }
    virtual void setCol(int col) { col_ = col; }
    virtual engine::String* mapKey() const;

    bool isEqualToPosition(const ZTGenModelPosition* position) const;
    bool isEqualToPosition(int row, int col) const;
    // A new position moved by the offsets; the receiver stays.
    ZTGenModelPosition* offset(int dRow, int dCol) const;
    // Moves the receiver.
    void add(int dRow, int dCol);

private:
    int row_ = -1;
    int col_ = -1;
};
