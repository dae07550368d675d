// The explained hint on boards half played: the 7 x 7 sample and the 40 x 40 and 80 x 80 boards
// made at build time. The hint of a board as it stands (its finder made once, as the board layer
// keeps it), the first hint of a board, which makes the finder, and the hint of the deepest level
// on the way to the end. Counters: the step's level and the bridges of the board.
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "PlayedPuzzle.h"
#include "kelvo/ZTKelModelHints.h"

namespace {

const Sample samples[] = {{"KelvoB0701", KELVO_SAMPLE_DIR}, {"KelvoB4001", KELVO_LARGE_DIR}, {"KelvoB8001", KELVO_LARGE_DIR}};

void count(benchmark::State& state, const ZTKelModelBoard* board, const HintStep& step)
{
    state.counters["level"] = step.level;
    state.counters["bridges"] = board->getBridgesMap()->getBridgesCount();
}

void hint(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[state.range(0)], 0.5);
    if (!board)
        return;
    const auto hints = ZTKelModelHints::create(board);
    HintStep step;
    for (auto _ : state) {
        step = hints->find(0, 0);
        benchmark::DoNotOptimize(step.candidate);
    }
    count(state, board, step);
}

void firstHint(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[state.range(0)], 0.5);
    if (!board)
        return;
    HintStep step;
    for (auto _ : state) {
        const auto hints = ZTKelModelHints::create(board);
        step = hints->find(0, 0);
        benchmark::DoNotOptimize(step.candidate);
        engine::AutoreleasePool::shared().drain();
    }
    count(state, board, step);
}

// The hint of the deepest level that comes up while hints alone finish the half-played board,
// measured on the board as it stood when that hint came.
void deepestHint(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[state.range(0)], 0.5);
    if (!board)
        return;
    std::vector<int> start(static_cast<size_t>(board->getBridgesMap()->getBridgesCount()));
    for (size_t i = 0; i < start.size(); ++i)
        start[i] = board->bridgeCurrent(static_cast<int>(i));
    const auto hints = ZTKelModelHints::create(board);
    std::vector<std::pair<int, int>> moves;
    size_t deepest = 0;
    int deepestLevel = 0, played = 0;
    for (HintStep step; (step = hints->find(0, 0)).candidate >= 0 && played < 100000; ++played) {
        if (step.level > deepestLevel) {
            deepestLevel = step.level;
            deepest = moves.size();
        }
        moves.push_back({step.candidate, step.lo});
        board->setBridgeCurrent(step.candidate, step.lo);
    }
    state.counters["hints"] = played;
    state.counters["solved"] = board->getIsSolved();
    for (size_t i = 0; i < start.size(); ++i)
        board->setBridgeCurrent(static_cast<int>(i), start[i]);
    for (size_t k = 0; k < deepest; ++k)
        board->setBridgeCurrent(moves[k].first, moves[k].second);
    engine::AutoreleasePool::shared().drain();
    HintStep step;
    for (auto _ : state) {
        step = hints->find(0, 0);
        benchmark::DoNotOptimize(step.candidate);
    }
    count(state, board, step);
}

}  // namespace

BENCHMARK(hint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(firstHint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(deepestHint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
