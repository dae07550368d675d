// Frames of the bridges board at 1080 x 1920, headless on the software rasteriser: an idle frame,
// a frame while a finger drags, the frame after a bridge change, and one bridge change with the
// view's refresh alone, on boards of 7 x 7 to 80 x 80 half played. The real core on the test host.
#include <algorithm>

#include <benchmark/benchmark.h>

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

// Before anything else: the zoom factor is fixed by its first use.
void setUpWindow()
{
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.setOpenGLView(&engine::GLView::shared());
    manager.setFrameSize(window);
    manager.setDesignResolutionSize(window, engine::ResolutionPolicy::ShowAll);
}

double now = 1000;

void frame()
{
    now += 1.0 / 60;
    engine::Clock::fix(now);
    engine::SceneManager::shared().mainLoop();
}

// The sample opened afresh with the first half of its solving moves played, in a puzzle scene
// after its first layout; none (and the benchmark skipped) when it does not open.
ZTKelGuiBoard* showHalfPlayed(benchmark::State& state)
{
    setUpWindow();
    if (!startCore() || !bindBitmapCallback()) {
        state.SkipWithError("the test host did not start");
        return nullptr;
    }
    ZTKelModelBoard* model = openPlayed(state, samples[state.range(0)], 0.5);
    if (!model)
        return nullptr;
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.end();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Rgb8{40, 40, 40}, 255), -1, -1);
    ZTKelGuiBoard* board = ZTKelGuiBoard::create();
    scene->addChild(board, 0, 0);
    manager.runWithScene(scene);
    frame();
    frame();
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
    state.counters["draw_calls"] = engine::Renderer::shared().getLastFrameDrawCalls();
    engine::SceneManager::shared().end();
    engine::AutoreleasePool::shared().drain();
}

void idleFrame(benchmark::State& state)
{
    if (!showHalfPlayed(state))
        return;
    for (auto _ : state)
        frame();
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
    for (auto _ : state) {
        far = !far;
        x = start.x + reach + (far ? 10 : 0);
        manager.handleTouches(engine::TouchPhase::Moved, 1, &id, &x, &y);
        frame();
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

BENCHMARK(idleFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dragFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frameAfterChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bridgeChange)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
