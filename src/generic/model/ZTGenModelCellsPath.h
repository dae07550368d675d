// ZTGenModelCellsPath: a coloured, ordered list of cell indices with head and tail operations.
// Depends on the engine's arrays and integer objects.
#pragma once

#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Object.h"

class ZTGenModelCellsPath : public engine::Object {
public:
    // What the index queries answer when there is no such cell.
    static const int noCell;

    static ZTGenModelCellsPath* create(uint32_t color);
    // The cells of integer or numeric-string objects, all of them in order; other kinds are skipped.
    static ZTGenModelCellsPath* create(uint32_t color, const engine::Array* cells);

    bool init(uint32_t color, const engine::Array* cells = nullptr);

    virtual uint32_t getColor() const { return color_; }
    virtual void setColor(uint32_t color) { color_ = color; }
    // Integer objects.
    virtual engine::Array* getCells() const { return cells_; }

    // A new path of the receiver's colour: its cells, then the other's.
    ZTGenModelCellsPath* concat(const ZTGenModelCellsPath* path) const;
    // A new path of the receiver's colour with the cells in reverse order.
    ZTGenModelCellsPath* reverse() const;

    int getHead() const;
    int getTail() const;
    int getCount() const { return cells_->count(); }
    void insertHeadCell(int cell);
    void insertTailCell(int cell);
    // The removed index, or noCell when empty.
    int removeHeadCell();
    int removeTailCell();
    // The index after the first occurrence of the cell; noCell when absent or last.
    int next(int cell) const;
    // The index before the first occurrence of the cell after the head; noCell when none.
    int prev(int cell) const;

private:
    int cellAt(int position) const;
    // Position of the first occurrence at or after `from`, or -1.
    int find(int cell, int from) const;

    uint32_t color_ = 0;
    engine::RefPtr<engine::Array> cells_;
};
