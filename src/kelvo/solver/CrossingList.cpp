// CrossingList: a list of ints that keeps a few inside and moves to the heap beyond them.
// C++ standard library only.
#include "kelvo/solver/CrossingList.h"

#include <algorithm>
#include <utility>

CrossingList::CrossingList(std::initializer_list<int> values)
{
    reserve(values.size());
    for (int value : values)
        push_back(value);
}

CrossingList::CrossingList(const CrossingList& other)
{
    *this = other;
}

CrossingList::CrossingList(CrossingList&& other) noexcept
{
    *this = std::move(other);
}

CrossingList& CrossingList::operator=(const CrossingList& other)
{
    if (this == &other)
        return *this;
    // Emptied first, so a reserve that has to grow copies none of the old values over; an
    // allocation that is already large enough is kept and reused.
    size_ = 0;
    reserve(other.size_);
    std::copy(other.begin(), other.end(), data());
    size_ = other.size_;
    return *this;
}

CrossingList& CrossingList::operator=(CrossingList&& other) noexcept
{
    if (this == &other)
        return *this;
    size_ = other.size_;
    capacity_ = other.capacity_;
    heap_ = std::move(other.heap_);
    std::copy(other.inline_, other.inline_ + inlineCapacity, inline_);
    // The heap pointer has left the other list, so its count and capacity must fall back to the
    // inline room; a stale larger capacity would let push_back write past inline_.
    other.size_ = 0;
    other.capacity_ = inlineCapacity;
    return *this;
}

void CrossingList::grow(size_t count)
{
    // Filled before heap_ is replaced, since begin() still reads the old storage, be it inline or
    // heap.
    std::unique_ptr<int[]> grown(new int[count]);
    std::copy(begin(), end(), grown.get());
    heap_ = std::move(grown);
    capacity_ = count;
}

bool operator==(const CrossingList& x, const CrossingList& y)
{
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}
