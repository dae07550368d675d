// kelvo-console as a process: the sample puzzles played to solved and reloaded, the board text,
// the exact files it writes, the clock commands, malformed input, bad puzzle files and options.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ToolProcess.h"
#include "engine/platform/FileUtils.h"

namespace {

// Eight islands in a ring with a middle bar (islands 3-4) crossing the candidate 1-6.
const char* const ringPuzzle = R"(<?xml version="1.0"?><puzzle><header><serialNumber>0042</serialNumber>
  <formatVersion major="1" minor="0"/><code family="Kel" variant="Std" model="M"/></header>
  <data><dimensions width="5" height="5"/><source>2 2 2 4 4 2 2 2</source>
  <placement><row y="0">0 -1 1 -1 2</row><row y="1">-1 -1 -1 -1 -1</row><row y="2">3 -1 -1 -1 4</row>
  <row y="3">-1 -1 -1 -1 -1</row><row y="4">5 -1 6 -1 7</row></placement>
  <solution>0 1 1 1 2 1 0 3 1 2 4 1 3 4 2 1 6 0 3 5 1 4 7 1 5 6 1 6 7 1</solution></data></puzzle>)";

// Plays puzzles through kelvo-console as a child process: commands go in as text, and answers come
// back as lines to compare. A puzzle file has to be installed in its data directory before a
// session can open it. Sessions share nothing but the files there, so a second session on the same
// id shows what the first one saved. Each test has a temporary directory of its own.
class KelvoConsoleTest : public testing::Test {
protected:
    // The puzzle's data directory under the writable directory, as the core computes it.
    std::string dataDir(const std::string& id, const std::string& family = "Kelvo") const
    {
        return puzzleDataDir(directory.path(), id, family);
    }
    void install(const std::string& id, const std::string& pzf, const std::string& family = "Kelvo") const
    {
        // A failed assert leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_TRUE(engine::FileUtils::shared().createDirectories(dataDir(id, family)));
        // Installing an id again replaces the puzzle file alone; a save or queue already in the
        // directory stays.
        ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomically(dataDir(id, family) + "/pzf.xml", pzf));
    }
    ToolRun run(const std::string& arguments, const std::string& input) const
    {
        ToolRun session = runTool(KELVO_CONSOLE, arguments, directory, input);
        // Checked for every session. The log's own warnings begin with W/ and do not contain this
        // word, so tests that expect such a line still pass.
        EXPECT_EQ(session.err.find("WARNING"), std::string::npos) << session.err;
        return session;
    }
    ToolRun play(const std::string& id, const std::string& input, const std::string& options = "") const
    {
        // The options go before the id, which comes last on the command line.
        return run("--writable '" + directory.path() + "' " + options + " " + id, input);
    }

    TempDirectory directory;
};

