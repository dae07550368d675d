// Time and heap allocations of the model paths the player feels: opening a puzzle, composing and
// writing its save and queue, one bridge change, undo and redo, and the rule questions the views
// ask on every drag step. Runs the real core with the bridges factory on the test host (which
// names the product family), on the sample puzzles and a large generated one.
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "PlayedPuzzle.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

using engine::RefPtr;

// 7 x 7 and 15 x 15 samples, and a 40 x 40 board of a few hundred islands made at build time.
const Sample samples[] = {{"KelvoB0701", KELVO_SAMPLE_DIR}, {"KelvoB1501", KELVO_SAMPLE_DIR}, {"KelvoB4001", KELVO_LARGE_DIR}};
const int largeSample = 2;

// Records `steps` more changes, switching bridges on and off across the board without solving it.
void addHistory(benchmark::State& state, ZTKelModelBoard* board, int steps)
{
    const int bridges = board->getBridgesMap()->getBridgesCount();
    for (int step = 0; step < steps; ++step) {
        int bridge = step * 7 % bridges;
        board->setBridgeCurrent(bridge, board->bridgeCurrent(bridge) == 0 ? 1 : 0);
    }
    engine::AutoreleasePool::shared().drain();
    if (board->getIsSolved() || !board->hasUndo())
        state.SkipWithError("the history did not build");
}

// Runs the operation once per iteration, given the iteration number modulo `count` (to walk
// bridges, islands or cells in turn), draining the autorelease pool after each as a frame would.
template <class Operation>
void measure(benchmark::State& state, int count, Operation operation)
{
    int turn = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        operation(turn);
        if (++turn == count)
            turn = 0;
        engine::AutoreleasePool::shared().drain();
    }
}

// The sample of range(0) half played, its name and size as the benchmark's label.
ZTKelModelBoard* openHalfPlayedSample(benchmark::State& state)
{
    const Sample& sample = samples[state.range(0)];
    ZTKelModelBoard* board = openPlayed(state, sample, 0.5);
    if (board)
        state.SetLabel(std::string(sample.id) + ", " + std::to_string(board->getCellsCount()) + " islands, " +
                       std::to_string(board->getBridgesMap()->getBridgesCount()) + " bridges");
    return board;
}

// Opening a half-played puzzle whose save and queue are on disk: read, check, parse, build the board.
void openPuzzle(benchmark::State& state)
{
    if (!openHalfPlayedSample(state))
        return;
    const Sample& sample = samples[state.range(0)];
    engine::NotificationCenter::shared().postNotification(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    measure(state, 1, [&](int) { benchmark::DoNotOptimize(ZTGenPuzzle::loadPuzzle(paramsFor(sample))); });
    if (!openBoard() || !openBoard()->hasUndo() || openBoard()->getIsEmpty())
        state.SkipWithError("the save or the queue was not read back");
}

// The save document of the current state, composed in memory.
void composeSave(benchmark::State& state)
{
    if (!openHalfPlayedSample(state))
        return;
    measure(state, 1, [](int) { benchmark::DoNotOptimize(&ZTGenPuzzle::mainPuzzle()->getSavedPuzzle()); });
}

// What closing does for the save: compose, serialise, write "save.xml" atomically.
void writeSave(benchmark::State& state)
{
    if (!openHalfPlayedSample(state))
        return;
    measure(state, 1, [](int) { ZTGenPuzzle::mainPuzzle()->onPuzzleClosed(nullptr); });
}

// Writing "queue.xml" of a history of range(0) steps on the large board.
void writeQueue(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 0.0);
    if (!board)
        return;
    addHistory(state, board, static_cast<int>(state.range(0)));
    measure(state, 1, [&](int) { board->getHistory()->save(); });
}

// One recorded bridge change on the half-played large board, on a bridge that crosses others.
void setBridge(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 0.5);
    if (!board)
        return;
    const ZTGenModelBridgesMap* map = board->getBridgesMap();
    int bridge = 0;
    while (bridge + 1 < map->getBridgesCount() && (map->getBridgeCrossings(bridge)->count() == 0 || board->bridgeCurrent(bridge) != 0))
        ++bridge;
    // A bounded history, so that a long run measures the same change throughout.
    measure(state, 4096, [&](int turn) {
        board->setBridgeCurrent(bridge, board->bridgeCurrent(bridge) == 0 ? 1 : 0);
        if (turn == 4095)
            board->getHistory()->reset();
    });
}

