// BuiltGroups: a union and find whose joins are undone in reverse order, with the unfinished
// islands of each group in circular lists that are spliced on a join and split again on its undo.
// C++ standard library only.
#include "kelvo/solver/BuiltGroups.h"

#include <cstddef>
#include <numeric>
#include <utility>

void BuiltGroups::reset(const std::vector<int>& numbers)
{
    const size_t count = numbers.size();
    parent_.resize(count);
    std::iota(parent_.begin(), parent_.end(), 0);
    size_.assign(count, 1);
    missing_ = numbers;
    groupMissing_ = numbers;
    head_.resize(count);
    next_.resize(count);
    prev_.resize(count);
    for (size_t k = 0; k < count; ++k) {
        head_[k] = numbers[k] > 0 ? static_cast<int>(k) : -1;
        next_[k] = prev_[k] = static_cast<int>(k);
    }
    log_.clear();
    keeping_ = false;
}

int BuiltGroups::find(int island) const
{
    while (parent_[island] != island)
        island = parent_[island];
    return island;
}

void BuiltGroups::build(int a, int b, int count)
{
    if (count <= 0)
        return;
    const int rootA = find(a), rootB = find(b);
    addEnds(a, rootA, count);
    addEnds(b, rootB, count);
    unite(rootA, rootB);
}

void BuiltGroups::addEnds(int island, int root, int count)
{
    const int before = missing_[island];
    keep({Change::ends, island, count, root});
    missing_[island] -= count;
    groupMissing_[root] -= count;
    if (before > 0 && missing_[island] <= 0)
        unlink(island, root);
}

void BuiltGroups::unlink(int island, int root)
{
    keep({Change::unlink, island, root, head_[root]});
    if (next_[island] == island) {
        head_[root] = -1;
        return;
    }
    next_[prev_[island]] = next_[island];
    prev_[next_[island]] = prev_[island];
    if (head_[root] == island)
        head_[root] = next_[island];
}

void BuiltGroups::splice(int p, int q)
{
    const int pNext = next_[p], qNext = next_[q];
    next_[p] = qNext;
    prev_[qNext] = p;
    next_[q] = pNext;
    prev_[pNext] = q;
}

void BuiltGroups::unite(int a, int b)
{
    if (a == b)
        return;
    if (size_[a] < size_[b])
        std::swap(a, b);
    keep({Change::unite, a, b, head_[a]});
    parent_[b] = a;
    size_[a] += size_[b];
    groupMissing_[a] += groupMissing_[b];
    if (head_[b] >= 0) {
        if (head_[a] < 0)
            head_[a] = head_[b];
        else
            splice(head_[a], head_[b]);
    }
}

void BuiltGroups::undo(int mark)
{
    while (static_cast<int>(log_.size()) > mark) {
        const Entry entry = log_.back();
        log_.pop_back();
        switch (entry.change) {
        case Change::ends:
            // The joins after the change are undone already, so its root is the root again.
            missing_[entry.x] += entry.y;
            groupMissing_[entry.z] += entry.y;
            break;
        case Change::unlink:
            // The island kept its own links, so it goes back between its old neighbours.
            next_[prev_[entry.x]] = entry.x;
            prev_[next_[entry.x]] = entry.x;
            head_[entry.y] = entry.z;
            break;
        case Change::unite:
            if (entry.z >= 0 && head_[entry.y] >= 0)
                splice(entry.z, head_[entry.y]);
            head_[entry.x] = entry.z;
            parent_[entry.y] = entry.y;
            size_[entry.x] -= size_[entry.y];
            groupMissing_[entry.x] -= groupMissing_[entry.y];
            break;
        }
    }
}