TEST_F(KelvoConsoleTest, SamplePuzzlesPlayToSolvedAndReopenSolved)
{
    for (const char* id : {"KelvoB0701", "KelvoB1001", "KelvoB1501"}) {
        install(id, readFile(std::string(KELVO_PUZZLES) + "/" + id + ".pzf.xml"));
        std::vector<std::string> moves = linesOf(readFile(std::string(KELVO_PUZZLES) + "/" + id + ".moves"));
        // The last move is sent apart from the others, so there must be one before it, and back()
        // needs a list that is not empty.
        ASSERT_GE(moves.size(), 2u) << id;
        std::string input = "state\n";
        for (size_t k = 0; k + 1 < moves.size(); ++k)
            input += moves[k] + "\n";
        // State is asked just before and just after the last move, to show that this move is the
        // one that solves the puzzle.
        input += "state\n" + moves.back() + "\nstate\nclose\n";
        // A fixed clock, so that no second can tick between the opening and the solving move.
        ToolRun session = play(id, input, "--time 1000");
        EXPECT_EQ(session.status, 0) << id;
        // With n moves there are n answers, three states and one for close: n + 4. The state
        // before the last move is at index n, the one after it at n + 2.
        ASSERT_EQ(session.out.size(), moves.size() + 4) << id;
        EXPECT_EQ(session.out[0].substr(0, 40), "solved=0 filled=0 cleared=1 errors=0 und") << id;
        for (size_t k = 1; k < moves.size(); ++k)
            EXPECT_EQ(session.out[k], "ok") << id << ", " << moves[k - 1];
        EXPECT_EQ(session.out[moves.size()].substr(0, 9), "solved=0 ") << id;
        // The undo count is 0 in spite of all the moves: once solved, there is nothing left to
        // take back.
        EXPECT_EQ(session.out[moves.size() + 2].substr(0, 60),
                  "solved=1 filled=1 cleared=0 errors=0 undo=0 redo=0 time=0 is")
            << id;
        EXPECT_EQ(session.err, "") << id;
        EXPECT_NE(readFile(dataDir(id) + "/save.xml").find("<flags solved=\"true\" />"), std::string::npos) << id;

        // This session runs without a fixed clock, so the comparison ends before the undo, redo
        // and time fields.
        ToolRun again = play(id, "state\n");
        ASSERT_EQ(again.out.size(), 1u) << id;
        EXPECT_EQ(again.out[0].substr(0, 36), "solved=1 filled=1 cleared=0 errors=0") << id;
        // A solved puzzle's save is read with an empty solution, which is logged, yet the board
        // opens solved. The whole error text is compared, so any further log line fails the test.
        EXPECT_EQ(again.err, "W/Kelvo: Puzzle Save XML parse failed: kelvo/ZTKelFormatSave::fromXML: solution empty\n") << id;
    }
}

TEST_F(KelvoConsoleTest, PrintDrawsIslandsWaterAndBridges)
{
    install("KelStd0042", ringPuzzle);
    ToolRun session = play("KelStd0042", "print\njoin 3 4 2\njoin 0 1 1\njoin 0 3 1\njoin 3 5 2\njoin 2 4 1\nprint\n");
    // Five rows, five answers, five rows. Digits are the islands' numbers, not their indexes:
    // islands 3 and 4 both show 4. A single bridge is drawn - or |, a double = or a quotation
    // mark, as under island 3 for the double 3-5.
    EXPECT_EQ(session.out, (std::vector<std::string>{"2.2.2", ".....", "4...4", ".....", "2.2.2", "ok", "ok", "ok", "ok",
                                                     "ok", "2-2.2", "|...|", "4===4", "\"....", "2.2.2"}));
}

// Twelve columns by eight rows, 25 islands, long bridges, triples given larger island first, and
// unjoined candidates that cross solution bridges (22-20 crosses 14-11 at row 5, column 10).
const char* const widePuzzle = R"(<?xml version="1.0"?><puzzle><header><serialNumber>0812</serialNumber>
  <formatVersion major="1" minor="0"/><code family="Kelvo" variant="A" model="bridges"/></header>
  <data><dimensions width="12" height="8"/><source>5 5 6 6 2 4 2 4 3 3 1 3 3 2 3 2 4 3 2 2 3 3 4 2 3</source>
  <placement><row y="0">-1 -1 6 -1 7 -1 8 -1 -1 -1 -1 15</row><row y="1">13 -1 -1 -1 -1 -1 -1 5 -1 -1 11 -1</row>
  <row y="2">-1 -1 -1 -1 -1 -1 -1 -1 -1 23 -1 18</row><row y="3">-1 -1 4 -1 -1 -1 10 -1 -1 -1 -1 -1</row>
  <row y="4">-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1</row><row y="5">2 -1 0 -1 1 -1 -1 3 -1 22 -1 20</row>
  <row y="6">-1 -1 -1 19 -1 -1 -1 -1 16 -1 14 -1</row><row y="7">17 -1 9 -1 -1 -1 -1 12 -1 24 -1 21</row></placement>
  <solution>21 20 2 22 20 0 2 17 2 13 5 0 12 9 1 1 7 2 6 7 1 3 12 0 22 3 2 3 5 2 20 18 1 9 0 1 0 2 2 8 10 1 24 21 1
  16 19 2 15 18 1 18 23 0 22 23 2 17 9 1 14 11 1 16 14 2 6 4 1 13 2 2 10 4 0 1 3 2 8 15 1 4 0 1 12 24 2 8 7 1
  5 11 2 22 24 0 1 0 1</solution></data></puzzle>)";

