// BuiltGroups: the islands joined by bridges that are surely built, with what each group still
// misses of its numbers and the islands in it that miss something, kept as the solver narrows and
// taken back to an earlier mark when a trial or a branch of the search ends. C++ standard library only.
#pragma once

#include <vector>

class BuiltGroups {
public:
    // Every island alone, missing its whole number.
    void reset(const std::vector<int>& numbers);
    // Count more bridge ends between the two islands, which join one group.
    void build(int a, int b, int count);
    int find(int island) const;
    int size(int root) const { return size_[root]; }
    int missing(int root) const { return groupMissing_[root]; }
    // Calls visit(island) for every island of the root's group that still misses an end.
    template <class Visit>
    void forUnfinished(int root, Visit visit) const
    {
        if (int first = head_[root]; first >= 0)
            for (int island = first;; island = next_[island]) {
                visit(island);
                if (next_[island] == first)
                    break;
            }
    }

    // From the first mark after a reset on, every change is kept so that an undo can take it
    // back; before it none can be taken back, and none is kept.
    int mark()
    {
        keeping_ = true;
        return static_cast<int>(log_.size());
    }
    // Takes back every change since the mark.
    void undo(int mark);

private:
    enum class Change { ends, unlink, unite };
    struct Entry {
        Change change;
        int x;  // ends: the island; unlink: the island; unite: the root kept
        int y;  // ends: the count;  unlink: its root;   unite: the root joined to it
        int z;  // ends: the island's root; unlink and unite: the head of the kept root before
    };
    void keep(const Entry& entry)
    {
        if (keeping_)
            log_.push_back(entry);
    }
    // On the island's root, found once per build.
    void addEnds(int island, int root, int count);
    void unlink(int island, int root);
    // Joins two roots.
    void unite(int a, int b);
    // Splices two circular lists, given one member of each; the same call splits them again.
    void splice(int p, int q);

    // A tree of parents without path compression, so that a join can be taken back.
    std::vector<int> parent_;
    std::vector<int> size_;
    std::vector<int> missing_;       // per island
    std::vector<int> groupMissing_;  // per root
    // The unfinished islands of each group as a circular list, entered at the root's head.
    std::vector<int> head_;
    std::vector<int> next_;
    std::vector<int> prev_;
    std::vector<Entry> log_;
    bool keeping_ = false;
};
