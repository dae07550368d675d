// Hostile puzzle files, saves and queues through the whole pipeline on the test host: valid seeds
// (the sample puzzles and a small crossing puzzle, each with a save and a queue), hundreds of
// fixed-seed mutations of each, and the damaged inputs that once broke an invariant.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "DocumentMutator.h"
#include "PuzzlePipeline.h"
#include "TestHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDirectory.h"

namespace {

// Mutations per seed: enough to reach every reader and board path many times, few enough to
// stay within seconds.
const int mutantsPerSeed = 400;

std::vector<std::string> seedFiles()
{
    std::vector<std::string> paths;
    for (const char* folder : {KELVO_SEEDS_DIR, KELVO_PUZZLES_DIR})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".pzf.xml") != std::string::npos)
                paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string readFile(const std::string& path)
{
    std::string text;
    // A file that is not there reads as the empty text.
    static_cast<void>(engine::FileUtils::shared().getStringFromFile(path, &text));
    return text;
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class HostileInputTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestHost::start()); }
    void SetUp() override
    {
        TestHost::reset();
        engine::Clock::fix(1000);
        // Hostile input makes the core log a lot; only the errors are counted.
        engine::setLogSink([this](engine::LogPriority priority, const std::string&, const std::string&) {
            errorLines += priority == engine::LogPriority::Error;
        });
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(runDirectory, ignored);
        engine::setLogSink(nullptr);
        engine::Clock::release();
        engine::AutoreleasePool::shared().drain();
    }

    PipelineReport run(const PuzzleDocuments& documents) { return runPipeline(documents, runDirectory); }

    TempDirectory directory;
    // Every run writes its files and the core syncs its saves: in memory where the machine allows.
    const std::string runDirectory =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm/kelvo-hostile-" + std::to_string(getpid()) : directory.file("run");
    long errorLines = 0;
};

TEST_F(HostileInputTest, SeedsLoadWholeAndKeepEveryInvariant)
{
    const std::vector<std::string> seeds = seedFiles();
    ASSERT_GE(seeds.size(), 4u);
    for (const std::string& path : seeds) {
        SCOPED_TRACE(path);
        const PuzzleDocuments withProgress = PuzzleDocuments::withProgress(readFile(path));
        PuzzleDocuments alone;
        alone.pzf = withProgress.pzf;
        for (const PuzzleDocuments& documents : {withProgress, alone}) {
            PipelineReport report = run(documents);
            EXPECT_EQ(joinedLines(report.problems), "");
            EXPECT_TRUE(report.loaded);
            EXPECT_GT(report.bridges, 3);
            EXPECT_EQ(report.historyLength, documents.queue ? 5 : 0);
        }
    }
    EXPECT_EQ(errorLines, 0);
}

TEST_F(HostileInputTest, MutatedDocumentsKeepEveryInvariant)
{
    int runs = 0, loaded = 0, withHistory = 0, failed = 0;
    uint32_t generatorSeed = 1;
    for (const std::string& path : seedFiles()) {
        const PuzzleDocuments seed = PuzzleDocuments::withProgress(readFile(path));
        DocumentMutator mutator(generatorSeed += 7919);
        for (int i = 0; i < mutantsPerSeed; ++i) {
            const PuzzleDocuments mutant = mutator.mutate(seed);
            PipelineReport report = run(mutant);
            ++runs;
            loaded += report.loaded;
            withHistory += report.historyLength > 0;
            // A few reported cases say enough; the input is shown cut to a readable length.
            if (!report.problems.empty() && ++failed <= 5)
                ADD_FAILURE() << path << " mutant " << i << ":\n"
                              << joinedLines(report.problems) << "input:\n" << mutant.toText().substr(0, 3000);
        }
    }
    EXPECT_EQ(failed, 0);
    // The mutations must leave many documents that still load and queues that still replay, or
    // the board's invariants were hardly tested.
    EXPECT_GT(loaded, runs / 4);
    EXPECT_GT(withHistory, runs / 4);
}

// A text replaced by another in a document of the small crossing puzzle's seed.
struct Edit {
    const char* from;
    const char* to;
};

std::string edited(std::string text, const std::vector<Edit>& edits)
{
    for (const Edit& edit : edits) {
        const size_t at = text.find(edit.from);
        EXPECT_NE(at, std::string::npos) << edit.from;
        if (at != std::string::npos)
            text.replace(at, strlen(edit.from), edit.to);
    }
    return text;
}