TEST_F(KelvoConsoleTest, WidePuzzlePlaysToSolvedWithItsRowsAndColumnsInPlace)
{
    install("KelvoA0812", widePuzzle);
    std::string solution = widePuzzle;
    // The 10 is the length of the opening tag, so the text begins at the first triple.
    solution = solution.substr(solution.find("<solution>") + 10);
    solution = solution.substr(0, solution.find("</solution>"));
    std::istringstream triples(solution);
    std::string moves;
    // Answers to the checks of a crossing candidate, then one "ok" per move.
    std::vector<std::string> expected = {"1", "ok", "0", "1"};
    // Reads across the line breaks in the list, as the stream skips any white space between
    // numbers.
    for (int a, b, count; triples >> a >> b >> count;) {
        // A candidate with 0 bridges needs no move, and so no answer is expected for it either.
        if (count == 0)
            continue;
        moves += "join " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(count) + "\n";
        expected.push_back("ok");
    }
    // One text for each board row from the top, 12 characters wide. In the second, island 13
    // stands at column 0 with its number 2, and the double bridge 5-11 fills columns 8 and 9
    // between the islands' 4 and 3.
    const std::vector<std::string> solved = {"..2-4-3----2", "2.|.\".|4==3|", "\".|.\".|\".2|2", "\".2.\".1\".\"||",
                                             "\".|.\"..\".\"||", "6=5-5==6=4|3", "\".|2====4=3\"", "3-3----3=3-3"};
    expected.push_back("solved=1 filled=1 cleared=0 errors=0 undo=0 redo=0 time=0 islands=25 bridges=33");
    expected.insert(expected.end(), solved.begin(), solved.end());
    // All 25 islands are in the group of island 24: the solved board is one connected whole.
    expected.push_back("[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24]");
    expected.push_back("ok");

    // Bridge indexes follow the file's list from 0: bridge 1 is 22-20 and bridge 20 is 14-11.
    // Joining 14-11 turns the answer for bridge 1 from 1 to 0, while bridge 20, already joined,
    // still answers 1. The move list joins 14-11 once more with the same count and gets its ok
    // like the others.
    ToolRun session = play("KelvoA0812", "can 1\njoin 14 11 1\ncan 1\ncan 20\n" + moves + "state\nprint\ngroup 24\nclose\n",
                           "--time 1000");
    EXPECT_EQ(session.out, expected);
    EXPECT_EQ(session.err, "");

    ToolRun again = play("KelvoA0812", "print\nbridges\n");
    // Eight board rows, then one line for each of the 33 candidates.
    ASSERT_EQ(again.out.size(), 8u + 33);
    EXPECT_EQ(std::vector<std::string>(again.out.begin(), again.out.begin() + 8), solved);
    // The fields are the bridge index, its two islands, the bridges laid and the bridges in the
    // solution. The file has this pair as 21 20, and it comes out with the smaller island first.
    EXPECT_EQ(again.out[8], "0 20 21 2 2");
    EXPECT_EQ(again.out[9], "1 20 22 0 0");
}

