// IslandGroups: islands joined into groups by union and find, with each group's size; the
// solver's check of a solution and the generator's groups of open candidates share it.
// C++ standard library only.
#pragma once

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

class IslandGroups {
public:
    explicit IslandGroups(int count) : parent_(static_cast<size_t>(count)), size_(static_cast<size_t>(count)) { reset(); }
    // Every island alone again.
    void reset()
    {
        std::iota(parent_.begin(), parent_.end(), 0);
        std::fill(size_.begin(), size_.end(), 1);
    }
    int find(int x)
    {
        while (parent_[x] != x)
            x = parent_[x] = parent_[parent_[x]];
        return x;
    }
    // False when the two were in one group already.
    bool join(int x, int y)
    {
        x = find(x);
        y = find(y);
        if (x == y)
            return false;
        if (size_[x] < size_[y])
            std::swap(x, y);
        parent_[y] = x;
        size_[x] += size_[y];
        return true;
    }
    int size(int root) const { return size_[root]; }

private:
    std::vector<int> parent_;
    std::vector<int> size_;
};
