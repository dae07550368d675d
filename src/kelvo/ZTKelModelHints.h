// ZTKelModelHints: the hint finder on a bridges board: the board's islands, bridges, crossings
// and solution as the solver's plain data, taken once, and the hint for the bridges built now.
// On the bridges model and the solver's HintFinder.
#pragma once

#include <memory>
#include <string>

#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/solver/HintFinder.h"

class ZTKelModelHints {
public:
    // None when an island has no place or a bridge names no island: the finder would index past
    // its islands. The board must outlive the hints.
    static std::unique_ptr<ZTKelModelHints> create(const ZTKelModelBoard* board);

    // The step for the board's current bridges, the nearest to the cell (row, column) among equals.
    HintStep find(int focusRow, int focusCol) const;
    std::string text(const HintStep& step) const { return finder_.text(step); }

private:
    ZTKelModelHints(const ZTKelModelBoard* board, HintFinder finder) : board_(board), finder_(std::move(finder)) {}

    const ZTKelModelBoard* board_;
    HintFinder finder_;
};