TEST_F(KelvoConsoleTest, BridgeQueriesAnswerFromTheBoard)
{
    install("KelStd0042", ringPuzzle);
    ToolRun session = play("KelStd0042", "can 5\nset 4 1\ncan 5\ngroup 3\nbridges\n");
    // Four answers and ten bridge lines, so bridge k is at index 4 + k.
    ASSERT_EQ(session.out.size(), 14u);
    EXPECT_EQ(session.out[0], "1");
    // One bridge on the middle bar is enough to block the candidate 1-6 that crosses it.
    EXPECT_EQ(session.out[2], "0");
    EXPECT_EQ(session.out[3], "[3,4]");
    EXPECT_EQ(session.out[4], "0 0 1 0 1");
    // One bridge laid where the solution has 2: the fourth field is the board, the fifth the
    // solution.
    EXPECT_EQ(session.out[8], "4 3 4 1 2");
    EXPECT_EQ(session.out[9], "5 1 6 0 0");
}

TEST_F(KelvoConsoleTest, WritesTheSaveAndTheQueueAndReadsThemBack)
{
    install("KelStd0042", ringPuzzle);
    // Three answers for five commands: quit prints none, and the close after it is not run.
    ToolRun session = play("KelStd0042", "join 0 1 1\ntime 1010\nclose\nquit\nclose\n", "--time 1000");
    EXPECT_EQ(session.out, (std::vector<std::string>{"ok", "ok", "ok"}));
    // The clock stood at 1000 on opening and at 1010 on closing, so the total is 10 and both
    // stamps read 16 minutes 50 seconds after the epoch. Only the joined pair is in the solution.
    // The comparison is exact, tabs and line breaks included.
    EXPECT_EQ(readFile(dataDir("KelStd0042") + "/save.xml"),
              "<?xml version=\"1.0\"?>\n"
              "<ssavn:save xmlns:ssavn=\"www.zentoria.com/xsd/puzzle/save\">\n"
              "\t<header>\n"
              "\t\t<time firstSave=\"1970-01-01T00:16:50Z\" lastSave=\"1970-01-01T00:16:50Z\" total=\"10\" />\n"
              "\t\t<flags solved=\"false\" />\n"
              "\t\t<code familyRef=\"Kel\" variantRef=\"Std\" memberRef=\"\" serial=\"0042\" />\n"
              "\t</header>\n"
              "\t<data>\n"
              "\t\t<solution>0 1 1</solution>\n"
              "\t</data>\n"
              "</ssavn:save>\n");
    // The one move, on bridge 0 from 0 to 1, is recorded as a step, and position 1 says that it
    // has been taken.
    EXPECT_EQ(readFile(dataDir("KelStd0042") + "/queue.xml"),
              "<?xml version=\"1.0\"?>\n"
              "<history position=\"1\">\n"
              "\t<node dataType=\"default\" cellIndex=\"0\" fromValue=\"0\" toValue=\"1\" class=\"CellHistoryNode\" />\n"
              "</history>\n");

    // The clock now starts at 2000, but the play time goes on from the saved 10: the 990 seconds
    // between the sessions do not count. The undo works on the step read from the queue.
    ToolRun again = play("KelStd0042", "state\nundo\nbridges\nstate\n", "--time 2000");
    ASSERT_GE(again.out.size(), 3u);
    EXPECT_EQ(again.out[0], "solved=0 filled=0 cleared=0 errors=0 undo=1 redo=0 time=10 islands=8 bridges=10");
    EXPECT_EQ(again.out[1], "ok");
    EXPECT_EQ(again.out[2], "0 0 1 0 1");
    // Taking the move back turns undo=1 redo=0 into undo=0 redo=1, and the time stays.
    EXPECT_EQ(again.out.back(), "solved=0 filled=0 cleared=0 errors=0 undo=0 redo=1 time=10 islands=8 bridges=10");
    EXPECT_EQ(again.err, "");
}

