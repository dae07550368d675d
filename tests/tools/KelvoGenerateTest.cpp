// kelvo-generate as a process: a graded volume (its files, its order, names and serial numbers,
// every puzzle passing kelvo-check at the level its header gives), puzzles of many sizes and every
// grade proved unique, the same puzzles again from the same options and on more threads, and the
// usage errors.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ToolProcess.h"

namespace {

// The fixture is built anew for each test, so each test has a directory of its own. Runs within
// one test share it: runTool writes the same input, output and errors files every time, and a
// ToolRun keeps copies, so earlier results can still be compared after later runs.
class KelvoGenerateTest : public testing::Test {
protected:
    // The arguments reach the shell as they stand, so a caller must put quotes around paths.
    ToolRun generate(const std::string& arguments) const { return runTool(KELVO_GENERATE, arguments, directory); }
    TempDirectory directory;
};

// The steps build on one volume: it is made and checked, then compared with a second one, and only
// then damaged. Moving the damage earlier would spoil the comparison.
TEST_F(KelvoGenerateTest, VolumeHoldsCheckedPuzzlesInItsOrder)
{
    const std::string volume = directory.file("volume");
    ToolRun run = generate("--volume '" + volume + "' --count 4 --size 7x6 --difficulty 3 --seed 5");
    // An assertion, since the rest of the test reads files that this run must have written.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> order = linesOf(readFile(volume + "/order.txt"));
    // The names follow from the options: size, difficulty 3, seed 5, then a number from 001. This
    // must be an assertion too, because order[2] is used below.
    ASSERT_EQ(order, (std::vector<std::string>{"KelvoB7x6-3-5-001", "KelvoB7x6-3-5-002", "KelvoB7x6-3-5-003", "KelvoB7x6-3-5-004"}));
    std::string files;
    for (size_t k = 0; k < order.size(); ++k) {
        const std::string xml = readFile(volume + "/" + order[k] + ".pzf.xml");
        // The "00" in front gives three digits only while the count stays below 10: k = 0 looks
        // for 7x6-3-5-001. The name on the next line carries the same number without zeros.
        EXPECT_NE(xml.find("<serialNumber>7x6-3-5-00" + std::to_string(k + 1) + "</serialNumber>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<text name=\"name\">Easy 7x6 " + std::to_string(k + 1) + "</text>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<dimensions width=\"7\" height=\"6\"/>"), std::string::npos) << xml;
        // The leading space parts the paths from each other and from --json, which this text
        // follows directly.
        files += " '" + volume + "/" + order[k] + ".pzf.xml'";
    }
    // One run checks all four files, and its whole report comes as a single line of output.
    ToolRun checked = runTool(KELVO_CHECK, "--json" + files, directory);
    EXPECT_EQ(checked.status, 0);
    ASSERT_EQ(checked.out.size(), 1u);
    // Every puzzle is graded by the check at the level its header says.
    for (size_t at = 0; (at = checked.out[0].find("\"header\":{", at + 1)) != std::string::npos;) {
        // Both searches start at this puzzle's header, so the two levels belong to the same
        // puzzle. 13 and 11 are the lengths of the keys with their quotes and colon, and one
        // character is enough because levels have one digit.
        std::string header = checked.out[0].substr(checked.out[0].find("\"difficulty\":", at) + 13, 1);
        std::string estimate = checked.out[0].substr(checked.out[0].find("\"estimate\":", at) + 11, 1);
        EXPECT_EQ(header, estimate);
    }
    EXPECT_EQ(run.err, "");

    // Another folder with the same options: the files must match byte for byte, so nothing in them
    // may depend on the folder or the time of the run.
    ToolRun again = generate("--volume '" + directory.file("again") + "' --count 4 --size 7x6 --difficulty 3 --seed 5");
    ASSERT_EQ(again.status, 0) << again.err;
    for (const std::string& id : order)
        EXPECT_EQ(readFile(directory.file("again") + "/" + id + ".pzf.xml"), readFile(volume + "/" + id + ".pzf.xml")) << id;

    // A run that cannot finish (here a folder stands where its third puzzle goes) leaves no order.
    std::filesystem::remove(volume + "/" + order[2] + ".pzf.xml");
    // The file has to be removed first, or the folder could not take its name. A folder cannot be
    // opened for writing, so the run fails at puzzle 003, after two that can be written.
    std::filesystem::create_directory(volume + "/" + order[2] + ".pzf.xml");
    ToolRun failed = generate("--volume '" + volume + "' --count 4 --size 7x6 --difficulty 3 --seed 5");
    // Status 1 is for a run that fails at its work; wrong options give 2, as the usage test below
    // expects.
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("kelvo-generate: cannot write " + volume + "/" + order[2] + ".pzf.xml"), std::string::npos) << failed.err;
    // The first run left an order.txt here, so this shows that the failed run also gets rid of an
    // old one.
    EXPECT_FALSE(std::filesystem::exists(volume + "/order.txt"));
}

