// The global operator new, replaced to count heap allocations; memory comes from malloc. Kept
// out of the benchmarks' own files, so the compiler never pairs an inlined new with a free.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

long long allocations = 0;

}  // namespace

long long heapAllocations()
{
    return allocations;
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
