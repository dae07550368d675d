// The process the kill loop kills: opens the 7 x 7 sample from whatever files its directory
// holds, checks the invariants of what it read, says "ready", then plays moves, undos and pauses
// for ever. Exits 3 when the puzzle does not open, 4 when what it read breaks an invariant.
// Usage: kelvo_kill_worker DIRECTORY SEED
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "engine/platform/Log.h"
#include "kelvo/ZTKelModelBoard.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    if (!PlaySession::start(argv[1]))
        return 2;
    PlaySession& session = PlaySession::shared();
    session.open(0);
    ZTKelModelBoard* model = session.model();
    if (!model || !session.view())
        return 3;
    std::vector<std::string> problems;
    session.check("reopened", problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "invariant: %s\n", problem.c_str());
    if (!problems.empty())
        return 4;
    std::printf("ready\n");
    std::fflush(stdout);

    std::mt19937 random(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    for (;;) {
        const int islands = session.model()->getCellsCount();
        switch (random() % 6) {
        case 0:
        case 1:
        case 2: {
            // A flick from an island towards another one in its row or column, if any is there.
            const engine::PointF from = *session.islandPoint(static_cast<int>(random() % islands));
            const engine::PointF to = *session.islandPoint(static_cast<int>(random() % islands));
            session.touchBegin(0, from);
            for (int step = 1; step <= 3; ++step) {
                session.frame();
                session.touchMove({0}, {{from.x + (to.x - from.x) * step / 3, from.y + (to.y - from.y) * step / 3}});
            }
            session.frame();
            session.touchEnd(0, to);
            session.frame();
            break;
        }
        case 3:
            session.command("nativeUndo");
            session.frame();
            break;
        default:
            session.pause();
            session.resume();
            session.frame();
            break;
        }
    }
}