// The grade of every puzzle in kelvo-check's report, in file order.
std::vector<int> checkedGrades(const std::string& json)
{
    std::vector<int> grades;
    // Each search starts one past the last hit, which moves the loop on until nothing is found.
    // The number starts 11 characters after the key's opening quote, and atoi stops at the first
    // character that is no digit.
    for (size_t at = 0; (at = json.find("\"estimate\":", at + 1)) != std::string::npos;)
        grades.push_back(std::atoi(json.c_str() + at + 11));
    return grades;
}

// Each row of the table makes a volume of two puzzles, which kelvo-check then solves and grades.
// An assertion that fails ends the test, so later rows are not tried.
TEST_F(KelvoGenerateTest, PuzzlesOfEverySizeAndGradeAreProvedUnique)
{
    // A row's extra options start with a space, because they are put straight after the difficulty
    // number.
    struct Asked {
        const char* size;
        int difficulty;  // 0 for any
        const char* more;
    };
    // Guessing needs room to matter (see the usage): grade 7 from 15 x 15; grade 6 takes seconds
    // to minutes a puzzle wherever it is reached, and this seed is one of the quicker ones.
    const Asked table[] = {
        {"3x3", 0, ""}, {"4x6", 0, ""}, {"7x7", 1, ""}, {"7x7", 2, ""}, {"7x7", 3, ""}, {"7x7", 4, ""},
        {"10x10", 5, ""}, {"12x8", 3, " --symmetric 1"}, {"9x14", 4, " --doubles 80 --longest 3 --density 30"},
        {"15x15", 6, ""}, {"15x15", 7, ""}, {"40x25", 0, ""}, {"100x100", 0, ""},
        // Boards larger than a window, settled in windows first: the trials' grades, the mirror,
        // and long bridges.
        {"70x30", 4, ""}, {"60x44", 5, " --symmetric 1"}, {"90x45", 5, " --longest 20"},
    };
    for (const Asked& asked : table) {
        // The folder is named by size and difficulty, such as v7x7-1, without the extra options.
        // Two rows that differ only in those would share a folder.
        const std::string volume = directory.file(std::string("v") + asked.size + "-" + std::to_string(asked.difficulty));
        const std::string arguments = "--volume '" + volume + "' --count 2 --size " + asked.size + " --difficulty " +
                                      std::to_string(asked.difficulty) + asked.more + " --seed 1";
        ToolRun run = generate(arguments);
        ASSERT_EQ(run.status, 0) << arguments << "\n" << run.err;
        std::string files;
        // The paths come from order.txt, so a puzzle missing from it shows up as a wrong number of
        // grades below.
        for (const std::string& id : linesOf(readFile(volume + "/order.txt")))
            files += " '" + volume + "/" + id + ".pzf.xml'";
        // The check opens each file with the core's readers and board, and proves it unique.
        ToolRun checked = runTool(KELVO_CHECK, "--json" + files, directory);
        // The message tests for empty output itself, since the number of lines is asserted only
        // afterwards.
        EXPECT_EQ(checked.status, 0) << arguments << "\n" << (checked.out.empty() ? "" : checked.out[0]);
        ASSERT_EQ(checked.out.size(), 1u) << arguments;
        const std::vector<int> grades = checkedGrades(checked.out[0]);
        // Without this, a report with no grades would skip the loop and pass.
        ASSERT_EQ(grades.size(), 2u) << arguments;
        for (int grade : grades) {
            // Where any grade will do, only the comparison with the header remains: for a grade of
            // 4 the report must also hold "difficulty":4.
            if (asked.difficulty) {
                EXPECT_EQ(grade, asked.difficulty) << arguments;
            }
            EXPECT_NE(checked.out[0].find("\"difficulty\":" + std::to_string(grade)), std::string::npos) << arguments;
        }
    }
}

// First one puzzle on standard output with its moves, then a volume made by one thread and by
// four.
TEST_F(KelvoGenerateTest, SameOptionsSamePuzzlesOnAnyNumberOfThreads)
{
    // Both runs get the same moves path, so the second writes over the first one's file.
    const std::string one = "--size 11x9 --difficulty 4 --seed 77 --moves '" + directory.file("moves") + "'";
    ToolRun first = generate(one);
    ASSERT_EQ(first.status, 0) << first.err;
    // This must be read before the second run replaces the file.
    const std::string moves = readFile(directory.file("moves"));
    ToolRun second = generate(one);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(readFile(directory.file("moves")), moves);
    // readFile gives an empty text for a file that is not there, so without this two missing files
    // would count as equal.
    EXPECT_FALSE(moves.empty());
    // Another seed must change the puzzle, or the equal outputs above would prove nothing about
    // the seed.
    EXPECT_NE(generate("--size 11x9 --difficulty 4 --seed 78").out, first.out);

    // Nine puzzles cannot be shared evenly by four threads, so the threads do unequal work while
    // the order must stay the same.
    const std::string volume = " --count 9 --size 13x11 --difficulty 5 --seed 3";
    ASSERT_EQ(generate("--volume '" + directory.file("one") + "' --jobs 1" + volume).status, 0);
    ASSERT_EQ(generate("--volume '" + directory.file("four") + "' --jobs 4" + volume).status, 0);
    const std::string order = readFile(directory.file("one") + "/order.txt");
    // The whole order file is compared first; its ids then name the files to compare in both
    // folders.
    EXPECT_EQ(readFile(directory.file("four") + "/order.txt"), order);
    for (const std::string& id : linesOf(order))
        EXPECT_EQ(readFile(directory.file("four") + "/" + id + ".pzf.xml"), readFile(directory.file("one") + "/" + id + ".pzf.xml")) << id;
}

