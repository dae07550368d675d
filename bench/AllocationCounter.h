// AllocationCounter: heap allocations per benchmark iteration, reported as the counter "allocs".
// A benchmark that uses it links AllocationCounter.cpp, which replaces the global operator new.
#pragma once

#include <benchmark/benchmark.h>

// Every heap allocation of the process so far.
long long heapAllocations();

// Counts from its construction to its end, which should follow the benchmark's loop.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : state_(state), start_(heapAllocations()) {}
    ~AllocationCounter()
    {
        state_.counters["allocs"] =
            benchmark::Counter(static_cast<double>(heapAllocations() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long long start_;
};
