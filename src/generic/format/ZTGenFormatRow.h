// ZTGenFormatRow: one row of a grid element: its row number and one token per column.
// On pugixml, the engine's arrays and the token lists of ZTAppUtils.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

class ZTGenFormatRow : public engine::Object {
public:
    static ZTGenFormatRow* create() { return engine::autoreleased(new ZTGenFormatRow()); }
    // A row holding a copy of the list (the elements are shared, the list is not).
    static ZTGenFormatRow* create(const engine::Array* cells);

    // -1 until read or set.
    virtual int getY() const { return y_; }
    virtual void setY(int y) { y_ = y; }
    // Never none: setting none leaves an empty list.
    virtual engine::Array* getCells() const { return cells_; }
    virtual void setCells(engine::Array* cells) { cells_ = cells ? cells : engine::Array::create(); }
    // Reads "y" when present; requires a non-empty text.
    virtual engine::Result fromXML(const pugi::xml_node& node);
    // Writes "y" and the cells as one text of space-separated tokens.
    virtual bool toXML(pugi::xml_node node);

private:
    int y_ = -1;
    engine::RefPtr<engine::Array> cells_ = engine::Array::create();
};