// Wrong options end with status 2 and the usage text, while a folder that cannot be made ends with
// 1 and only its reason.
TEST_F(KelvoGenerateTest, UsageErrorsAndUnwritableFolders)
{
    const std::string volume = " --volume '" + directory.file("v") + "'";
    // The message is the reason alone, without the tool's name in front or the line end.
    struct Bad {
        std::string arguments;
        const char* message;
    };
    // Most rows break one rule and keep the rest valid. Many stand just outside a range, such as 0
    // for 1 to 9999, 8 for 0 to 7 or 101 for 3 to 100. The seed of twenty nines does not fit in 64
    // bits and must still be quoted back as typed.
    const Bad cases[] = {
        {volume + " --count 0 --size 7x7", "--count wants a whole number from 1 to 9999, not \"0\""},
        {volume + " --count -3 --size 7x7", "--count wants a whole number from 1 to 9999, not \"-3\""},
        {volume + " --count 2 --size 7x7 --difficulty 8", "--difficulty wants a whole number from 0 to 7, not \"8\""},
        {volume + " --count 2 --size 2x7", "--size wants a size WxH, each side a whole number from 3 to 100, not \"2x7\""},
        {volume + " --count 2 --size 0x5", "--size wants a size WxH, each side a whole number from 3 to 100, not \"0x5\""},
        {volume + " --count 2 --size 7by7",
         "--size wants a size WxH, each side a whole number from 3 to 100, not \"7by7\""},
        {volume + " --count 2 --size 7x", "--size wants a size WxH, each side a whole number from 3 to 100, not \"7x\""},
        {volume + " --count 2 --size 7x7 --out x.xml", "--out is for one puzzle, --volume for a volume"},
        {volume + " --count 2 --size 7x7 --jobs 0", "--jobs wants a whole number from 1 to 64, not \"0\""},
        {"--count 2 --size 7x7", "a volume needs --volume, --count and --size"},
        {volume + " --count 2", "a volume needs --volume, --count and --size"},
        {volume + " --count 2 --size 7x7 --seed x", "--seed wants a whole number from 0 to 4294967295, not \"x\""},
        {"--seed 12abc", "--seed wants a whole number from 0 to 4294967295, not \"12abc\""},
        {"--seed 99999999999999999999", "--seed wants a whole number from 0 to 4294967295, not \"99999999999999999999\""},
        {"--width 7.5", "--width wants a whole number from 3 to 100, not \"7.5\""},
        {"--width 7q", "--width wants a whole number from 3 to 100, not \"7q\""},
        {"--height 101", "--height wants a whole number from 3 to 100, not \"101\""},
        {"--density 2", "--density wants a whole number from 5 to 40, not \"2\""},
        {"--doubles 101", "--doubles wants a whole number from 0 to 100, not \"101\""},
        {"--longest 1", "--longest wants a whole number from 2 to 100, not \"1\""},
        {"--symmetric yes", "--symmetric wants a whole number from 0 to 1, not \"yes\""},
        {"--unique 0", "unknown option --unique"},
        {"--seed", "--seed wants a value"},
    };
    // Numbers are read whole: what atoi would have taken as 0 or a negative count is refused. The
    // usage comes first, then the reason.
    for (const Bad& bad : cases) {
        ToolRun run = generate(bad.arguments);
        EXPECT_EQ(run.status, 2) << bad.arguments;
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the usage.
        EXPECT_EQ(run.err.rfind("usage: kelvo-generate", 0), 0u) << bad.arguments;
        // The line ends on both sides make the reason a complete line of its own, with the usage
        // before it.
        EXPECT_NE(run.err.find(std::string("\nkelvo-generate: ") + bad.message + "\n"), std::string::npos)
            << bad.arguments << "\n" << run.err;
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // tool starts. A plain file at that path keeps the folder from being made.
    std::ofstream(directory.file("file")) << "not a folder";
    ToolRun run = generate("--volume '" + directory.file("file") + "' --count 1 --size 7x7");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("kelvo-generate: cannot make the volume folder", 0), 0u) << run.err;
}

}  // namespace
