// The bridges board at 1080 x 1920, headless on the software rasteriser: opening with the first
// layout, the floor (a frame that only clears the whole surface), an idle frame and the solved
// overlay drawn whole (as after a new surface), a frame while a finger drags and the frame after
// a bridge change as the game draws them (only where they differ from the frame before), and one
// bridge change with the view's refresh alone, on boards of 7 x 7 to 80 x 80 half played (the
// overlay's fully played). The real core on the test host; bench/make-table.py tabulates a run.
#include <algorithm>
#include <fstream>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BitmapCallback.h"
#include "PlayedPuzzle.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "kelvo/ZTKelGuiBoard.h"

namespace {

using engine::PointF;
using engine::SizeF;

// Indexed by the benchmark's argument: 7 x 7 and 15 x 15 samples, 40 x 40 and 80 x 80 generated.
const Sample samples[] = {{"KelvoB0701", KELVO_SAMPLE_DIR},
                          {"KelvoB1501", KELVO_SAMPLE_DIR},
                          {"KelvoB4001", KELVO_LARGE_DIR},
                          {"KelvoB8001", KELVO_LARGE_DIR}};
const SizeF window{1080, 1920};

// Once per process, the window before anything else (the zoom factor is fixed by its first use),
// then the core, the host's bitmaps and the numbers' font; false (the benchmark skipped) when the
// host does not start.
bool startBoardCore(benchmark::State& state)
{
    static const bool started = [] {
        engine::SceneManager& manager = engine::SceneManager::shared();
        manager.setOpenGLView(&engine::GLView::shared());
        manager.setFrameSize(window);
        manager.setDesignResolutionSize(window, engine::ResolutionPolicy::ShowAll);
        engine::FileUtils::shared().addSearchPath(KELVO_ASSET_DIR);
        return startCore() && bindBitmapCallback();
    }();
    if (!started)
        state.SkipWithError("the test host did not start");
    return started;
}

double now = 1000;

void frame()
{
    now += 1.0 / 60;
    engine::Clock::fix(now);
    engine::SceneManager::shared().mainLoop();
}

// A frame drawn over the whole surface, as the first on a new one: a frame of a picture that
// did not change would otherwise draw nothing.
void wholeFrame()
{
    engine::Renderer::shared().redrawWhole();
    frame();
}

// The open puzzle's scene in place of the last one, after the board's first layout.
ZTKelGuiBoard* showBoard()
{
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.end();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Rgb8{40, 40, 40}, 255), -1, -1);
    ZTKelGuiBoard* board = ZTKelGuiBoard::create();
    scene->addChild(board, 0, 0);
    manager.runWithScene(scene);
    frame();
    frame();
    return board;
}

// The sample opened afresh with the first half of its solving moves played, in a puzzle scene
// after its first layout; none (and the benchmark skipped) when it does not open.
ZTKelGuiBoard* showHalfPlayed(benchmark::State& state)
{
    if (!startBoardCore(state))
        return nullptr;
    ZTKelModelBoard* model = openPlayed(state, samples[state.range(0)], 0.5);
    if (!model)
        return nullptr;
    ZTKelGuiBoard* board = showBoard();
    state.counters["islands"] = model->getCellsCount();
    state.counters["bridges"] = model->getBridgesMap()->getBridgesCount();
    return board;
}

ZTKelModelBoard* model()
{
    return static_cast<ZTKelModelBoard*>(ZTGenPuzzle::mainPuzzle()->getBoard());
}

// A bridge the player may build whose islands both still want more, so that switching it on and
// off never fills the board.
int freeBridge()
{
    ZTKelModelBoard* board = model();
    ZTGenModelBridgesMap* map = board->getBridgesMap();
    for (int b = 0; b < map->getBridgesCount(); ++b)
        if (board->canBridge(b) && board->bridgeCurrent(b) == 0 &&
            board->islandCurrent(map->getBridgeStart(b)) + 1 < board->islandSolution(map->getBridgeStart(b)) &&
            board->islandCurrent(map->getBridgeEnd(b)) + 1 < board->islandSolution(map->getBridgeEnd(b)))
            return b;
    return -1;
}

