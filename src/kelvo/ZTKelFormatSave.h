// ZTKelFormatSave: the bridges save: the generic save plus the built bridges as triples (island,
// island, bridges), string tokens after reading, integer objects when the model fills it.
// On ZTGenFormatSave and the token lists of ZTAppUtils.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Result.h"
#include "generic/format/ZTGenFormatSave.h"

class ZTKelFormatSave : public ZTGenFormatSave {
public:
    static ZTKelFormatSave* create() { return engine::autoreleased(new ZTKelFormatSave()); }

    // Given the save's root; after the generic header requires "data" and "data/solution", so a
    // save of a solved puzzle, written without a solution, reads its header and then fails.
    engine::Result fromXML(const pugi::xml_node& node) override;
    // Writes "data/solution" unless the puzzle is solved.
    bool toXML(pugi::xml_node node) override;
    virtual engine::Array* getSolution() const { return solution_; }

private:
    engine::RefPtr<engine::Array> solution_ = engine::Array::create();
};
