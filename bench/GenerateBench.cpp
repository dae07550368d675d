// GenerateBench: one puzzle proved unique, on one thread, per run: a seed per run, by board size
// with any grade and by the grade asked for; bench/make-generate-table.py takes the medians and
// the share of seeds that made a puzzle into bench/README.md.
#include <benchmark/benchmark.h>

#include "PuzzleGenerator.h"

namespace {

const int seeds = 10;

// Arguments: the side of the square board, the grade asked for (0 for any), the seed.
void generate(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0)), difficulty = static_cast<int>(state.range(1));
    GeneratedPuzzle puzzle;
    int draw = 0;
    for (auto _ : state) {
        puzzle = PuzzleGenerator::make(side, side, PuzzleShape(), difficulty, static_cast<uint64_t>(state.range(2)), 0, 0, &draw);
        benchmark::DoNotOptimize(puzzle.made);
    }
    state.counters["made"] = puzzle.made ? 1 : 0;
    state.counters["islands"] = puzzle.grid.islandsCount();
    state.counters["grade"] = puzzle.grade.difficulty;
    state.counters["draws"] = draw + 1;
    state.counters["repairs"] = puzzle.repairs;
}

void bySize(benchmark::internal::Benchmark* bench)
{
    for (int side : {15, 25, 40, 60, 80, 100})
        for (int seed = 1; seed <= seeds; ++seed)
            bench->Args({side, 0, seed});
}

// Grades 1 to 5 at every size; guessing (grades 6 and 7) on the smaller boards where it starts
// to be reached: on larger ones each search of the steering takes seconds, and a board minutes.
void byGrade(benchmark::internal::Benchmark* bench)
{
    for (int side : {15, 25, 40, 60, 80, 100})
        for (int difficulty = 1; difficulty <= 5; ++difficulty)
            for (int seed = 1; seed <= seeds; ++seed)
                bench->Args({side, difficulty, seed});
    const int guessing[][2] = {{10, 7}, {12, 7}, {15, 7}, {20, 7}, {25, 7}, {15, 6}, {20, 6}, {25, 6}};
    for (const auto& [side, difficulty] : guessing)
        for (int seed = 1; seed <= seeds; ++seed)
            bench->Args({side, difficulty, seed});
}

}  // namespace

BENCHMARK(generate)->Name("unique")->Apply(bySize)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(generate)->Name("grade")->Apply(byGrade)->Iterations(1)->Unit(benchmark::kMillisecond);
