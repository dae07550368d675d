// The fixed-seed share of the two fuzz targets: mutated view states and random programs of host
// actions on the whole core, and every input the targets once broke an invariant with, kept in
// regressions/ ("play-*" programs; a view state the view-state target breaks goes there as "gui-*").
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentMutator.h"
#include "PlayFixture.h"
#include "PlayProgram.h"
#include "TestHost.h"
#include "ViewStateRun.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefaults.h"

namespace {

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The kept inputs whose names begin with the prefix, by name.
std::vector<std::string> regressions(const std::string& prefix)
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(KELVO_REGRESSIONS_DIR))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// What a run leaves behind: the problems it found, the host calls it made, the settings and the
// files of both puzzles, one text.
std::string outcome(PlaySession& session, const std::vector<std::string>& problems)
{
    std::string text = joinedLines(problems) + joinedLines(TestHost::takeCalls()) +
                       PlaySession::readFile(engine::UserDefaults::shared().filePath()) + "\n";
    for (int slot = 0; slot < PlaySession::kPuzzles; ++slot)
        for (const char* name : {"save.xml", "queue.xml", "gui.xml"})
            text += PlaySession::readFile(session.getDataDir(slot) + "/" + name) + "\n";
    return text;
}

// The first line where two texts differ, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t line = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return a.substr(line, a.find('\n', at) - line) + "\n  against\n" + b.substr(line, b.find('\n', at) - line);
}

// A view state as the layer writes it, off the limits in every value.
const char* const storedView = "<?xml version=\"1.0\"?>\n<gui>\n\t<Scale value=\"7.5\" />\n"
                               "\t<Position x=\"-4000\" y=\"123.5\" />\n\t<Cursor row=\"3\" col=\"9\" />\n</gui>\n";

// On the fuzz targets' phone, with their host queries and their swept context loss, where what
// they find happened (the storms and the kill loop keep the driver's own loss).
class PlayHostileTest : public PlayFixture {
protected:
    static void SetUpTestSuite()
    {
        startSession(PlaySession::kSmallPhone, PlaySession::HostQueries::Native, PlaySession::ContextLoss::Swept);
    }
};

TEST_F(PlayHostileTest, MutatedViewStatesLoadInsideTheLimitsAndReadBack)
{
    DocumentMutator mutator(16);
    int failed = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string gui = i == 0 ? storedView : mutator.mutate(storedView);
        const std::vector<std::string> problems = runViewState(session, gui);
        if (!problems.empty() && ++failed <= 3)
            ADD_FAILURE() << "mutant " << i << ":\n" << joinedLines(problems) << "input:\n" << gui.substr(0, 2000);
    }
    EXPECT_EQ(failed, 0);
}

TEST_F(PlayHostileTest, RandomProgramsKeepEveryInvariant)
{
    int failed = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        const std::vector<uint8_t> program = randomPlayProgram(seed, 80);
        const std::vector<std::string> problems = runPlayProgram(session, program.data(), program.size());
        if (!problems.empty() && ++failed <= 3)
            ADD_FAILURE() << "seed " << seed << ":\n" << joinedLines(problems);
    }
    EXPECT_EQ(failed, 0);
}

// The targets run input after input in one process: a failure found there must come again when
// its input runs alone, so no run may carry anything over to the next.
TEST_F(PlayHostileTest, RunsDoTheSameWhateverRanBefore)
{
    struct Run {
        std::string name;
        std::function<std::vector<std::string>()> play;
    };
    std::vector<Run> runs;
    for (const std::string& path : regressions("play-"))
        runs.push_back({path, [this, program = PlaySession::readFile(path)] {
                            return runPlayProgram(session, reinterpret_cast<const uint8_t*>(program.data()),
                                                  program.size());
                        }});
    for (uint32_t seed = 1; seed <= 4; ++seed)
        runs.push_back({"seed " + std::to_string(seed), [this, program = randomPlayProgram(seed, 80)] {
                            return runPlayProgram(session, program.data(), program.size());
                        }});
    DocumentMutator mutator(7);
    for (int i = 0; i < 4; ++i)
        runs.push_back({"view state " + std::to_string(i),
                        [this, gui = mutator.mutate(storedView)] { return runViewState(session, gui); }});

    // As in the targets, the first run does not start the engine.
    session.begin();
    const uint64_t contexts = engine::GLView::shared().getContextGeneration();
    std::vector<std::string> forwards(runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        forwards[i] = outcome(session, runs[i].play());
    // The runs lose the context on the way, as the targets do: swept.
    EXPECT_GT(engine::GLView::shared().getContextGeneration(), contexts + 1);
    for (size_t i = runs.size(); i-- > 0;) {
        const std::string backwards = outcome(session, runs[i].play());
        EXPECT_TRUE(backwards == forwards[i]) << runs[i].name << ": " << firstDifference(backwards, forwards[i]);
    }
}

TEST_F(PlayHostileTest, InputsThatOnceBrokeAnInvariant)
{
    // A folder the build lost would pass without playing anything.
    ASSERT_FALSE(regressions("play-").empty());
    for (const std::string& path : regressions("gui-")) {
        SCOPED_TRACE(path);
        EXPECT_EQ(joinedLines(runViewState(session, PlaySession::readFile(path))), "");
    }
    for (const std::string& path : regressions("play-")) {
        SCOPED_TRACE(path);
        const std::string program = PlaySession::readFile(path);
        EXPECT_EQ(joinedLines(runPlayProgram(session, reinterpret_cast<const uint8_t*>(program.data()), program.size())),
                  "");
    }
}

}  // namespace
