// ZTGenFormatGrid: a grid element: its rows, each placed by its row number.
// On pugixml and ZTGenFormatRow.
#pragma once

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Result.h"
#include "generic/format/ZTGenFormatRow.h"

class ZTGenFormatGrid : public engine::Object {
public:
    static ZTGenFormatGrid* create() { return engine::autoreleased(new ZTGenFormatGrid()); }

    // ZTGenFormatRow objects in row order.
    virtual engine::Array* getRows() const { return rows_; }
    // Reads every "row" child, inserting each at its row number. A row whose number is missing,
    // negative or beyond the rows read so far goes to the end. Reads once per object.
    virtual engine::Result fromXML(const pugi::xml_node& node);
    // Writes one "row" per row, renumbering the rows 0, 1, 2... as it goes.
    virtual bool toXML(pugi::xml_node node);

private:
    engine::RefPtr<engine::Array> rows_ = engine::Array::create();
};