TEST_F(KelvoConsoleTest, ClockCommandsMoveAndStopThePlayTime)
{
    install("KelStd0042", ringPuzzle);
    // From 100 to 110 makes 10. The pause holds it there while the clock goes to 200, and after
    // the resume the 5 seconds to 205 make 15.
    ToolRun session = play("KelStd0042", "time 110\nstate\npause\ntime 200\nstate\nresume\ntime 205\nstate\n", "--time 100");
    std::vector<std::string> times;
    // Cuts the time field out of the state lines; the ok answers are passed over.
    for (const std::string& line : session.out)
        if (line.rfind("solved=", 0) == 0)
            times.push_back(line.substr(line.find("time="), line.find(" islands") - line.find("time=")));
    EXPECT_EQ(times, (std::vector<std::string>{"time=10", "time=10", "time=15"}));
}

TEST_F(KelvoConsoleTest, MalformedCommandsAreReportedAndTheConsoleGoesOn)
{
    install("KelStd0042", ringPuzzle);
    // Unknown words, too few or too many arguments, words for numbers, a pair that is no candidate
    // (0 7), times out of range and an index too large for 32 bits. The quit with an extra word
    // must not end the session, or the state after it would go unanswered.
    const std::vector<std::string> bad = {"frobnicate", "set 1",      "set a 1",       "set 1 2 3",         "join 0 7 1",
                                          "time soon",  "time inf",   "time -1",       "time 1e300",   "can x",         "group",             "set 99999999999 1",
                                          "print me",   "undo twice", "state please", "join 0 1 one", "quit now"};
    std::string input;
    for (const std::string& line : bad)
        input += line + "\n";
    // The empty line and the line of blanks get no answer, and the last command is run although no
    // line break follows it.
    ToolRun session = play("KelStd0042", input + "\n   \nstate");
    EXPECT_EQ(session.status, 0);
    ASSERT_EQ(session.out.size(), bad.size() + 1);
    for (size_t k = 0; k < bad.size(); ++k)
        EXPECT_EQ(session.out[k].substr(0, 7), "error: ") << bad[k];
    EXPECT_EQ(session.out.back().substr(0, 9), "solved=0 ");
}

