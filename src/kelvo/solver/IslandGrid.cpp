// IslandGrid: finding the candidate pairs and their crossings by walking the cells, and the board
// as text. C++ standard library only.
#include "kelvo/solver/IslandGrid.h"

#include <algorithm>
#include <utility>

IslandGrid::IslandGrid(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), islandAt_(cell(height_, 0), -1)
{
}

int IslandGrid::islandAt(int row, int col) const
{
    return inside(row, col) ? islandAt_[cell(row, col)] : -1;
}

int IslandGrid::addIsland(int row, int col, int number)
{
    int index = islandsCount();
    islandAt_[cell(row, col)] = index;
    islands_.push_back({row, col, number});
    return index;
}

std::vector<Candidate> IslandGrid::findCandidates() const
{
    // Each island's nearest islands to the right, below, to the left and above; the pairs of an
    // island with the higher ones among them come out in the order wanted, without a sort.
    const int count = islandsCount();
    std::vector<int> nearest(static_cast<size_t>(count) * 4, -1);
    // One scan along each row and each column: the island seen last is the nearest before the next.
    auto meet = [&](int before, int after, int side) {
        if (before >= 0) {
            nearest[static_cast<size_t>(before) * 4 + static_cast<size_t>(side)] = after;
            nearest[static_cast<size_t>(after) * 4 + static_cast<size_t>(side) + 2] = before;
        }
    };
    for (int r = 0; r < height_; ++r)
        for (int c = 0, last = -1; c < width_; ++c)
            if (int k = islandAt_[cell(r, c)]; k >= 0) {
                meet(last, k, 0);
                last = k;
            }
    for (int c = 0; c < width_; ++c)
        for (int r = 0, last = -1; r < height_; ++r)
            if (int k = islandAt_[cell(r, c)]; k >= 0) {
                meet(last, k, 1);
                last = k;
            }
    std::vector<Candidate> candidates;
    candidates.reserve(static_cast<size_t>(count) * 2);
    for (int k = 0; k < count; ++k) {
        // At most four, kept in order as they come.
        int higher[4], found = 0;
        for (int side = 0; side < 4; ++side)
            if (int other = nearest[static_cast<size_t>(k) * 4 + side]; other > k) {
                int at = found++;
                for (; at > 0 && higher[at - 1] > other; --at)
                    higher[at] = higher[at - 1];
                higher[at] = other;
            }
        for (int j = 0; j < found; ++j) {
            Candidate& added = candidates.emplace_back();
            added.a = k;
            added.b = higher[j];
        }
    }
    // Inner cells of pairs across a row never overlap, so one mark per cell finds every pair
    // that a pair down a column crosses, in one walk that keeps them as pairs. A pair down a
    // column meets the pairs across from the top down, and a pair across meets the pairs down in
    // their order: both lists come out ascending. Each list is counted first and then filled, so
    // that a long one is allocated once.
    std::vector<int> acrossAt(islandAt_.size(), -1);
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        if (islands_[candidates[i].a].row == islands_[candidates[i].b].row)
            between(candidates[i].a, candidates[i].b, [&](int r, int c) { acrossAt[cell(r, c)] = i; });
    std::vector<std::pair<int, int>> crossing;  // down, across
    std::vector<int> counts(candidates.size(), 0);
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        if (islands_[candidates[i].a].col == islands_[candidates[i].b].col)
            between(candidates[i].a, candidates[i].b, [&](int r, int c) {
                if (int across = acrossAt[cell(r, c)]; across >= 0) {
                    crossing.emplace_back(i, across);
                    ++counts[i];
                    ++counts[across];
                }
            });
    for (size_t i = 0; i < candidates.size(); ++i)
        candidates[i].crossings.reserve(static_cast<size_t>(counts[i]));
    for (const auto& [down, across] : crossing) {
        candidates[down].crossings.push_back(across);
        candidates[across].crossings.push_back(down);
    }
    return candidates;
}

std::string IslandGrid::text(const std::vector<Candidate>& candidates, const std::vector<int>& values) const
{
    std::vector<std::string> rows(static_cast<size_t>(height_), std::string(static_cast<size_t>(width_), '.'));
    for (const Island& island : islands_)
        rows[island.row][island.col] = island.number >= 0 && island.number <= 9 ? static_cast<char>('0' + island.number) : '?';
    for (size_t i = 0; i < candidates.size() && i < values.size(); ++i) {
        if (values[i] <= 0)
            continue;
        bool across = islands_[candidates[i].a].row == islands_[candidates[i].b].row;
        char mark = across ? (values[i] == 1 ? '-' : '=') : (values[i] == 1 ? '|' : '"');
        between(candidates[i].a, candidates[i].b, [&](int r, int c) { rows[r][c] = mark; });
    }
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}
