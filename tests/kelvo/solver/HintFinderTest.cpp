// The hint finder: for every kind of step a small board where it is the first step, with its text
// and the islands and bridge it names; wrong bridges before anything else; the solution's value
// where no deduction settles a bridge; no hint on a solved board; a solution that breaks the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GridImport.h"
#include "kelvo/solver/BridgesSolver.h"
#include "kelvo/solver/HintFinder.h"

namespace {

using Kind = HintStep::Kind;

// A board drawn as IslandGrid::text draws it: its islands, its candidates, the bridges drawn on
// it and the solver's first solution.
struct Board {
    // The drawing is used twice: with its bridges blanked out it gives the islands, and as drawn
    // it gives the count already built on each candidate. A failed read is reported through
    // EXPECT_TRUE, which lets the constructor run on.
    explicit Board(const std::string& drawn) : grid(0, 0)
    {
        std::string plain = drawn;
        // Each bridge mark is replaced by one dot, so the islands keep their rows and columns and
        // the rows split from the drawing below can be indexed with the grid's own places.
        std::replace_if(plain.begin(), plain.end(), [](char c) { return c == '-' || c == '=' || c == '|' || c == '"'; }, '.');
        engine::Result read = GridImport::fromText(plain, &grid);
        EXPECT_TRUE(read) << read.message();
        std::vector<std::string> rows;
        // A last row without a line break is taken up to the end of the text, and a break at the
        // very end adds no empty row.
        for (size_t at = 0; at < drawn.size();) {
            const size_t end = drawn.find('\n', at);
            rows.push_back(drawn.substr(at, end - at));
            at = end == std::string::npos ? drawn.size() : end + 1;
        }
        BridgesSolver solver(grid);
        candidates = solver.candidates();
        for (const Candidate& candidate : candidates) {
            const Island &a = grid.islands()[candidate.a], &b = grid.islands()[candidate.b];
            // The cell next to a on the way to b tells the count. For a pair in one row the column
            // moves by one, for a pair in one column the row does, which relies on a being the
            // upper or left island. In "1-3.2" the pair 1 and 3 reads column 1, a '-', and the
            // pair 3 and 2 reads column 3, a dot.
            const char mark = rows[a.row + (b.row > a.row)][a.col + (b.col > a.col)];
            built.push_back(mark == '-' || mark == '|' ? 1 : mark == '=' || mark == '"' ? 2 : 0);
        }
        // Without a solution the vector stays empty, so a test has to check it before indexing it
        // by candidate.
        SolveResult result = solver.solve(2);
        if (!result.solutions.empty())
            solution = result.solutions[0];
    }
    // The drawn bridges are not handed over here; a test passes them, or its own changed copy, to
    // each find.
    HintFinder finder() const { return HintFinder(grid.islands(), candidates, solution); }
    // The candidate between the islands at the two places (rows and columns from 0); -1 if none.
    int between(int row1, int col1, int row2, int col2) const
    {
        // The two places may be given in either order, whichever island the candidate holds as a.
        const int a = grid.islandAt(row1, col1), b = grid.islandAt(row2, col2);
        for (size_t i = 0; i < candidates.size(); ++i)
            if ((candidates[i].a == a && candidates[i].b == b) || (candidates[i].a == b && candidates[i].b == a))
                return static_cast<int>(i);
        return -1;
    }

