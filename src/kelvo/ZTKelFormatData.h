// ZTKelFormatData: the bridges puzzle data: island numbers (source), island placement (a grid)
// and the possible bridges with their solution counts, all kept as text tokens.
// On ZTGenFormatData and ZTGenFormatGrid.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Result.h"
#include "generic/format/ZTGenFormatData.h"
#include "generic/format/ZTGenFormatGrid.h"

class ZTKelFormatData : public ZTGenFormatData {
public:
    static ZTKelFormatData* create() { return engine::autoreleased(new ZTKelFormatData()); }

    // Triples of tokens: island index, island index, bridges in the solution.
    virtual engine::Array* getSolution() const { return solution_; }
    // Row i, token j: the island on that cell, or a negative number for none.
    virtual ZTGenFormatGrid* getPlacement() const { return placement_; }
    // Token k: the number of island k.
    virtual engine::Array* getSource() const { return source_; }
    // Requires dimensions, source, placement and solution, read in that order.
    engine::Result fromXML(const pugi::xml_node& node) override;

private:
    engine::RefPtr<engine::Array> solution_ = engine::Array::create();
    engine::RefPtr<ZTGenFormatGrid> placement_ = ZTGenFormatGrid::create();
    engine::RefPtr<engine::Array> source_ = engine::Array::create();
};
