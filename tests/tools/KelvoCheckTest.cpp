// kelvo-check as a process: the samples pass, broken files (several solutions, a missing pair, a
// wrong solution, unreadable) fail with their verdicts, the JSON report, and the exit statuses.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ToolProcess.h"

namespace {

// Runs kelvo-check as a child process on files in a temporary directory and judges it by exit
// status, output lines and error text. Small puzzles come from the importer as text, are broken by
// one replacement each and written back under names of their own, so a verdict can be tied to one
// known change.
class KelvoCheckTest : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) const
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the tool opens the file.
        std::ofstream(directory.file(name), std::ios::binary) << text;
        return directory.file(name);
    }
    // A puzzle file imported from a game id, the second solution allowed.
    std::string imported(const std::string& gameId) const
    {
        // Each import overwrites the same import.xml, which is why the text is returned and not
        // the path.
        ToolRun run = runTool(KELVO_IMPORT, "--allow-ambiguous --game-id '" + gameId + "' -o '" + directory.file("import.xml") + "'",
                              directory);
        EXPECT_EQ(run.status, 0) << run.err;
        return readFile(directory.file("import.xml"));
    }
    // Changes the first match only, in a copy. Text that is not found fails the test, otherwise an
    // unbroken file would be checked as a broken one.
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    TempDirectory directory;
};

TEST_F(KelvoCheckTest, SamplesAreSoundAndUnique)
{
    std::string files;
    for (const char* id : {"KelvoB0701", "KelvoB1001", "KelvoB1501"})
        files += std::string(" '") + KELVO_PUZZLES + "/" + id + ".pzf.xml'";
    ToolRun run = runTool(KELVO_CHECK, files, directory);
    EXPECT_EQ(run.status, 0) << run.err;
    // Five lines for each of the three files; the asserts on single lines below index into them,
    // so a wrong count must stop the test here.
    ASSERT_EQ(run.out.size(), 15u);
    EXPECT_EQ(run.out[0], std::string(KELVO_PUZZLES) + "/KelvoB0701.pzf.xml: ok");
    EXPECT_EQ(run.out[1], "  solver: unique, the file's solution");
    EXPECT_EQ(run.out[2], "  pairs: 14 candidates, all listed");
    EXPECT_EQ(run.out[3], "  header: guid serialNumber builderVersion creationDate name difficulty");
    // Only the label is compared, since the estimate after it is not fixed by this test.
    EXPECT_EQ(run.out[4].substr(0, 14), "  difficulty: ");
    EXPECT_NE(run.out[4].find("; the header says 2 Very easy"), std::string::npos) << run.out[4];
}

TEST_F(KelvoCheckTest, BrokenFilesFailWithTheirVerdicts)
{
    // Islands 1 2 / 1 2 in the corners, joined by a path; the pair 0-2 stays empty.
    const std::string path = imported("3x3:1a2c1a2");
    // The replacements below rely on this exact list of triples, so a change in the importer's
    // order stops the test here.
    ASSERT_NE(path.find("<solution>0 1 1 0 2 0 1 3 1 2 3 1</solution>"), std::string::npos) << path;
    const std::string good = write("good.xml", path);
    const std::string missing = write("missing.xml", replaced(path, " 0 2 0 ", " "));
    // Pair 1-3 goes from 1 to 2, so island 1 has 1 + 2 = 3 ends for its number 2.
    const std::string wrong = write("wrong.xml", replaced(path, "1 3 1 2 3 1", "1 3 2 2 3 1"));
    // Four corners of 3 need a single and a double each, which can be laid in two ways round the
    // square.
    const std::string two = write("two.xml", imported("3x3:3a3c3a3"));
    ToolRun run = runTool(KELVO_CHECK, "'" + good + "' '" + missing + "' '" + wrong + "' '" + two + "' /nonexistent.xml", directory);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = run.out;
    // Matches whole lines at any position, so the order of the reports is not checked.
    auto has = [&lines](const std::string& line) {
        for (const std::string& text : lines)
            if (text == line)
                return true;
        return false;
    };
    EXPECT_TRUE(has(good + ": ok"));
    EXPECT_TRUE(has(missing + ": the solution list misses the candidate pairs 0 2"));
    EXPECT_TRUE(has("  pairs: 4 candidates, 1 missing: 0-2"));
    EXPECT_TRUE(has(wrong + ": the file's solution is wrong: island 1 has 3 bridge ends for its number 2"));
    EXPECT_TRUE(has("  solver: unique, not the file's solution"));
    EXPECT_TRUE(has(two + ": the puzzle has several solutions"));
    // Either solution may be the one in the file, so exactly one of the two top rows below has to
    // appear.
    EXPECT_TRUE(has("  solver: several solutions; besides the file's, one is:"));
    // The other way round the square: doubles where the file has single bridges.
    EXPECT_TRUE(has("    3-3") != has("    3=3"));
    EXPECT_TRUE(has("/nonexistent.xml: File not found /nonexistent.xml"));
}

TEST_F(KelvoCheckTest, JsonReportsEveryFile)
{
    const std::string good = std::string(KELVO_PUZZLES) + "/KelvoB0701.pzf.xml";
    const std::string cut = write("cut.xml", "<puzzle><header>");
    ToolRun run = runTool(KELVO_CHECK, "--json '" + good + "' '" + cut + "'", directory);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.out.size(), 1u);
    const std::string& json = run.out[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // it stops before the estimate, whose value stays open.
    EXPECT_EQ(json.rfind("{\"files\":[{\"file\":\"" + good + "\",\"ok\":true,\"problem\":null,\"opened\":true,\"verdict\":\"unique\","
                         "\"solutionValid\":true,\"solutionMatches\":true,\"otherSolution\":null,\"candidates\":14,\"missingPairs\":[],"
                         "\"header\":{\"present\":[\"guid\",\"serialNumber\",\"builderVersion\",\"creationDate\",\"name\",\"difficulty\"],"
                         "\"missing\":[],\"difficulty\":2},\"difficulty\":{\"estimate\":",
                         0),
              0u)
        << json;
    EXPECT_NE(json.find("{\"file\":\"" + cut + "\",\"ok\":false,\"problem\":\"ZTGenPuzzle::injectParams -> PZF file " + cut +
                        " load error. "),
              std::string::npos)
        << json;
    const std::string end = "\"opened\":false}],\"ok\":false}";
    // The min keeps the start from wrapping below zero when the output is shorter than the
    // expected end; the comparison then simply fails.
    EXPECT_EQ(json.substr(json.size() - std::min(json.size(), end.size())), end);
}

TEST_F(KelvoCheckTest, UsageErrors)
{
    // In turn: no arguments, no file, an unknown option, a limit below the smallest allowed, and
    // an option without its value.
    for (const char* arguments : {"", "--json", "--bogus file.xml", "--work-limit 0 file.xml", "--work-limit"}) {
        ToolRun run = runTool(KELVO_CHECK, arguments, directory);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err.rfind("usage: kelvo-check", 0), 0u) << arguments;
    }
    // A value that is no whole number is refused with the reason, after the usage.
    ToolRun run = runTool(KELVO_CHECK, "--work-limit 12q file.xml", directory);
    // Reading only the leading digits would accept 12q as 12, so the whole word has to be a
    // number.
    EXPECT_EQ(run.status, 2);
    const std::string why = "kelvo-check: --work-limit wants a whole number from 1 to 9223372036854775807, not \"12q\"\n";
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), why.size())), why) << run.err;
}

}  // namespace
