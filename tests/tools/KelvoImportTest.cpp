// kelvo-import as a process: the samples' game ids round trip (import, check, open in the console
// and solve with the generator's own moves), text grids, the header options, refusals with the
// solver's verdict, hostile input and usage errors.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ToolProcess.h"
#include "engine/platform/FileUtils.h"

namespace {

// The tokens of an element's text in a puzzle file (the first element of that name).
std::vector<std::string> tokensOf(const std::string& xml, const std::string& element, size_t from = 0)
{
    // The search for ">" skips attributes, so a row such as <row y="0">0 -1 1</row> gives 0, -1
    // and 1. The name is matched as a prefix, and the element must be there: a failed search is
    // not caught.
    size_t start = xml.find(">", xml.find("<" + element, from)) + 1;
    std::istringstream in(xml.substr(start, xml.find("</" + element, start) - start));
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

// A sample puzzle file seen as islands on cells: its size, and each island's cell and number.
struct Layout {
    // Width and height are taken from the placement rows, not from the dimensions element.
    int width = 0;
    int height = 0;
    // (row, col) of each island by its index in the file.
    std::vector<std::pair<int, int>> places;
    // Kept as text, since they are only copied into the game id.
    std::vector<std::string> numbers;

    // The numbers are read first because their count gives the size of places, which the placement
    // cells then fill by index.
    explicit Layout(const std::string& xml)
    {
        numbers = tokensOf(xml, "source");
        // After this a cell's value can be used directly as an index; a value beyond the number
        // list would write out of bounds.
        places.resize(numbers.size());
        size_t at = xml.find("<placement>");
        // Rows are counted as they appear, without a look at their y attribute. Starting each
        // search at at + 1 finds the next row and not the same one again.
        for (int r = 0; (at = xml.find("<row ", at + 1)) != std::string::npos; ++r) {
            // One token for each cell: -1 is water, and zero or more is the index of the island
            // that stands there.
            std::vector<std::string> cells = tokensOf(xml, "row", at);
            width = static_cast<int>(cells.size());
            height = r + 1;
            for (int c = 0; c < width; ++c)
                if (std::stoi(cells[c]) >= 0)
                    places[std::stoi(cells[c])] = {r, c};
        }
    }
    // The game id: runs of water as letters, at most 26 cells each.
    std::string gameId() const
    {
        // The places turned round, from cell to number, so that the grid can be walked in reading
        // order whatever order the file lists its islands in.
        std::map<std::pair<int, int>, std::string> islandAt;
        for (size_t k = 0; k < places.size(); ++k)
            islandAt[places[k]] = numbers[k];
        std::string id = std::to_string(width) + "x" + std::to_string(height) + ":";
        int water = 0;
        // Writes the water counted so far and leaves the count at 0, so callers need not reset it.
        // A run of 30 cells becomes z for 26 and d for the other 4; a run of 0 writes nothing.
        auto flush = [&]() {
            for (; water > 0; water -= std::min(water, 26))
                id += static_cast<char>('a' + std::min(water, 26) - 1);
        };
        // The count carries on across row ends. Corners of 2 on a 3 x 3 board give 3x3:2a2c2a2,
        // where c is the whole middle row.
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                auto island = islandAt.find({r, c});
                if (island == islandAt.end()) {
                    ++water;
                    continue;
                }
                // The water before an island has to be written ahead of its number.
                flush();
                id += island->second;
            }
        // Water after the last island still counts, or the id would not fill the grid.
        flush();
        return id;
    }
    // The index the importer gives each island: islands in reading order.
    std::vector<int> readingOrder() const
    {
        // Pairs compare by row and then by column, so plain sorting gives reading order.
        std::vector<std::pair<int, int>> sorted = places;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> index;
        // The result is indexed by the file's island number. If the file lists (2,0) and then
        // (0,0), it is 1, 0. Each place is in the sorted list, so lower_bound finds exactly that
        // place.
        for (const auto& place : places)
            index.push_back(static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), place) - sorted.begin()));
        return index;
    }
};

// The tool's files and the tests' own grids and puzzles lie in one directory, so a test must keep
// clear of the names input, output and errors.
class KelvoImportTest : public testing::Test {
protected:
    ToolRun import(const std::string& arguments, const std::string& input = std::string()) const
    {
        return runTool(KELVO_IMPORT, arguments, directory, input);
    }
    TempDirectory directory;
};

