// The check of a puzzle file: the first problem of broken files (the core's reader, its puzzle
// check, wrong and incomplete solutions, several or no solutions, the header), and what it finds
// on a sound one.
#include <cctype>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "PuzzleCheck.h"

namespace {

// Islands 1 2 / 1 2 in the corners of a 3 x 3 board, joined by the path 0-1, 1-3, 3-2; the
// candidate 0-2 stays empty (two doubles 0-2 and 1-3 would leave two groups).
const std::string pathHeader =
    R"(<header><guid>KelStd0042-1</guid><serialNumber>0042</serialNumber>)"
    R"(<builderVersion>hand</builderVersion><creationDate>2026-12-24</creationDate><formatVersion major="1" minor="0"/>)"
    R"(<code family="Kel" variant="Std" model="bridges"/><properties><text name="name">Path</text>)"
    R"(<numeric name="difficulty" value="3"/></properties></header>)";
// The solution lists two islands and a bridge count at a time, with the empty candidate as 0 2 0.
// The ends add up to 1, 2, 1 and 2, as the source asks. The header is put in unchanged, so a test
// can take it out by searching for pathHeader, which must stay defined above this text.
const std::string pathPuzzle =
    R"(<?xml version="1.0"?><puzzle>)" + pathHeader + R"(<data><dimensions width="3" height="3"/>)"
    R"(<source>1 2 1 2</source><placement><row y="0">0 -1 1</row><row y="1">-1 -1 -1</row><row y="2">2 -1 3</row>)"
    R"(</placement><solution>0 1 1 0 2 0 1 3 1 2 3 1</solution></data></puzzle>)";

// Changes the first match only. A text that is not found fails the test, since the case would
// otherwise check the sound puzzle without notice.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Calling replace with npos would throw, so the text goes back unchanged after the failure is
    // noted.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(PuzzleCheckTest, SoundPuzzleIsUniqueAndComplete)
{
    CheckReport report = PuzzleCheck().checkText(pathPuzzle, "path.xml");
    EXPECT_TRUE(report.accepted()) << report.accepted().message();
    EXPECT_TRUE(report.opened);
    EXPECT_EQ(report.verdict, SolveResult::Verdict::unique);
    EXPECT_TRUE(report.solutionValid);
    EXPECT_TRUE(report.solutionMatches);
    // The four sides of the square, with the empty one counted.
    EXPECT_EQ(report.candidates, 4);
    EXPECT_TRUE(report.missingPairs.empty());
    EXPECT_EQ(report.headerPresent,
              (std::vector<std::string>{"guid", "serialNumber", "builderVersion", "creationDate", "name", "difficulty"}));
    EXPECT_EQ(report.headerDifficulty, 3);
    // The exact level is left open; it only has to be a real grade, as 0 is what a puzzle with
    // several solutions gets.
    EXPECT_GE(report.grade.difficulty, 1);
    EXPECT_LE(report.grade.difficulty, 7);
}

// A case is one replacement in the sound puzzle and what the check must then report.
struct Broken {
    const char* name;
    std::string from;
    std::string to;
    // The complete message, or empty where the file itself has no problem and only the verdict
    // stands against it.
    std::string problem;
    // This judges the puzzle, not the solution in the file: a wrong solution can go with unique.
    // It is none where the check ends before the solver has a verdict.
    SolveResult::Verdict verdict;
};

TEST(PuzzleCheckTest, BrokenFilesNameTheirFirstProblem)
{
    using Verdict = SolveResult::Verdict;
    // In "wrong count" the pair 1 3 gets 2 bridges, so island 1 has 1 + 2 = 3 ends for its 2.
    // Island 3 is then wrong as well, but only the first is named. In "two groups" each number
    // fits (0-2 once, 1-3 twice), yet the two pairs are not joined. "pair twice" adds 1 0 to a
    // list that has 0 1, so the order within a pair makes no difference.
    const Broken cases[] = {
        {"no header", pathHeader, "", "Puzzle PZF XML parse failed: generic/format/ZTGenFormatPuzzle::fromXML: header empty",
         Verdict::none},
        {"no format version", R"(<formatVersion major="1" minor="0"/>)", "",
         "Puzzle PZF XML parse failed: generic/format/ZTGenFormatVersion::fromXML: major empty", Verdict::none},
        {"no solution element", "<solution>0 1 1 0 2 0 1 3 1 2 3 1</solution>", "",
         "Puzzle PZF XML parse failed: kelvo/ZTKelFormatData::fromXML: solution empty", Verdict::none},
        {"pair twice", "2 3 1</solution>", "2 3 1 1 0 1</solution>", "Puzzle data rejected: the solution lists the pair 1 0 twice",
         Verdict::none},
        {"short row", R"(<row y="2">2 -1 3</row>)", R"(<row y="2">2 -1</row>)",
         "Puzzle data rejected: placement row 2 holds 2 cells for a width of 3", Verdict::none},
        {"island 9", "<source>1 2 1 2</source>", "<source>1 2 1 9</source>", "island 3 shows 9, outside 1 to 8", Verdict::none},
        {"wrong count", "1 3 1 2 3 1", "1 3 2 2 3 1", "the file's solution is wrong: island 1 has 3 bridge ends for its number 2",
         Verdict::unique},
        {"two groups", "0 1 1 0 2 0 1 3 1 2 3 1", "0 1 0 0 2 1 1 3 2 2 3 0",
         "the file's solution is wrong: the bridges leave the islands in 2 groups", Verdict::unique},
        {"missing pair", "0 1 1 0 2 0 1 3 1", "0 1 1 1 3 1", "the solution list misses the candidate pairs 0 2", Verdict::unique},
        {"no serial number", "<serialNumber>0042</serialNumber>", "",
         "the header has no serialNumber, so no progress on the puzzle is ever saved", Verdict::unique},
        {"long serial number", "<serialNumber>0042</serialNumber>", "<serialNumber>" + std::string(101, '7') + "</serialNumber>",
         "the family, variant or serialNumber is longer than 100 characters, so the puzzle has no id and no data directory",
         Verdict::unique},
        // A square of 3s takes 1 and 2 bridges around in either of two ways.
        {"two solutions", "<source>1 2 1 2</source>", "<source>3 3 3 3</source>", "", Verdict::several},
    };
    for (const Broken& test : cases) {
        std::string text = replaced(pathPuzzle, test.from, test.to);
        // This case needs a second change. With sides of 1, 2, 2 and 1 each 3 is met; with the old
        // solution the check would report wrong bridge counts and not get as far as an empty
        // problem.
        if (std::string(test.name) == "two solutions")
            text = replaced(text, "0 1 1 0 2 0 1 3 1 2 3 1", "0 1 1 0 2 2 1 3 2 2 3 1");
        CheckReport report = PuzzleCheck().checkText(text, "broken.xml");
        EXPECT_EQ(report.sound.message(), test.problem) << test.name;
        // This holds for the last case too, where the file is sound but the puzzle has several
        // solutions.
        EXPECT_FALSE(report.accepted()) << test.name;
        EXPECT_EQ(report.verdict, test.verdict) << test.name;
        // The messages that begin with "Puzzle " come from the core refusing the file. The others
        // are found after it has opened, such as an island that shows 9.
        EXPECT_EQ(report.opened, report.sound.message().rfind("Puzzle ", 0) != 0) << test.name;
    }
}

TEST(PuzzleCheckTest, SeveralSolutionsShowAnotherOne)
{
    // Both changes are needed: the new numbers, and a solution that fits them.
    std::string text = replaced(replaced(pathPuzzle, "<source>1 2 1 2</source>", "<source>3 3 3 3</source>"),
                                "0 1 1 0 2 0 1 3 1 2 3 1", "0 1 1 0 2 2 1 3 2 2 3 1");
    CheckReport report = PuzzleCheck().checkText(text, "square.xml");
    EXPECT_EQ(report.accepted().message(), "the puzzle has several solutions");
    // The file's solution is right in itself; it is just not the only one.
    EXPECT_TRUE(report.solutionValid);
    // The file has single bridges across and double ones down, so the other solution is the
    // reverse: = is a double bridge and | a single one. Each corner again has 2 + 1 = 3.
    EXPECT_EQ(report.otherSolution, "3=3\n|.|\n3=3\n");
    EXPECT_EQ(report.grade.difficulty, 0);
}

TEST(PuzzleCheckTest, UnreadableAndHostileFiles)
{
    CheckReport broken = PuzzleCheck().checkText("<puzzle><header>", "cut.xml");
    // Only the start is compared, up to where the details of the error follow.
    EXPECT_EQ(broken.sound.message().rfind("ZTGenPuzzle::injectParams -> PZF file cut.xml load error. ", 0), 0u) << broken.sound.message();
    EXPECT_FALSE(broken.opened);
    EXPECT_EQ(PuzzleCheck().checkFile("/nonexistent/pzf.xml").sound.message(), "File not found /nonexistent/pzf.xml");
    // Sizes that the rows do not hold are refused by the core before anything is allocated for them.
    CheckReport huge = PuzzleCheck().checkText(replaced(pathPuzzle, R"(width="3" height="3")", R"(width="2000000000" height="2000000000")"),
                                               "huge.xml");
    // The three rows are held against the stated height, and the width is not reached. 2000000000
    // still fits in an int of 32 bits, so the number itself can be read.
    EXPECT_EQ(huge.sound.message(), "Puzzle data rejected: the placement holds 3 rows for a height of 2000000000");
}

TEST(PuzzleCheckTest, WorkLimitGivesAVerdictOfItsOwn)
{
    // Three steps of work are too few even for this small board.
    CheckReport report = PuzzleCheck(3).checkText(pathPuzzle, "path.xml");
    // Stopping is not a problem of the file, so it stays sound, but it is not accepted while
    // uniqueness is unknown.
    EXPECT_TRUE(report.sound);
    EXPECT_EQ(report.verdict, SolveResult::Verdict::stopped);
    EXPECT_EQ(report.accepted().message(), "the solver stopped at its work limit before it knew whether the solution is unique");
}

// Most of the texts are broken in some way, and a refusal is a fine result. What counts is that
// each check returns, keeps to its work limit and grades what it accepts.
TEST(PuzzleCheckTest, MutatedNumbersNeverBreakTheCheck)
{
    // Fixed seed: three digits of the data at a time replaced by small, extreme or no numbers.
    std::mt19937 random(15);
    // Negative numbers, both ends of the 32-bit range, one number beyond it and a letter.
    const std::string numbers[] = {"-1", "0", "1", "2", "3", "4", "9", "-2147483648", "2147483647", "99999999999", "x"};
    for (int round = 0; round < 1500; ++round) {
        std::string text = pathPuzzle;
        for (int change = 0; change < 3; ++change) {
            // The list is made again for each change, because a replacement can be longer than one
            // character and moves what follows. It starts at the dimensions, so the header and the
            // format version stay whole.
            std::vector<size_t> digits;
            for (size_t at = text.find("<dimensions"); at < text.size(); ++at)
                if (std::isdigit(static_cast<unsigned char>(text[at])))
                    digits.push_back(at);
            // The list cannot be empty, since three changes remove at most three of the many
            // digits. The generator's sequence is fixed by the standard but the distribution's is
            // not, so another standard library may try other texts.
            size_t at = digits[std::uniform_int_distribution<size_t>(0, digits.size() - 1)(random)];
            // A single digit is replaced, so a later change can also hit a number put in by an
            // earlier one and make it longer still.
            text.replace(at, 1, numbers[std::uniform_int_distribution<size_t>(0, std::size(numbers) - 1)(random)]);
        }
        CheckReport report = PuzzleCheck(100000).checkText(text, "mutated.xml");
        // The limit holds to within one step of a board this small.
        EXPECT_LE(report.work, 100000 + 100) << text;
        // The grading ladder solves by deduction what the search found to be unique.
        if (report.accepted()) {
            EXPECT_GE(report.grade.difficulty, 1) << text;
        }
    }
}

}  // namespace
