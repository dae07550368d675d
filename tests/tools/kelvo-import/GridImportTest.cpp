// The importer's readers: text grids and game ids that read, and the messages for every kind of
// input they refuse, hostile sizes and lengths among them.
#include <random>

#include <gtest/gtest.h>

#include "kelvo/solver/BridgesSolver.h"

#include "GridImport.h"

namespace {

// The board read, as text; or the reader's message.
std::string readText(const std::string& text)
{
    IslandGrid grid(0, 0);
    engine::Result read = GridImport::fromText(text, &grid);
    return read ? grid.text({}, {}) : read.message();
}

std::string readGameId(const std::string& id)
{
    IslandGrid grid(0, 0);
    engine::Result read = GridImport::fromGameId(id, &grid);
    return read ? grid.text({}, {}) : read.message();
}

struct Case {
    std::string input;
    std::string result;
};

TEST(GridImportTest, TextGrids)
{
    const Case cases[] = {
        {"2.2\n...\n2.2\n", "2.2\n...\n2.2\n"},
        {"1.8\r\n...\r\n\n\n", "1.8\n...\n"},
        {"1.1", "1.1\n"},
        {"", "the grid is empty"},
        {"\n\n", "the grid is empty"},
        {"...\n...\n", "the grid has no island"},
        {"2.2\n..\n", "row 2 has 2 cells, the first row 3"},
        {"2.2\n\n2.2\n", "row 2 has 0 cells, the first row 3"},
        {"2.0\n", "row 1 column 3 holds neither an island 1 to 8 nor water '.'"},
        {"9..\n", "row 1 column 1 holds neither an island 1 to 8 nor water '.'"},
        {"1 1\n", "row 1 column 2 holds neither an island 1 to 8 nor water '.'"},
        {std::string(1001, '.') + "1\n", "row 1 is longer than 1000 cells"},
        {std::string(2001 * 2, '\n').replace(0, 2, "1\n"), "the grid has more than 1000 rows"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(readText(test.input), test.result) << test.input.substr(0, 40);
}

TEST(GridImportTest, IslandsAreNumberedInReadingOrder)
{
    IslandGrid grid(0, 0);
    engine::Result read = GridImport::fromGameId("3x2:a21b3", &grid);
    ASSERT_TRUE(read) << read.message();
    ASSERT_EQ(grid.islandsCount(), 3);
    EXPECT_EQ(grid.islandAt(0, 1), 0);
    EXPECT_EQ(grid.islandAt(0, 2), 1);
    EXPECT_EQ(grid.islandAt(1, 2), 2);
    EXPECT_EQ(grid.islands()[2].number, 3);
}

TEST(GridImportTest, GameIds)
{
    const Case cases[] = {
        {"3x3:2a2c2a2", "2.2\n...\n2.2\n"},
        {"3x3m2:2a2c2a2", "2.2\n...\n2.2\n"},
        {"  3x3:2a2c2a2\n", "2.2\n...\n2.2\n"},
        // Runs of water that end a row, and one that carries over to the next row.
        {"3x2:1b1b", "1..\n1..\n"},
        {"4x2:c1c1", "...1\n...1\n"},
        {"10x3:1z1b", "1.........\n..........\n.......1..\n"},
        {"5x6:4zc", "4....\n.....\n.....\n.....\n.....\n.....\n"},
        // Wrong lengths.
        {"3x3:2a2c2a", "the game id gives 8 of the 9 cells of its 3x3 grid"},
        {"3x3:2a2c2a22", "the game id's cells run past the 3x3 grid"},
        {"3x3:2z", "the game id's cells run past the 3x3 grid"},
        {"3x3:", "the game id gives 0 of the 9 cells of its 3x3 grid"},
        {"2x2:d", "the grid has no island"},
        // Rules this game does not have.
        {"3x3m3:2a2c2a2", "the rule m3 allows up to 3 bridges between two islands; this game allows at most 2 (m2)"},
        {"3x3m4:2a2c2a2", "the rule m4 allows up to 4 bridges between two islands; this game allows at most 2 (m2)"},
        {"3x3m2i30:2a2c2a2", "the game id's rules 'm2i30' are not rules of this game, which knows only m2"},
        {"3x3d0:2a2c2a2", "the game id's rules 'd0' are not rules of this game, which knows only m2"},
        // Sizes and characters.
        {"99999999999999999999x3:a", "the width is larger than 1000"},
        {"3x1001:a", "the height is larger than 1000"},
        {"0x3:a", "the game id needs a width of 1 or more"},
        {"x3:a", "the game id needs a width of 1 or more"},
        {"3y3:a", "the game id needs 'x' between width and height"},
        {"3x3", "the game id has no ':' before its cells"},
        {"3x3:2a2c2a9", "the game id's character 11 is neither an island 1 to 8 nor a run a to z"},
        {"3x3:2A2c2a2", "the game id's character 6 is neither an island 1 to 8 nor a run a to z"},
        {"", "the game id needs a width of 1 or more"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(readGameId(test.input), test.result) << test.input;
}

TEST(GridImportTest, HugeGameIdsEndWithoutAllocatingPastTheGrid)
{
    // A million runs of z on a small grid stop at the first cell past it.
    EXPECT_EQ(readGameId("4x4:" + std::string(1000000, 'z')), "the game id's cells run past the 4x4 grid");
    // The largest grid takes a long id and reads it whole.
    std::string id = "1000x1000:1";
    for (int k = 0; k < 999999 / 26; ++k)
        id += 'z';
    id += std::string(1, static_cast<char>('a' + 999999 % 26 - 1));
    IslandGrid grid(0, 0);
    engine::Result read = GridImport::fromGameId(id, &grid);
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(grid.islandsCount(), 1);
    EXPECT_EQ(grid.width(), 1000);
}

TEST(GridImportTest, RandomInputNeverBreaksTheReadersOrTheSolver)
{
    // Fixed seed: the same few thousand inputs every run, built from the characters that matter.
    std::mt19937 random(15);
    const std::string alphabet = "0123456789..........xm:abcyz\n\r -";
    for (int round = 0; round < 3000; ++round) {
        std::string text(std::uniform_int_distribution<int>(0, 60)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        if (round % 2 == 0)
            text = std::to_string(std::uniform_int_distribution<int>(0, 12)(random)) + "x" +
                   std::to_string(std::uniform_int_distribution<int>(0, 12)(random)) + ":" + text;
        IslandGrid grid(0, 0);
        engine::Result read = round % 2 == 0 ? GridImport::fromGameId(text, &grid) : GridImport::fromText(text, &grid);
        EXPECT_EQ(static_cast<bool>(read), read.message().empty()) << text;
        if (!read)
            continue;
        BridgesSolver solver(grid, 20000);
        SolveResult result = solver.solve(2);
        for (const std::vector<int>& solution : result.solutions)
            EXPECT_TRUE(solver.isSolution(solution)) << text;
        // The grading ladder solves by deduction what the search found to be unique.
        if (result.verdict == SolveResult::Verdict::unique) {
            EXPECT_GE(solver.grade().difficulty, 1) << text;
        }
    }
}

}  // namespace
