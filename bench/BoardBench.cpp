// The bridges board on a phone of 1080 x 1920 pixels, for boards of 7 x 7 to 80 x 80: opening with
// the first layout (time, heap allocations), idle and drag frames with their draw calls beside an
// empty frame of the same run, one bridge change with the view's refresh, resident memory. Runs
// the real core on the test host, drawn by the software rasteriser; bench/make-table.py tabulates.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "TestHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Window.h"
#include "engine/render/DisplayRevision.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelBridgesMap.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleParams.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelPuzzleFactory.h"

namespace {

using engine::PointF;
using engine::RefPtr;
using engine::SizeF;

struct Sample {
    const char* id;
    const char* directory;
};

// Indexed by the benchmarks' argument; make-table.py names the rows by the same order.
const Sample samples[] = {{"KelvoB0701", KELVO_SAMPLE_DIR},
                          {"KelvoB1501", KELVO_SAMPLE_DIR},
                          {"KelvoB4001", KELVO_LARGE_DIR},
                          {"KelvoB8001", KELVO_LARGE_DIR}};

const SizeF screen{1080, 1920};
constexpr double frameSeconds = 1.0 / 60;

std::string readFile(const std::string& path)
{
    std::string text;
    engine::FileUtils::shared().getStringFromFile(path, &text);
    return text;
}

char writable[] = "/tmp/kelvo-board-bench-XXXXXX";

void removeWritable()
{
    std::system((std::string("rm -rf '") + writable + "'").c_str());
}

// Once per process: the host, a writable directory, the factory, and the scene manager on the
// shared GL view at the phone's size, before anything computes the zoom factor from it.
bool start()
{
    static const bool started = [] {
        if (!mkdtemp(writable) || std::atexit(removeWritable) != 0 || !TestHost::start())
            return false;
        engine::FileUtils::shared().setWritablePath(std::string(writable) + "/");
        engine::FileUtils::shared().addSearchPath(KELVO_ASSET_DIR);
        TestHost::setAnswer("GenAppUtils.getFamilyName", "Kelvo");
        ZTKelPuzzleFactory::initSharedFactory();
        engine::SceneManager& manager = engine::SceneManager::shared();
        manager.setOpenGLView(&engine::GLView::shared());
        manager.setFrameSize(screen);
        manager.setDesignResolutionSize(screen, engine::ResolutionPolicy::ShowAll);
        engine::setWindowSize(screen);
        return engine::GLView::shared().ensureContext();
    }();
    return started;
}

// The frame clock: fixed, one frame interval a frame, so that every run sees the same times.
double now = 1000;

bool frame()
{
    now += frameSeconds;
    engine::Clock::fix(now);
    return engine::SceneManager::shared().mainLoop();
}

ZTGenPuzzleParams* paramsFor(const Sample& sample)
{
    const std::string directory = ZTAppUtils::getDataDir(sample.id)->text();
    return ZTGenPuzzleParams::create(engine::String::create(sample.id), engine::String::create(directory + "/pzf.xml"),
                                     engine::String::create(directory + "/save.xml"), engine::String::create(), 1, 0);
}

// The puzzle file in its data directory, with no save, queue or view state of an earlier run.
void installFresh(const Sample& sample)
{
    auto& files = engine::FileUtils::shared();
    const std::string directory = ZTAppUtils::getDataDir(sample.id)->text();
    files.createDirectories(directory);
    files.writeFileAtomically(directory + "/pzf.xml", readFile(std::string(sample.directory) + "/" + sample.id + ".pzf.xml"));
    for (const char* name : {"/save.xml", "/queue.xml", "/gui.xml"})
        files.removeFile(directory + name);
}

ZTKelModelBoard* openModel()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    return puzzle ? dynamic_cast<ZTKelModelBoard*>(puzzle->getBoard()) : nullptr;
}

// What the application does on opening: the puzzle, then its scene (background colour layer and
// board) in place of the last one, and frames until the board has laid itself out.
ZTKelGuiBoard* openAndShow(const Sample& sample)
{
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.end();
    if (!ZTGenPuzzle::loadPuzzle(paramsFor(sample)) || !openModel())
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Rgb8{255, 255, 255}, 255), -1, -1);
    ZTKelGuiBoard* board = ZTKelGuiBoard::create();
    if (!board)
        return nullptr;
    scene->addChild(board, 0, 0);
    manager.runWithScene(scene);
    frame();  // the board lays itself out in its first frame
    frame();
    return board;
}

// The board of range(0) opened afresh and shown, then played to all of its solving moves but the
// last (every bridge drawn, not solved), which is returned (bridge and its solution value).
struct FullBoard {
    ZTKelGuiBoard* board = nullptr;
    ZTKelModelBoard* model = nullptr;
    int withheld = -1;
    int withheldValue = 0;
};

