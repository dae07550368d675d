// GridImport: reads a bridges board from a plain text grid or from the compact game-id form, with
// a clear message for anything it cannot take. C++ standard library only, on IslandGrid and the
// engine's result.
#pragma once

#include <string>

#include "engine/base/Result.h"
#include "kelvo/solver/IslandGrid.h"

class GridImport {
public:
    // No board is wider or taller than this.
    static constexpr int maxSide = 1000;

    // One line per row, a digit 1 to 8 for an island and "." for water; line ends may be CR LF,
    // and empty lines at the end are ignored. Islands are numbered in reading order.
    static engine::Result fromText(const std::string& text, IslandGrid* grid);
    // "WxH", an optional "m2" (at most two bridges between two islands), ":", then the cells
    // left to right and top to bottom: a digit for an island, a letter for a run of water ("a" one
    // cell to "z" 26), runs carrying over from one row to the next.
    static engine::Result fromGameId(const std::string& id, IslandGrid* grid);
};
