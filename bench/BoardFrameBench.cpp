// Frames of the bridges board at 1080 x 1920, headless on the software rasteriser: an idle frame,
// a frame while a finger drags, the frame after a bridge change, and one bridge change with the
// view's refresh alone, on boards of 7 x 7 to 80 x 80 half played. The real core on the test host.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "BitmapCallback.h"
#include "TestHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleParams.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelPuzzleFactory.h"

namespace {

using engine::PointF;
using engine::SizeF;

struct Sample {
    const char* id;
    const char* directory;
};

// Indexed by the benchmark's argument: 7 x 7 and 15 x 15 samples, 40 x 40 and 80 x 80 generated.
const Sample samples[] = {{"KelvoB0701", KELVO_SAMPLE_DIR},
                          {"KelvoB1501", KELVO_SAMPLE_DIR},
                          {"KelvoB4001", KELVO_LARGE_DIR},
                          {"KelvoB8001", KELVO_LARGE_DIR}};
const SizeF window{1080, 1920};

std::string readFile(const std::string& path)
{
    std::string text;
    engine::FileUtils::shared().getStringFromFile(path, &text);
    return text;
}

char writable[] = "/tmp/kelvo-bench-XXXXXX";

void removeWritable()
{
    std::system((std::string("rm -rf '") + writable + "'").c_str());
}

// Once per process: the window first (the zoom factor is fixed by its first use), a fresh
// writable directory, the host with its family name and bitmaps, the factory.
bool startCore()
{
    static const bool started = [] {
        engine::SceneManager& manager = engine::SceneManager::shared();
        manager.setOpenGLView(&engine::GLView::shared());
        manager.setFrameSize(window);
        manager.setDesignResolutionSize(window, engine::ResolutionPolicy::ShowAll);
        if (!mkdtemp(writable) || std::atexit(removeWritable) != 0 || !TestHost::start() || !bindBitmapCallback())
            return false;
        engine::FileUtils::shared().setWritablePath(std::string(writable) + "/");
        TestHost::setAnswer("GenAppUtils.getFamilyName", "Kelvo");
        ZTKelPuzzleFactory::initSharedFactory();
        return true;
    }();
    return started;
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
    const Sample& sample = samples[state.range(0)];
    if (!startCore()) {
        state.SkipWithError("the test host did not start");
        return nullptr;
    }
    auto& files = engine::FileUtils::shared();
    const std::string directory = ZTAppUtils::getDataDir(sample.id)->text();
    files.createDirectories(directory);
    files.writeFileAtomically(directory + "/pzf.xml", readFile(std::string(sample.directory) + "/" + sample.id + ".pzf.xml"));
    files.removeFile(directory + "/save.xml");
    files.removeFile(directory + "/queue.xml");
    files.removeFile(directory + "/gui.xml");
    ZTGenPuzzle* puzzle = ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
        engine::String::create(sample.id), engine::String::create(directory + "/pzf.xml"),
        engine::String::create(directory + "/save.xml"), engine::String::create(), 1, 0));
    auto* model = puzzle ? dynamic_cast<ZTKelModelBoard*>(puzzle->getBoard()) : nullptr;
    if (!model || model->getCellsCount() == 0) {
        state.SkipWithError("the sample puzzle did not open");
        return nullptr;
    }
    std::istringstream moves(readFile(std::string(sample.directory) + "/" + sample.id + ".moves"));
    std::string line;
    int count = 0;
    while (std::getline(moves, line))
        ++count;
    moves.clear();
    moves.seekg(0);
    for (int k = 0; k < count / 2 && std::getline(moves, line); ++k) {
        int a = 0, b = 0, value = 0;
        if (std::sscanf(line.c_str(), "join %d %d %d", &a, &b, &value) == 3)
            model->setBridgeCurrent(model->getBridgesMap()->getBridgeIndex(a, b), value);
    }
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

void frameAfterChange(benchmark::State& state)
{
    if (!showHalfPlayed(state))
        return;
    const int bridge = freeBridge();
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        value = 1 - value;
        model()->setCellCurrent(bridge, value, false, nullptr);
        state.ResumeTiming();
        frame();
    }
    finish(state);
}

// The model's change and, inside its event, the view's refresh of the two islands and the bridge.
void bridgeChange(benchmark::State& state)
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
        value = 1 - value;
        model()->setCellCurrent(bridge, value, false, nullptr);
    }
    finish(state);
}

}  // namespace

BENCHMARK(idleFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dragFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frameAfterChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bridgeChange)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