// Each sample becomes a game id, is imported and checked, and is then put where the console looks
// for it. The generator's moves must solve the imported copy.
TEST_F(KelvoImportTest, SampleGameIdsRoundTripThroughCheckAndConsole)
{
    for (const char* sample : {"KelvoB0701", "KelvoB1001", "KelvoB1501"}) {
        const std::string xml = readFile(std::string(KELVO_PUZZLES) + "/" + sample + ".pzf.xml");
        const Layout layout(xml);
        const std::string id = std::string("KelvoBI") + (sample + 6);
        const std::string file = directory.file(id + ".xml");
        ToolRun imported = import("--serial 'I" + std::string(sample + 6) + "' --game-id '" + layout.gameId() + "' -o '" + file + "'");
        ASSERT_EQ(imported.status, 0) << sample << ": " << imported.err;

        ToolRun checked = runTool(KELVO_CHECK, "'" + file + "'", directory);
        EXPECT_EQ(checked.status, 0) << sample;
        // The fifth line is read below, so there must be at least five.
        ASSERT_GE(checked.out.size(), 5u) << sample;
        EXPECT_EQ(checked.out[0], file + ": ok");
        // The header carries the estimate that the check makes again.
        std::string level = checked.out[4].substr(14, 1);
        // The level is taken from the estimate at the front of this same line. The space after it
        // makes the match end at that digit.
        EXPECT_NE(checked.out[4].find("the header says " + level + " "), std::string::npos) << checked.out[4];

        // The generator's moves, with its island numbers turned into the importer's.
        const std::vector<int> index = layout.readingOrder();
        std::string moves;
        for (const std::string& line : linesOf(readFile(std::string(KELVO_PUZZLES) + "/" + sample + ".moves"))) {
            std::istringstream in(line);
            std::string join;
            int a = 0, b = 0, count = 0;
            in >> join >> a >> b >> count;
            // The word read from the file is dropped and only the numbers are used. With an index
            // of 1, 0, a move between islands 0 and 1 is sent as join 1 0.
            moves += "join " + std::to_string(index[a]) + " " + std::to_string(index[b]) + " " + std::to_string(count) + "\n";
        }
        const std::string writable = directory.file("writable");
        // The console is given only the writable directory and the id, so the file must be in the
        // directory that the core derives from these before the console starts.
        ASSERT_TRUE(engine::FileUtils::shared().createDirectories(puzzleDataDir(writable, id)));
        ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomically(puzzleDataDir(writable, id) + "/pzf.xml", readFile(file)));
        // State is asked before and after the moves, so the first and last lines of output show
        // the board untouched and finished.
        ToolRun played = runTool(KELVO_CONSOLE, "--writable '" + writable + "' " + id, directory, "state\n" + moves + "state\n");
        EXPECT_EQ(played.status, 0) << sample;
        ASSERT_FALSE(played.out.empty()) << sample;
        // Nine characters cover "solved=0 " with its space. Starting unsolved shows that the moves
        // did the solving.
        EXPECT_EQ(played.out.front().substr(0, 9), "solved=0 ") << sample;
        EXPECT_EQ(played.out.back().substr(0, 9), "solved=1 ") << sample << " " << played.err;
        EXPECT_EQ(played.err, "") << sample;
    }
}