// Undo and redo of the last step of a 1,000-step history (one of each per iteration).
void undoRedoStep(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 0.5);
    if (!board)
        return;
    addHistory(state, board, 1000);
    measure(state, 1, [&](int) {
        board->undo(false);
        board->redo();
    });
}

// Undoing a whole history of range(0) steps, then redoing all of it.
void undoRedoHistory(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 0.0);
    if (!board)
        return;
    const int steps = static_cast<int>(state.range(0));
    addHistory(state, board, steps);
    measure(state, 1, [&](int) {
        for (int step = 0; step < steps; ++step)
            board->undo(false);
        for (int step = 0; step < steps; ++step)
            board->redo();
    });
    if (board->getHistory()->getPosition() != steps)
        state.SkipWithError("the history did not come back to its end");
}

// The move rule, asked of every bridge of the half-played large board in turn.
void canBridge(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 0.5);
    if (!board)
        return;
    measure(state, board->getBridgesMap()->getBridgesCount(),
            [&](int bridge) { benchmark::DoNotOptimize(board->canBridge(bridge)); });
}

// The drag-step look-up: the bridge leaving an island through a cell, for every cell of every
// bridge and a water cell beside each island that no bridge covers.
void getBridgeIndexAtCell(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 0.0);
    if (!board)
        return;
    const ZTGenModelBridgesMap* map = board->getBridgesMap();
    std::vector<std::pair<int, RefPtr<ZTGenModelPosition>>> steps;
    for (int bridge = 0; bridge < map->getBridgesCount(); ++bridge) {
        const int island = map->getBridgeStart(bridge);
        RefPtr<ZTGenModelPosition> from = board->getCellPosition(island);
        RefPtr<ZTGenModelPosition> to = board->getCellPosition(map->getBridgeEnd(bridge));
        const int dRow = (to->getRow() > from->getRow()) - (to->getRow() < from->getRow());
        const int dCol = (to->getCol() > from->getCol()) - (to->getCol() < from->getCol());
        for (int row = from->getRow(), col = from->getCol(); row != to->getRow() || col != to->getCol(); row += dRow, col += dCol)
            steps.emplace_back(island, ZTGenModelPosition::create(row, col));
        steps.emplace_back(island, ZTGenModelPosition::create(from->getRow() - dRow, from->getCol() - dCol));
    }
    measure(state, static_cast<int>(steps.size()),
            [&](int step) { benchmark::DoNotOptimize(map->getBridgeIndex(steps[step].first, steps[step].second)); });
}

// The islands joined to each island in turn on the solved (so wholly connected) large board.
void getBridgedIslands(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 1.0);
    if (!board)
        return;
    const int islands = board->getCellsCount();
    if (board->getBridgedIslandsForIsland(0)->count() != islands)
        state.SkipWithError("the solved board is not one group");
    measure(state, islands, [&](int island) { benchmark::DoNotOptimize(board->getBridgedIslandsForIsland(island)); });
}

// The error count of the half-played large board with a few hundred recorded changes on top.
void getErrorsInPuzzle(benchmark::State& state)
{
    ZTKelModelBoard* board = openPlayed(state, samples[largeSample], 0.5);
    if (!board)
        return;
    addHistory(state, board, 300);
    measure(state, 1, [&](int) { benchmark::DoNotOptimize(board->getErrorsInPuzzle()); });
}

}  // namespace

BENCHMARK(openPuzzle)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(composeSave)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeSave)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeQueue)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(setBridge);
BENCHMARK(undoRedoStep);
BENCHMARK(undoRedoHistory)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(canBridge);
BENCHMARK(getBridgeIndexAtCell);
BENCHMARK(getBridgedIslands)->Unit(benchmark::kMicrosecond);
BENCHMARK(getErrorsInPuzzle);
