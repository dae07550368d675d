// PuzzleHeader: the header fields of a puzzle file, and the whole file of a board under them
// (header, dimensions, islands, placement, every candidate pair with its solution value).
// C++ standard library only, on IslandGrid.
#pragma once

#include <string>
#include <vector>

#include "kelvo/solver/IslandGrid.h"

struct PuzzleHeader {
    std::string guid;
    std::string serialNumber;
    std::string builderVersion;
    std::string creationDate;
    std::string family = "Kelvo";
    std::string variant = "B";
    std::string model = "bridges";
    std::string name;
    int difficulty = 0;

    // The puzzle file: the board's islands in index order, the placement row by row (an island's
    // index or -1) and the solution as one triple per candidate. Texts are escaped for XML.
    std::string fileText(const IslandGrid& grid, const std::vector<Candidate>& candidates,
                         const std::vector<int>& solution) const;
};