TEST_F(HostileInputTest, DamagedDocumentsThatOnceBrokeAnInvariant)
{
    struct Case {
        const char* name;
        std::vector<Edit> pzf, save, queue;
        bool loads;
    };
    const Case cases[] = {
        // Its save could never be read back: writing one replaced the player's save by nothing.
        {"puzzle file without a serial number", {{"<serialNumber>0001</serialNumber>", ""}}, {}, {}, true},
        {"serial number with line breaks", {{"0001</serialNumber>", "00\n\t01</serialNumber>"}},
         {{"serial=\"0001\"", "serial=\"00&#10;&#9;01\""}}, {}, true},
        // The save builds pair 2 3 (bridge 2), which bridge 3 (pair 1 4) crosses.
        {"queue redoing a bridge across a built one", {}, {{"<solution>", "<solution>2 3 1 "}},
         {{"cellIndex=\"2\"", "cellIndex=\"3\""}}, true},
        {"queue undoing to a bridge across a built one", {}, {{"<solution>", "<solution>2 3 1 "}},
         {{"position=\"4\"", "position=\"5\""}, {"cellIndex=\"2\" fromValue=\"0\" toValue=\"1\"",
                                                    "cellIndex=\"3\" fromValue=\"1\" toValue=\"0\""}}, true},
        // Solving took every solution value for a filled cell, so the board stayed non-empty.
        {"puzzle whose solution builds no bridge", {{"0 1 2 0 2 1 2 3 1 1 4 0 3 5 2 4 5 1", "0 1 0"}}, {}, {}, true},
        {"queue values beyond any bridge", {}, {}, {{"toValue=\"2\"", "toValue=\"2147483647\""}}, true},
        {"queue cell beyond the bridges", {}, {}, {{"cellIndex=\"0\"", "cellIndex=\"-2147483648\""}}, true},
        {"queue position beyond its nodes", {}, {}, {{"position=\"4\"", "position=\"99999999999\""}}, true},
        {"queue nodes of no class", {}, {}, {{"class=\"CellHistoryNode\"", "class=\"Other\""}}, true},
        {"save with the largest total", {}, {{"total=\"75\"", "total=\"2147483647\""}}, {}, true},
        {"save with a pair twice", {}, {{"<solution>", "<solution>0 1 1 "}}, {}, true},
        {"save solved, the puzzle's solution crossing itself", {{"1 4 0", "1 4 1"}},
         {{"solved=\"false\"", "solved=\"true\""}}, {}, false},
        {"placement row shorter than the width", {{"-1 -1 4 -1 5", "-1 -1 4 -1"}}, {}, {}, false},
        {"height beyond the rows", {{"height=\"5\"", "height=\"2147483647\""}}, {}, {}, false},
        {"island beyond the source", {{"-1 -1 4 -1 5", "-1 -1 4 -1 6"}}, {}, {}, false},
    };
    const PuzzleDocuments seed =
        PuzzleDocuments::withProgress(readFile(std::string(KELVO_SEEDS_DIR) + "/KelvoR0001.pzf.xml"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PuzzleDocuments documents = seed;
        documents.pzf = edited(documents.pzf, test.pzf);
        documents.save = edited(*documents.save, test.save);
        documents.queue = edited(*documents.queue, test.queue);
        PipelineReport report = run(documents);
        EXPECT_EQ(joinedLines(report.problems), "");
        EXPECT_EQ(report.loaded, test.loads);
    }
}

TEST_F(HostileInputTest, BoardWiderThanAnyGrid)
{
    // Three rows wider than the grid can hold: islands 0 and 1 across row 1, islands 2 and 3 down
    // the column between them, a candidate crossing the first.
    const int width = 65541;
    std::string rows;
    for (int row = 0; row < 3; ++row) {
        rows += "<row y=\"" + std::to_string(row) + "\">";
        for (int col = 0; col < width; ++col) {
            const int island = row == 1 ? (col == 65536 ? 0 : col == 65540 ? 1 : -1) : col == 65538 ? 2 + row / 2 : -1;
            rows += (col ? " " : "") + std::to_string(island);
        }
        rows += "</row>";
    }
    std::string pzf = readFile(std::string(KELVO_SEEDS_DIR) + "/KelvoR0001.pzf.xml");
    const size_t data = pzf.find("<data>");
    pzf.replace(data, pzf.find("</data>") - data, "<data><dimensions width=\"" + std::to_string(width) +
                "\" height=\"3\"/><source>1 1 1 1</source><placement>" + rows +
                "</placement><solution>0 1 1 2 3 0</solution>");
    PipelineReport report = run(PuzzleDocuments::withProgress(pzf));
    EXPECT_EQ(joinedLines(report.problems), "");
}

}  // namespace
