// IslandGrid: a bridges board as plain data (its size, its islands with their places and numbers)
// and the candidate pairs that the rules allow on it, with the pairs each one crosses.
// C++ standard library only, so that the tools can solve a board without the core.
#pragma once

#include <string>
#include <vector>

#include "kelvo/solver/CrossingList.h"

struct Island {
    int row;
    int col;
    int number;
};

// Two islands in one row or column with no island between them: a place for 0, 1 or 2 bridges.
struct Candidate {
    int a;  // the lower island index
    int b;
    CrossingList crossings;
};

class IslandGrid {
public:
    // An empty board; a size of 0 or below holds no cell.
    IslandGrid(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int row, int col) const { return row >= 0 && row < height_ && col >= 0 && col < width_; }
    // The island on the cell, -1 for water or a cell off the board.
    int islandAt(int row, int col) const;
    // Places the next island (its index is the number of islands before it) on a water cell.
    int addIsland(int row, int col, int number);
    void setNumber(int island, int number) { islands_[island].number = number; }
    const std::vector<Island>& islands() const { return islands_; }
    int islandsCount() const { return static_cast<int>(islands_.size()); }

    // Every candidate of the board, ordered by lower island and then higher island, as the puzzle
    // file lists them. Crossings are found through the cells, in time linear in the board.
    std::vector<Candidate> findCandidates() const;

    // Calls visit(row, col) for every cell strictly between two islands of one row or column.
    template <class Visit>
    void between(int a, int b, Visit visit) const
    {
        const Island &p = islands_[a], &q = islands_[b];
        int dr = (q.row > p.row) - (q.row < p.row), dc = (q.col > p.col) - (q.col < p.col);
        for (int r = p.row + dr, c = p.col + dc; r != q.row || c != q.col; r += dr, c += dc)
            visit(r, c);
    }

    // The board as text, one line per row: island numbers, "." for water, and the bridges of the
    // values (one per candidate) as - = (single, double across) and | " (single, double down).
    std::string text(const std::vector<Candidate>& candidates, const std::vector<int>& values) const;

private:
    size_t cell(int row, int col) const { return static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col); }

    int width_;
    int height_;
    std::vector<int> islandAt_;
    std::vector<Island> islands_;
};