void finish(benchmark::State& state)
{
    engine::Renderer& renderer = engine::Renderer::shared();
    state.counters["draw_calls"] = renderer.getLastFrameDrawCalls();
    // The share of the surface the last frame drew (cleared and drew again).
    long long drawn = 0;
    for (const engine::PixelRect& rect : renderer.getLastFrameDamage())
        drawn += rect.area();
    const engine::GLView& view = engine::GLView::shared();
    state.counters["drawn_share"] =
        static_cast<double>(drawn) / std::max(1.0, static_cast<double>(view.getPixelWidth()) * view.getPixelHeight());
    engine::SceneManager::shared().end();
    engine::AutoreleasePool::shared().drain();
}

double residentMegabytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The floor: a frame of a scene with nothing in it, a clear of the whole surface in one colour,
// the least any whole frame of this size costs.
void emptyFrame(benchmark::State& state)
{
    if (!startBoardCore(state))
        return;
    engine::SceneManager::shared().end();
    engine::SceneManager::shared().runWithScene(engine::Scene::create());
    for (auto _ : state)
        wholeFrame();
    finish(state);
}

// Opening the fresh sample, its scene and the first layout, the puzzle before closed by it.
void openPuzzle(benchmark::State& state)
{
    const Sample& sample = samples[state.range(0)];
    if (!startBoardCore(state) || !openPlayed(state, sample, 0))
        return;
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            ZTGenPuzzle::loadPuzzle(paramsFor(sample));
            if (!openBoard() || !showBoard()) {
                state.SkipWithError("the sample puzzle did not open");
                break;
            }
            engine::AutoreleasePool::shared().drain();
        }
    }
    state.counters["islands"] = openBoard() ? openBoard()->getCellsCount() : 0;
    finish(state);
}

void idleFrame(benchmark::State& state)
{
    if (!showHalfPlayed(state))
        return;
    for (auto _ : state)
        wholeFrame();
    state.counters["resident_mb"] = residentMegabytes();
    finish(state);
}

// A finger down on an island and moving to and fro beside it, beyond the slop that would make it a
// long press and beyond half a cell: the drag update runs every frame and shows its band.
void dragFrame(benchmark::State& state)
{
    ZTKelGuiBoard* board = showHalfPlayed(state);
    if (!board)
        return;
    engine::SceneManager& manager = engine::SceneManager::shared();
    const int island = model()->getBridgesMap()->getBridgeStart(0);
    const float reach = std::max(40.0f, 0.7f * board->getCellSize() * board->getScale());
    PointF start = board->convertToWorldSpace(board->getCellCenterByIndex(island));
    start.y = window.height - start.y;
    int id = 1;
    float x = start.x, y = start.y;
    manager.handleTouches(engine::TouchPhase::Began, 1, &id, &x, &y);
    bool far = false;
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            far = !far;
            x = start.x + reach + (far ? 10 : 0);
            manager.handleTouches(engine::TouchPhase::Moved, 1, &id, &x, &y);
            frame();
        }
    }
    manager.handleTouches(engine::TouchPhase::Cancelled, 1, &id, &x, &y);
    finish(state);
}

// One bridge switched on and off again and again. Timed either alone (the model's change and,
// inside its event, the view's refresh of the two islands and the bridge) or as the frame after it.
void switchBridge(benchmark::State& state, bool timeTheFrame)
{
    if (!showHalfPlayed(state))
        return;
    const int bridge = freeBridge();
    if (bridge < 0) {
        state.SkipWithError("no free bridge");
        return;
    }
    int value = 0;
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            if (timeTheFrame)
                state.PauseTiming();
            value = 1 - value;
            model()->setCellCurrent(bridge, value, false, nullptr);
            if (timeTheFrame) {
                state.ResumeTiming();
                frame();
            }
        }
    }
    finish(state);
}

// The solved board under its overlay, once the zoom into the solved square has ended.
void overlayFrame(benchmark::State& state)
{
    if (!startBoardCore(state) || !openPlayed(state, samples[state.range(0)], 1))
        return;
    ZTKelGuiBoard* board = showBoard();
    for (int i = 0; i < 600 && (board->getNumberOfRunningActions() > 0 || !model()->getIsSolved()); ++i)
        frame();
    if (!model()->getIsSolved() || board->getNumberOfRunningActions() > 0) {
        state.SkipWithError("the board did not settle solved");
        return;
    }
    for (auto _ : state)
        wholeFrame();
    finish(state);
}

void frameAfterChange(benchmark::State& state)
{
    switchBridge(state, true);
}

void bridgeChange(benchmark::State& state)
{
    switchBridge(state, false);
}

}  // namespace

BENCHMARK(emptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openPuzzle)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(idleFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dragFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(overlayFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frameAfterChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bridgeChange)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
