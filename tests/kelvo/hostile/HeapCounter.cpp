// HeapCounter: malloc underneath; the size of a block is what malloc gave, so that a free needs
// no size of its own.
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <pugixml.hpp>

namespace {

std::atomic<size_t> heldBytes{0};
std::atomic<size_t> peakBytes{0};

void* counted(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        return nullptr;
    const size_t now = heldBytes += malloc_usable_size(block);
    size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void uncounted(void* block)
{
    if (!block)
        return;
    heldBytes -= malloc_usable_size(block);
    std::free(block);
}

// Before main, so that no document is made before pugixml allocates through the counter.
const bool pugixmlCounted = (pugi::set_memory_management_functions(counted, uncounted), true);

}  // namespace

void* operator new(size_t size)
{
    if (void* block = counted(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return counted(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return counted(size);
}

void operator delete(void* block) noexcept
{
    uncounted(block);
}

void operator delete[](void* block) noexcept
{
    uncounted(block);
}

void operator delete(void* block, size_t) noexcept
{
    uncounted(block);
}

void operator delete[](void* block, size_t) noexcept
{
    uncounted(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    uncounted(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    uncounted(block);
}

namespace HeapCounter {

size_t held()
{
    return heldBytes.load();
}

size_t peak()
{
    return peakBytes.load();
}

void resetPeak()
{
    peakBytes = heldBytes.load();
}

}  // namespace HeapCounter
