// The gesture soak: 100,000 random gestures (taps, flicks, drags, long presses, pinches, pans,
// with undo, redo, check and restart among them) on a 15 x 15 and a 40 x 40 board, through the
// JVM on the whole core, with the invariants checked every 100 gestures. Reports gestures per
// second, the resident memory, the C++ heap in use, the live engine objects and textures, and
// the history's length (whose nodes are objects kept by design) after the first tenth of the
// gestures and at the end; none but the history may grow. KELVO_SOAK_GESTURES sets the count.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "PlaySession.h"
#include "TestHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Object.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "generic/model/ZTGenModelHistory.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

char writable[] = "/tmp/kelvo-soak-XXXXXX";

void removeWritable()
{
    std::system((std::string("rm -rf '") + writable + "'").c_str());
}

long residentKilobytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The undo history's nodes are objects that live on by design, one per move kept.
long historyLength(PlaySession& session)
{
    ZTKelModelBoard* model = session.model();
    return model && model->getHistory() ? model->getHistory()->getLength() : 0;
}

// The C++ heap in use, which the JVM's own heap and the GL driver's mappings are not part of.
long heapKilobytes()
{
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

int gestureCount()
{
    const char* text = std::getenv("KELVO_SOAK_GESTURES");
    return text ? std::max(100, std::atoi(text)) : 100000;
}

// One random gesture of a player, in view points.
class Player {
public:
    Player(PlaySession& session, uint32_t seed) : session_(session), random_(seed) {}

    void gesture()
    {
        switch (random_() % 12) {
        case 0: case 1: tap(); break;
        case 2: case 3: case 4: flick(); break;
        case 5: drag(); break;
        case 6: press(); break;
        case 7: pinch(); break;
        case 8: pan(); break;
        case 9: session_.command(random_() % 2 ? "nativeUndo" : "nativeRedo"); session_.frame(); break;
        case 10: session_.command("nativeShowErrors"); session_.frame(); break;
        default:
            // Restarts are rare: a player rarely throws the board away.
            if (random_() % 20 == 0)
                session_.command("nativeRestart");
            else
                flick();
            session_.frame();
            break;
        }
    }

private:
    engine::PointF island()
    {
        const int islands = session_.model()->getCellsCount();
        return *session_.islandPoint(static_cast<int>(random_() % islands));
    }
    engine::PointF near(engine::PointF point, float spread)
    {
        std::uniform_real_distribution<float> offset(-spread, spread);
        return engine::PointF{point.x + offset(random_), point.y + offset(random_)};
    }
    void stroke(engine::PointF from, engine::PointF to, int steps, double secondsPerStep)
    {
        session_.touchBegin(0, from);
        for (int step = 1; step <= steps; ++step) {
            session_.frame(secondsPerStep);
            session_.touchMove({0}, {{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps}});
        }
        session_.touchEnd(0, to);
        session_.frame();
    }
    void tap()
    {
        const engine::PointF at = near(island(), 4);
        session_.touchBegin(0, at);
        session_.frame(0.08);
        session_.touchEnd(0, at);
        session_.frame();
    }
    void flick() { stroke(island(), near(island(), 10), 3, 1.0 / 60); }
    void drag() { stroke(island(), near(island(), 10), 8, 1.0 / 20); }
    void press()
    {
        const engine::PointF at = island();
        session_.touchBegin(0, at);
        session_.frame(0.2);
        session_.frame(0.2);
        session_.touchEnd(0, at);
        session_.frame();
    }
    void twoFingers(engine::PointF a, engine::PointF b, engine::PointF moveA, engine::PointF moveB)
    {
        session_.touchBegin(0, a);
        session_.touchBegin(1, b);
        for (int step = 1; step <= 5; ++step) {
            session_.frame();
            session_.touchMove({0, 1}, {{a.x + moveA.x * step, a.y + moveA.y * step}, {b.x + moveB.x * step, b.y + moveB.y * step}});
        }
        session_.touchEnd(1, b);
        session_.touchEnd(0, a);
        session_.frame(0.3);
    }
    void pinch()
    {
        const engine::PointF middle = near(engine::PointF{PlaySession::kPhone.width / 2.0f, PlaySession::kPhone.height / 2.0f}, 60);
        const float spread = random_() % 2 ? 12.0f : -8.0f;
        twoFingers({middle.x - 40, middle.y}, {middle.x + 40, middle.y}, {-spread, 0}, {spread, 0});
    }
    void pan()
    {
        const engine::PointF middle = near(engine::PointF{PlaySession::kPhone.width / 2.0f, PlaySession::kPhone.height / 2.0f}, 60);
        const engine::PointF step = near(engine::PointF{}, 15);
        twoFingers({middle.x - 30, middle.y}, {middle.x + 30, middle.y}, step, step);
    }

    PlaySession& session_;
    std::mt19937 random_;
};

void soak(benchmark::State& state, const std::string& pzfPath)
{
    static const bool started = [] {
        engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
        return mkdtemp(writable) && std::atexit(removeWritable) == 0 && PlaySession::start(writable);
    }();
    if (!started) {
        state.SkipWithError("the test host does not start");
        return;
    }
    PlaySession& session = PlaySession::shared();
    const int gestures = gestureCount();
    for (auto _ : state) {
        session.setPuzzleFile(0, pzfPath);
        session.begin(0);
        Player player(session, 16);
        long rss10k = 0, heap10k = 0, objects10k = 0, textures10k = 0, history10k = 0, problems = 0;
        const auto began = std::chrono::steady_clock::now();
        for (int gesture = 1; gesture <= gestures; ++gesture) {
            player.gesture();
            if (gesture % 100 != 0)
                continue;
            std::vector<std::string> found;
            session.check("gesture " + std::to_string(gesture), found);
            if (!found.empty() && problems == 0)
                std::fprintf(stderr, "%s\n", found.front().c_str());
            problems += static_cast<long>(found.size());
            // The test host keeps every call it was sent until asked.
            TestHost::takeCalls();
            if (gesture == gestures / 10) {
                engine::AutoreleasePool::shared().drain();
                rss10k = residentKilobytes();
                heap10k = heapKilobytes();
                objects10k = engine::Object::getLiveCount();
                textures10k = engine::Texture2D::getLiveCount();
                history10k = historyLength(session);
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        engine::AutoreleasePool::shared().drain();
        state.counters["gestures_per_s"] = gestures / seconds;
        state.counters["rss_kb_10pct"] = static_cast<double>(rss10k);
        state.counters["rss_kb_end"] = static_cast<double>(residentKilobytes());
        state.counters["heap_kb_10pct"] = static_cast<double>(heap10k);
        state.counters["heap_kb_end"] = static_cast<double>(heapKilobytes());
        state.counters["objects_10pct"] = static_cast<double>(objects10k);
        state.counters["objects_end"] = static_cast<double>(engine::Object::getLiveCount());
        state.counters["textures_10pct"] = static_cast<double>(textures10k);
        state.counters["textures_end"] = static_cast<double>(engine::Texture2D::getLiveCount());
        state.counters["history_10pct"] = static_cast<double>(history10k);
        state.counters["history_end"] = static_cast<double>(historyLength(session));
        state.counters["problems"] = static_cast<double>(problems);
    }
}

}  // namespace

BENCHMARK_CAPTURE(soak, board15x15, std::string(KELVO_SAMPLE_DIR) + "/KelvoB1501.pzf.xml")
    ->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(soak, board40x40, std::string(KELVO_LARGE_DIR) + "/KelvoB4001.pzf.xml")
    ->Iterations(1)->Unit(benchmark::kSecond);
