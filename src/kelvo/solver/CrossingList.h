// CrossingList: the candidates that one candidate crosses, ascending. Most cross a few, so up to
// four live inside the list and only longer lists take an allocation: a generator finds a board's
// candidates again every round, where an allocation and a freeing for each was much of the cost.
// C++ standard library only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>

class CrossingList {
public:
    CrossingList() = default;
    CrossingList(std::initializer_list<int> values);
    CrossingList(const CrossingList& other);
    CrossingList(CrossingList&& other) noexcept;
    CrossingList& operator=(const CrossingList& other);
    CrossingList& operator=(CrossingList&& other) noexcept;
    ~CrossingList() = default;

    // Room for count values without a further allocation.
    void reserve(size_t count)
    {
        if (count > capacity_)
            grow(count);
    }
    void push_back(int value)
    {
        if (size_ == capacity_)
            grow(capacity_ * 2);
        data()[size_++] = value;
    }
    const int* begin() const { return heap_ ? heap_.get() : inline_; }
    const int* end() const { return begin() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    friend bool operator==(const CrossingList& x, const CrossingList& y);

private:
    static constexpr size_t inlineCapacity = 4;
    int* data() { return heap_ ? heap_.get() : inline_; }
    // Moves the values to the heap with room for count.
    void grow(size_t count);

    size_t size_ = 0;
    size_t capacity_ = inlineCapacity;
    int inline_[inlineCapacity] = {};
    std::unique_ptr<int[]> heap_;  // none while the values fit inside
};