    IslandGrid grid;
    std::vector<Candidate> candidates;
    // Parallel to candidates, as is solution when there is one: entry i of each belongs to
    // candidate i.
    std::vector<int> built;
    std::vector<int> solution;
};

struct StepCase {
    const char* name;
    const char* board;
    // Places count from 0 here, while the expected texts count rows and columns from 1. In each
    // case the focus is the island the step speaks of.
    int focusRow, focusCol;
    Kind kind;
    int level;
    // The island the step speaks of and the far end of the bridge it settles, as row and column.
    int row, col, otherRow, otherCol;
    // The fewest and most bridges the pair can end with after the step. They are equal when the
    // step settles the pair; "partial counts" has 1 and 2, since its 3 gets at most 1 + 1 from the
    // two 1s and so needs at least one from the other 3.
    int lo, hi;
    const char* text;
};

TEST(HintFinderTest, EveryKindOfStepOnABoardWhereItComesFirst)
{
    // The trial case, worked through: with one bridge between the top left 2 and the top 4, the 2
    // sends its other one down to the lower left 2, which then has one left for the lower 4. That
    // 4 gets one from each side and needs two from the 2 above it, which is then full. The top 4
    // is left with 1 + 2 from its sides, one short, so the pair must hold two.
    const StepCase cases[] = {
        {"exact", "2.4.2\n", 0, 2, Kind::exact, 1, 0, 2, 0, 0, 2, 2,
         "The 4 in row 1, column 3 has only two neighbours, so it needs two bridges to each, to the 2 in row 1, "
         "column 1 too"},
        {"exact by the numbers", "3.2\n...\n1..\n", 0, 0, Kind::exact, 1, 0, 0, 0, 2, 2, 2,
         "The 3 in row 1, column 1 can reach its number only with every bridge it can still get, so it needs two "
         "bridges to the 2 in row 1, column 3"},
        {"full", "1-3.2\n", 0, 2, Kind::full, 1, 0, 2, 0, 4, 2, 2,
         "The 1 in row 1, column 1 can take no more bridges, and the 3 in row 1, column 3 can reach its number only "
         "with every bridge it can still get, so it needs two bridges to the 2 in row 1, column 5"},
        {"crossing", "2-2.2\n|...|\n3---3\n....|\n1.2-3\n", 0, 2, Kind::crossing, 1, 0, 2, 0, 4, 1, 1,
         "The 2 in row 1, column 3 cannot join the 2 in row 5, column 3 without crossing a bridge, so it needs one "
         "bridge to the 2 in row 1, column 5"},
        {"partial counts", ".1.1.\n.....\n.3.3.\n.....\n.1.1.\n", 2, 1, Kind::partial, 2, 2, 1, 2, 3, 1, 2,
         "The 3 in row 3, column 2 cannot reach its number without one bridge to the 3 in row 3, column 4"},
        {"must stay reachable", "4=3..\n\".|..\n3.3.1\n.....\n1.2.1\n", 2, 2, Kind::reachable, 3, 2, 2, 2, 4, 1, 1,
         "Without a bridge between the 3 in row 3, column 3 and the 1 in row 3, column 5, the islands on either side "
         "could never reach each other, so there must be at least one"},
        {"closed group", ".1.1.\n.....\n.3-3.\n.....\n.1.1.\n", 0, 1, Kind::closedGroup, 3, 0, 1, 2, 1, 1, 1,
         "The 1 in row 1, column 2 cannot join the 1 in row 1, column 4: they would be cut off from the rest, so it "
         "needs one bridge to the 3 in row 3, column 2"},
        {"trial", "2-4-2\n.....\n..2.1\n..|..\n2-4-1\n", 0, 0, Kind::trial, 4, 0, 0, 0, 2, 2, 2,
         "Try it: with one bridge between the 2 in row 1, column 1 and the 4 in row 1, column 3 the board cannot be "
         "finished, so they need two bridges"},
    };
    for (const StepCase& test : cases) {
        const Board board(test.board);
        ASSERT_EQ(board.solution.size(), board.candidates.size()) << test.name << ": the board has a solution";
        const HintFinder finder = board.finder();
        const HintStep step = finder.find(board.built, test.focusRow, test.focusCol);
        EXPECT_EQ(step.kind, test.kind) << test.name;
        EXPECT_EQ(step.level, test.level) << test.name;
        EXPECT_EQ(step.island, board.grid.islandAt(test.row, test.col)) << test.name;
        EXPECT_EQ(step.candidate, board.between(test.row, test.col, test.otherRow, test.otherCol)) << test.name;
        EXPECT_EQ(step.lo, test.lo) << test.name;
        EXPECT_EQ(step.hi, test.hi) << test.name;
        EXPECT_EQ(finder.text(step), test.text) << test.name;
        // The step agrees with the solution and names the islands and the bridge it settles.
        ASSERT_GE(step.candidate, 0) << test.name;
        // A step has to ask for more than is built, or following it would change nothing.
        EXPECT_GT(step.lo, board.built[step.candidate]) << test.name;
        EXPECT_LE(step.lo, board.solution[step.candidate]) << test.name;
        EXPECT_GE(step.hi, board.solution[step.candidate]) << test.name;
        // The binary searches also rely on the step listing its islands and candidates in
        // ascending order.
        for (int island : {step.island, board.candidates[step.candidate].a, board.candidates[step.candidate].b})
            EXPECT_TRUE(std::binary_search(step.islands.begin(), step.islands.end(), island)) << test.name << " island " << island;
        EXPECT_TRUE(std::binary_search(step.candidates.begin(), step.candidates.end(), step.candidate)) << test.name;
    }
}

TEST(HintFinderTest, WrongBridgesComeFirstNearestTheFocusUntilNoneIsLeft)
{
    // The solution:        Built:
    //   4=3..               4.3..
    //   ".|..               .....
    //   3.3-1               3-3=1
    //   |.|..               .....
    //   1.2-1               1.2.1
    Board board("4.3..\n.....\n3-3=1\n.....\n1.2.1\n");
    ASSERT_FALSE(board.solution.empty());
    const HintFinder finder = board.finder();
    // Built 1 where the solution has 0; the other wrong pair is built 2 where it has 1. The
    // undrawn bridges of the solution are missing, which does not count as wrong.
    const int across = board.between(2, 0, 2, 2);
    const int doubled = board.between(2, 2, 2, 4);
    ASSERT_GE(across, 0);
    ASSERT_GE(doubled, 0);
    HintStep step = finder.find(board.built, 2, 0);
    EXPECT_EQ(step.kind, Kind::wrongBridge);
    EXPECT_EQ(step.candidate, across);
    // For a wrong bridge lo is the solution's count, the value to go back to.
    EXPECT_EQ(step.lo, 0);
    EXPECT_EQ(finder.text(step), "The bridge between the 3 in row 3, column 1 and the 3 in row 3, column 3 is not "
                                 "part of the solution");
    // From the other side the double is nearer.
    step = finder.find(board.built, 2, 4);
    EXPECT_EQ(step.candidate, doubled);
    EXPECT_EQ(step.lo, 1);
    EXPECT_EQ(finder.text(step), "The double bridge between the 3 in row 3, column 3 and the 1 in row 3, column 5 "
                                 "has one bridge too many: the solution has a single one");
    std::vector<int> values = board.built;
    int wrong = 0;
    // Setting each named pair to lo takes one turn for the single and one for the double. The
    // limit of two inside also ends the loop should a step come back.
    while ((step = finder.find(values, 0, 0)).kind == Kind::wrongBridge) {
        ASSERT_LT(values[step.candidate], 3);
        values[step.candidate] = step.lo;
        ASSERT_LE(++wrong, 2);
    }
    EXPECT_EQ(wrong, 2);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_LE(values[i], board.solution[i]);
    // With the surplus gone the board still lacks bridges, so a step of another kind must follow.
    EXPECT_NE(step.kind, Kind::none);
}

// Each step raises one pair to its lo, which must be above the present value and no higher than
// the solution's. Where lo is below hi, the rest is left to a later step.
TEST(HintFinderTest, HintsAloneSolveBoardsOfEveryKind)
{
    for (const char* drawn : {"2.4.2\n", ".1.1.\n.....\n.3.3.\n.....\n.1.1.\n", "4.3..\n.....\n3.3.1\n.....\n1.2.1\n",
                              "2.4.2\n.....\n..2.1\n.....\n2.4.1\n", "2.2.2\n.....\n3...3\n.....\n1.2.3\n"}) {
        const Board board(drawn);
        const HintFinder finder = board.finder();
        std::vector<int> values = board.built;
        int steps = 0;
        for (HintStep step; (step = finder.find(values, 0, 0)).kind != Kind::none; ++steps) {
            ASSERT_LT(steps, 100) << drawn;
            ASSERT_NE(step.kind, Kind::noSolution) << drawn;
            EXPECT_NE(step.kind, Kind::solution) << drawn << ": a unique board needs no solution's value";
            ASSERT_GT(step.lo, values[step.candidate]) << drawn;
            ASSERT_LE(step.lo, board.solution[step.candidate]) << drawn;
            EXPECT_FALSE(finder.text(step).empty());
            values[step.candidate] = step.lo;
        }
        EXPECT_EQ(values, board.solution) << drawn;
        EXPECT_EQ(finder.text(finder.find(values, 0, 0)), "");
    }
}

// Each 3 has two of its bridges, and the last one can go to either pair of opposite sides, so
// trying one or two on a pair fails for neither.
TEST(HintFinderTest, TheSolutionsValueWhereNoDeductionSettlesABridge)
{
    // Two solutions: counts and trials settle singles everywhere, then nothing more.
    const Board board("3-3\n|.|\n3-3\n");
    ASSERT_FALSE(board.solution.empty());
    const HintFinder finder = board.finder();
    const HintStep step = finder.find(board.built, 0, 0);
    EXPECT_EQ(step.kind, Kind::solution);
    EXPECT_EQ(step.level, 5);
    // A pair the solution leaves single is already complete, so the step must name one of its
    // doubles.
    EXPECT_EQ(step.lo, 2);
    EXPECT_EQ(step.lo, board.solution[step.candidate]);
    // Only the start of the text is compared, as the islands named after it depend on which of the
    // two solutions the solver found first.
    EXPECT_EQ(finder.text(step).rfind("No simple reasoning settles a bridge here; the solution has two bridges between ", 0), 0u)
        << finder.text(step);
}

TEST(HintFinderTest, ASolutionThatBreaksTheRulesLeavesNoSolutionFromHere)
{
    // Two closed pairs: the numbers hold, the connection does not.
    const Board board("1.1\n...\n1.1\n");
    // The board's own solution is empty here, so the test makes one by hand: every 1 has its
    // bridge, but two bridges cannot join four islands.
    std::vector<int> pairs(board.candidates.size(), 0);
    pairs[board.between(0, 0, 0, 2)] = 1;
    pairs[board.between(2, 0, 2, 2)] = 1;
    const HintFinder finder(board.grid.islands(), board.candidates, pairs);
    const HintStep step = finder.find(std::vector<int>(board.candidates.size(), 0), 0, 0);
    EXPECT_EQ(step.kind, Kind::noSolution);
    EXPECT_EQ(finder.text(step), "There is no solution from here");
    // A board of the wrong size, or the solution itself, has no hint.
    EXPECT_EQ(finder.find({}, 0, 0).kind, Kind::none);
    // Values equal to the given solution end the hints, even though this one breaks the connection
    // rule.
    EXPECT_EQ(finder.find(pairs, 0, 0).kind, Kind::none);
}

}  // namespace