FullBoard showFull(benchmark::State& state)
{
    FullBoard full;
    const Sample& sample = samples[state.range(0)];
    if (!start()) {
        state.SkipWithError("the test host did not start");
        return full;
    }
    installFresh(sample);
    full.board = openAndShow(sample);
    full.model = openModel();
    if (!full.board || !full.model || full.model->getCellsCount() == 0) {
        state.SkipWithError("the puzzle did not open");
        return FullBoard{};
    }
    std::vector<std::string> moves;
    std::istringstream lines(readFile(std::string(sample.directory) + "/" + sample.id + ".moves"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("join ", 0) == 0)
            moves.push_back(line);
    for (size_t k = 0; k < moves.size(); ++k) {
        int a = 0, b = 0, value = 0;
        if (std::sscanf(moves[k].c_str(), "join %d %d %d", &a, &b, &value) != 3)
            continue;
        int bridge = full.model->getBridgesMap()->getBridgeIndex(a, b);
        if (k + 1 == moves.size()) {
            full.withheld = bridge;
            full.withheldValue = value;
        } else {
            full.model->setBridgeCurrent(bridge, value);
        }
    }
    frame();
    engine::AutoreleasePool::shared().drain();
    if (full.withheld < 0 || full.model->getIsSolved()) {
        state.SkipWithError("the moves did not play");
        return FullBoard{};
    }
    state.SetLabel(std::string(sample.id) + ", " + std::to_string(full.model->getCellsCount()) + " islands, " +
                   std::to_string(full.model->getBridgesMap()->getBridgesCount()) + " bridges");
    return full;
}

double residentMegabytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void reportFrame(benchmark::State& state)
{
    state.counters["draw_calls"] = engine::Renderer::shared().getLastFrameDrawCalls();
}

// A frame of a scene with nothing in it: what any frame costs at this size.
void emptyFrame(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("the test host did not start");
        return;
    }
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.end();
    manager.runWithScene(engine::Scene::create());
    for (auto _ : state)
        frame();
    reportFrame(state);
    manager.end();
}

// Opening the fresh puzzle of range(0) with its scene and first layout, the last one closed.
void openPuzzle(benchmark::State& state)
{
    const Sample& sample = samples[state.range(0)];
    if (!start()) {
        state.SkipWithError("the test host did not start");
        return;
    }
    installFresh(sample);
    int islands = 0;
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            ZTKelGuiBoard* board = openAndShow(sample);
            if (!board) {
                state.SkipWithError("the puzzle did not open");
                break;
            }
            islands = openModel()->getCellsCount();
            engine::AutoreleasePool::shared().drain();
        }
    }
    state.counters["islands"] = islands;
    engine::SceneManager::shared().end();
}

// A frame of the full board with nothing happening.
void idleFrame(benchmark::State& state)
{
    FullBoard full = showFull(state);
    if (!full.board)
        return;
    bool needsFrame = true;
    for (auto _ : state)
        needsFrame = frame();
    reportFrame(state);
    state.counters["needs_frame"] = needsFrame;
    state.counters["resident_mb"] = residentMegabytes();
    engine::SceneManager::shared().end();
}

// A frame of the full board while a finger drags from an island towards its neighbour, moving a
// little every frame.
void dragFrame(benchmark::State& state)
{
    FullBoard full = showFull(state);
    if (!full.board)
        return;
    const ZTGenModelBridgesMap* map = full.model->getBridgesMap();
    PointF from = full.board->convertToWorldSpace(full.board->getCellCenterByIndex(map->getBridgeStart(full.withheld)));
    PointF to = full.board->convertToWorldSpace(full.board->getCellCenterByIndex(map->getBridgeEnd(full.withheld)));
    auto touch = [](engine::TouchPhase phase, PointF window) {
        int id = 1;
        float x = window.x, y = screen.height - window.y;
        engine::SceneManager::shared().handleTouches(phase, 1, &id, &x, &y);
    };
    auto along = [&](float share) { return PointF{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share}; };
    touch(engine::TouchPhase::Began, from);
    frame();
    int step = 0;
    for (auto _ : state) {
        touch(engine::TouchPhase::Moved, along(0.3f + 0.05f * static_cast<float>(step++ % 4)));
        frame();
    }
    reportFrame(state);
    touch(engine::TouchPhase::Cancelled, from);
    engine::SceneManager::shared().end();
}

// One recorded change of the withheld bridge on the full board, with the view's refresh that the
// model's event runs; it goes between none and a number that does not solve the board.
void bridgeChange(benchmark::State& state)
{
    FullBoard full = showFull(state);
    if (!full.board)
        return;
    const int other = full.withheldValue == 1 ? 2 : 1;
    const uint64_t before = engine::DisplayRevision::current();
    full.model->setBridgeCurrent(full.withheld, other);
    if (engine::DisplayRevision::current() == before) {
        state.SkipWithError("the view did not follow the change");
        return;
    }
    int turn = 0;
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            full.model->setBridgeCurrent(full.withheld, full.model->bridgeCurrent(full.withheld) == 0 ? other : 0);
            // A bounded history, so that a long run measures the same change throughout.
            if (++turn == 4096) {
                full.model->getHistory()->reset();
                turn = 0;
            }
            engine::AutoreleasePool::shared().drain();
        }
    }
    if (full.model->getIsSolved())
        state.SkipWithError("the change solved the board");
    engine::SceneManager::shared().end();
}

}  // namespace

BENCHMARK(emptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openPuzzle)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(idleFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dragFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bridgeChange)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