TEST_F(KelvoConsoleTest, PuzzleDataThatDoesNotHoldTogetherOpensEmptyAndKeepsSaveAndQueue)
{
    std::string shortRow = ringPuzzle;
    // The 14 characters are the five cells of row 3, found by the start of row 4 behind them;
    // three cells are put in their place.
    shortRow.replace(shortRow.find("-1 -1 -1 -1 -1</row><row y=\"4\">"), 14, "-1 -1 -1");
    std::string noData = ringPuzzle;
    // Cuts the data element out whole and leaves the header, so the file still parses as XML.
    noData.erase(noData.find("<data>"), noData.find("</puzzle>") - noData.find("<data>"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {shortRow, "E/Kelvo: Puzzle data rejected: placement row 3 holds 3 cells for a width of 5\n"},
        {noData, "W/Kelvo: Puzzle PZF XML parse failed: kelvo/ZTKelFormatPuzzle::fromXML: data empty\n"},
    };
    const std::string save = "<?xml version=\"1.0\"?><s><header><code serial=\"0042\"/></header></s>";
    const std::string queue = "<history position=\"1\"><node dataType=\"default\" cellIndex=\"0\" fromValue=\"0\" "
                              "toValue=\"1\" class=\"CellHistoryNode\"/></history>";
    // The save and queue are written afresh for each case, so the second does not depend on what
    // the first left.
    for (const auto& [pzf, line] : cases) {
        install("KelStd0042", pzf);
        EXPECT_TRUE(engine::FileUtils::shared().writeFileAtomically(dataDir("KelStd0042") + "/save.xml", save));
        EXPECT_TRUE(engine::FileUtils::shared().writeFileAtomically(dataDir("KelStd0042") + "/queue.xml", queue));
        ToolRun session = play("KelStd0042", "print\nstate\ncan 0\ngroup 0\nbridges\nundo\nsolve\nclear\nclose\n");
        // With no rows and no candidates, print and bridges give no lines, so nine commands have
        // seven answers. The empty board counts as neither solved nor filled.
        EXPECT_EQ(session.out, (std::vector<std::string>{"solved=0 filled=0 cleared=0 errors=0 undo=0 redo=0 time=0 "
                                                         "islands=0 bridges=0",
                                                         "0", "[0]", "ok", "ok", "ok", "ok"}))
            << line;
        EXPECT_NE(session.err.find(line), std::string::npos) << session.err;
        // Undo, solve, clear and close have all run by now, and still both files must be unchanged
        // to the byte: a puzzle file that cannot be used must not cost the player the saved game.
        EXPECT_EQ(readFile(dataDir("KelStd0042") + "/save.xml"), save) << line;
        EXPECT_EQ(readFile(dataDir("KelStd0042") + "/queue.xml"), queue) << line;
    }
}

TEST_F(KelvoConsoleTest, MissingPuzzleFileIsLoggedUnderTheFamilyNameAndEveryCommandAnswersAnError)
{
    // The directory exists but holds no puzzle file, so the error is about the file alone. The
    // family name is part of its path and is also the tag of the log lines.
    ASSERT_TRUE(engine::FileUtils::shared().createDirectories(dataDir("KelStd0042", "Other")));
    ToolRun session = play("KelStd0042", "state\nprint\nclose\n", "--family Other");
    EXPECT_EQ(session.status, 0);
    const std::string pzf = dataDir("KelStd0042", "Other") + "/pzf.xml";
    EXPECT_EQ(session.err, "E/Other: File not found " + pzf +
                               "\n"
                               "W/Other: Puzzle PZF XML parse failed: generic/format/ZTGenFormatPuzzle::fromXML: header empty\n");
    // Each of the three commands answers the same error, close included, and the console still
    // ends with status 0.
    EXPECT_EQ(session.out, std::vector<std::string>(3, "error: puzzle file not found: " + pzf));
    // An id as long as no folder can be: not found either, and no board answered for.
    const std::string longId(10000, 'K');
    session = play(longId, "state\n");
    ASSERT_EQ(session.out.size(), 1u);
    // Only the fixed start of the message is compared, not the long path behind it.
    EXPECT_EQ(session.out[0].substr(0, 30), "error: puzzle file not found: ");
}

TEST_F(KelvoConsoleTest, BadOptionsStopBeforeAnythingRuns)
{
    // Status 2 goes with a wrong command line: no directory, no id, a time that is no number or
    // too large, an unknown option. An id that would step out of the directory is well formed as
    // an argument but refused, with status 1.
    const std::vector<std::pair<std::string, int>> cases = {
        {"KelStd0042", 2},
        {"--writable '" + directory.path() + "'", 2},
        {"--writable '" + directory.path() + "' --time later KelStd0042", 2},
        {"--writable '" + directory.path() + "' --time 1e30 KelStd0042", 2},
        {"--writable '" + directory.path() + "' --colour red KelStd0042", 2},
        {"--writable '" + directory.path() + "' ../../x", 1},
    };
    for (const auto& [arguments, status] : cases) {
        ToolRun session = run(arguments, "state\n");
        EXPECT_EQ(session.status, status) << arguments;
        // The input holds a state command, so an empty output shows that no command was run.
        EXPECT_TRUE(session.out.empty()) << arguments;
        EXPECT_NE(session.err, "") << arguments;
    }
    ToolRun session = run("--writable '" + directory.path() + "' --time later KelStd0042", "state\n");
    // The whole error text is compared: the usage first, then the reason with the range and the
    // value as it was typed.
    EXPECT_EQ(session.err, "usage: kelvo-console --writable DIR [--family NAME] [--time SECONDS] PUZZLE_ID\n"
                           "kelvo-console: --time wants seconds from 0 to 95617584000, not \"later\"\n");
}

}  // namespace