TEST_F(KelvoImportTest, TextGridToStandardOutputWithTheHeaderOptions)
{
    // The lines end in carriage return and line feed, which must not count as cells. Digits are
    // islands and dots are water.
    std::ofstream(directory.file("grid.txt")) << "2.2\r\n...\r\n2.2\r\n";
    // Without -o the puzzle goes to standard output. The single quotes keep the shell from acting
    // on & and <, so the importer has to escape them for XML.
    ToolRun run = import("--family Kel --variant Std --serial 0042 --name 'Rock & <Roll>' --grid '" + directory.file("grid.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string xml;
    for (const std::string& line : run.out)
        xml += line + "\n";
    // The guid is family, variant and serial number in a row: Kel, Std and 0042.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<puzzle>\n\t<header>\n\t\t<guid>KelStd0042</guid>\n\t\t<serialNumber>0042</serialNumber>\n"
                        "\t\t<builderVersion>kelvo-import 1</builderVersion>\n",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("<code family=\"Kel\" variant=\"Std\" model=\"bridges\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<text name=\"name\">Rock &amp; &lt;Roll&gt;</text>"), std::string::npos);
    EXPECT_NE(xml.find("<numeric name=\"difficulty\" value=\"3\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<source>2 2 2 2</source>"), std::string::npos);
    // Read in threes: two islands and their bridges. Each corner shows 2 and gets one bridge on
    // either side. Doubles on two opposite sides would fit the numbers too, but leave two groups.
    EXPECT_NE(xml.find("<solution>0 1 1 0 2 1 1 3 1 2 3 1</solution>"), std::string::npos);
}

// The refused imports share one output path and must leave nothing there. The import that succeeds
// writes to the same path and so has to come after them.
TEST_F(KelvoImportTest, RefusalsSayWhy)
{
    struct Refusal {
        std::string arguments;
        int status;
        // The start of what it says.
        std::string message;
    };
    const std::string out = " -o '" + directory.file("out.xml") + "'";
    // Four 3s can take 1 and 2 bridges around in two ways, so they are ambiguous. Four 1s can only
    // be joined in pairs, which leaves two groups and no solution, so --allow-ambiguous does not
    // help. The 100000 letters z stand for 2600000 cells on a board of 16. The work limit message
    // is cut before the amount of work, which is not fixed here.
    const Refusal cases[] = {
        {"--game-id 3x3:3a3c3a3" + out, 1, "kelvo-import: the puzzle has several solutions (--allow-ambiguous writes the first)\n"},
        {"--allow-ambiguous --game-id 3x3:1a1c1a1" + out, 1, "kelvo-import: the puzzle has no solution\n"},
        {"--game-id 3x3m3:2a2c2a2" + out, 1,
         "kelvo-import: the rule m3 allows up to 3 bridges between two islands; this game allows at most 2 (m2)\n"},
        {"--game-id 4x4:" + std::string(100000, 'z') + out, 1, "kelvo-import: the game id's cells run past the 4x4 grid\n"},
        {"--work-limit 5 --game-id 3x3:2a2c2a2" + out, 1, "kelvo-import: the solver stopped at its work limit after "},
        {"--grid /nonexistent/grid.txt" + out, 1, "kelvo-import: cannot read /nonexistent/grid.txt\n"},
        {"--game-id 3x3:2a2c2a2 -o /nonexistent/out.xml", 1, "kelvo-import: cannot write /nonexistent/out.xml\n"},
    };
    for (const Refusal& test : cases) {
        ToolRun run = import(test.arguments);
        // Only the first 60 characters are shown, to keep the id of 100000 letters out of the
        // failure text.
        EXPECT_EQ(run.status, test.status) << test.arguments.substr(0, 60);
        EXPECT_EQ(run.err.substr(0, test.message.size()), test.message) << test.arguments.substr(0, 60);
        EXPECT_FALSE(engine::FileUtils::shared().isFileExist(directory.file("out.xml"))) << test.arguments.substr(0, 60);
    }
    // An overlong line is refused unread beyond the largest grid.
    std::ofstream(directory.file("long.txt")) << std::string(8 << 20, '.');
    // 8 << 20 is 8388608 dots in a single line, over eight times the cells of a grid of 1000 by
    // 1000.
    ToolRun run = import("--grid '" + directory.file("long.txt") + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kelvo-import: " + directory.file("long.txt") + " is larger than a grid of 1000 by 1000 can be\n");

    // The puzzle that the first case refuses, accepted here because of the option.
    ToolRun ambiguous = import("--allow-ambiguous --game-id 3x3:3a3c3a3" + out);
    EXPECT_EQ(ambiguous.status, 0) << ambiguous.err;
    // A puzzle with several solutions gets level 0, outside the 1 to 7 of graded ones.
    EXPECT_NE(readFile(directory.file("out.xml")).find("<numeric name=\"difficulty\" value=\"0\"/>"), std::string::npos);
}

TEST_F(KelvoImportTest, UsageErrors)
{
    // In turn: nothing at all, two sources, no source, an option without its value, an empty
    // serial number and an unknown option.
    for (const char* arguments : {"", "--grid a --game-id 3x3:2a2c2a2", "--name x", "--game-id", "--serial '' --game-id 3x3:2a2c2a2",
                                  "--bogus 1 --game-id 3x3:2a2c2a2"}) {
        ToolRun run = import(arguments);
        // Status 2 sets a wrong command line apart from a puzzle that is refused, which gives 1.
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err.rfind("usage: kelvo-import", 0), 0u) << arguments;
    }
    // The number is refused whole, not read as 12 up to the letter.
    ToolRun run = import("--work-limit 12q --game-id 3x3:2a2c2a2");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\nkelvo-import: --work-limit wants a whole number from 1 to 9223372036854775807, not \"12q\"\n"),
              std::string::npos)
        << run.err;
}

}  // namespace
