// The fixed-seed share of the two fuzz targets: mutated view states and random programs of host
// actions on the whole core, and every input the targets once broke an invariant with, kept in
// regressions/ ("play-*" programs; a view state the view-state target breaks goes there as "gui-*").
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentMutator.h"
#include "PlayFixture.h"
#include "PlayProgram.h"
#include "ViewStateRun.h"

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

// A view state as the layer writes it, off the limits in every value.
const char* const storedView = "<?xml version=\"1.0\"?>\n<gui>\n\t<Scale value=\"7.5\" />\n"
                               "\t<Position x=\"-4000\" y=\"123.5\" />\n\t<Cursor row=\"3\" col=\"9\" />\n</gui>\n";

// On the fuzz targets' phone, where what they find happened.
class PlayHostileTest : public PlayFixture {
protected:
    static void SetUpTestSuite() { startSession(PlaySession::kSmallPhone); }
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
