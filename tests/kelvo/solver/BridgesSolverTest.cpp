// The shared solver: verdicts on small boards of known outcome, the solutions and board text it
// gives, the difficulty grades and what each level's deductions leave open, the candidates and
// crossings it finds, a solver given new numbers, and its work limit.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "kelvo/solver/BridgesSolver.h"
#include "GridImport.h"

namespace {

IslandGrid gridOf(const std::string& text)
{
    IslandGrid grid(0, 0);
    engine::Result read = GridImport::fromText(text, &grid);
    EXPECT_TRUE(read) << read.message();
    return grid;
}

// A generated board where a trial fails only because several of its cuts, each harmless alone,
// leave the islands in two groups: graded 5 with 4 trials.
const char* const cutsTogether = "3....3......1..\n"
                                 ".2....3...3...2\n"
                                 "........2..5.1.\n"
                                 "3.....2...1.1..\n"
                                 ".5...5.2...4...\n"
                                 "..2.3...4.4....\n"
                                 "...............\n"
                                 ".3..4.2.6.3.3.3\n"
                                 "........3......\n"
                                 "..2.3.......1..\n"
                                 ".....2..2.1....\n"
                                 ".2..4......5..4\n"
                                 "...............\n"
                                 ".1........3...3\n"
                                 "3....2.........\n";

struct Case {
    const char* name;
    const char* grid;
    SolveResult::Verdict verdict;
    // The solution drawn as board text, for a unique one.
    const char* solution;
};

TEST(BridgesSolverTest, VerdictsOfSmallBoards)
{
    using Verdict = SolveResult::Verdict;
    const Case cases[] = {
        // Two doubles would leave two closed pairs: only the ring connects.
        {"ring", "2.2\n...\n2.2\n", Verdict::unique, "2-2\n|.|\n2-2\n"},
        // 1 and 2 bridges on the top pair, or 2 and 1: both connect.
        {"two solutions", "3.3\n...\n3.3\n", Verdict::several, nullptr},
        // Four ends make two bridges, too few to join four islands.
        {"none", "1.1\n...\n1.1\n", Verdict::none, nullptr},
        {"an 8", "..2..\n.....\n2.8.2\n.....\n..2..\n", Verdict::unique, "..2..\n..\"..\n2=8=2\n..\"..\n..2..\n"},
        // The 4's double down crosses the row of the 3 and the 2 below it: without the crossing
        // rule that row could hold a bridge as well, and there would be a second solution.
        {"crossing trap", "2.43\n3..2\n....\n2.2.\n", Verdict::unique, "2-43\n3.\"2\n\".\".\n2.2.\n"},
        {"lone island", "...\n.2.\n", Verdict::none, nullptr},
        {"two lone pairs", "1.1\n...\n...\n1.1\n", Verdict::none, nullptr},
        {"neighbours", "21\n1.\n", Verdict::unique, "21\n1.\n"},
    };
    for (const Case& test : cases) {
        IslandGrid grid = gridOf(test.grid);
        BridgesSolver solver(grid);
        SolveResult result = solver.solve(2);
        EXPECT_EQ(result.verdict, test.verdict) << test.name;
        for (const std::vector<int>& solution : result.solutions)
            EXPECT_TRUE(solver.isSolution(solution)) << test.name;
        if (test.solution && result.solutions.size() == 1) {
            EXPECT_EQ(grid.text(solver.candidates(), result.solutions[0]), test.solution) << test.name;
        }
        if (test.verdict == Verdict::several) {
            ASSERT_EQ(result.solutions.size(), 2u) << test.name;
            EXPECT_NE(result.solutions[0], result.solutions[1]) << test.name;
        }
    }
}

TEST(BridgesSolverTest, CandidatesAreOrderedPairsWithTheirCrossings)
{
    // Islands in reading order: 0 2 3 at the top, 1 4 below... as the reader numbers them.
    IslandGrid grid = gridOf(".2.\n2.2\n.2.\n");
    BridgesSolver solver(grid);
    const std::vector<Candidate>& candidates = solver.candidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].a, 0);
    EXPECT_EQ(candidates[0].b, 3);
    EXPECT_EQ(candidates[1].a, 1);
    EXPECT_EQ(candidates[1].b, 2);
    EXPECT_EQ(candidates[0].crossings, CrossingList{1});
    EXPECT_EQ(candidates[1].crossings, CrossingList{0});
    EXPECT_EQ(solver.violation({1, 1}), "the bridge 0 3 crosses the bridge 1 2");
}

TEST(BridgesSolverTest, ViolationsNameTheFirstBrokenRule)
{
    IslandGrid grid = gridOf("2.2\n...\n2.2\n");
    BridgesSolver solver(grid);
    // Candidates: 0-1, 0-2, 1-3, 2-3.
    EXPECT_EQ(solver.violation({1, 1, 1, 1}), "");
    EXPECT_EQ(solver.violation({1, 1, 1, 0}), "island 2 has 1 bridge ends for its number 2");
    EXPECT_EQ(solver.violation({2, 0, 0, 2}), "the bridges leave the islands in 2 groups");
    EXPECT_EQ(solver.violation({3, 0, 0, 1}), "the pair 0 1 holds 3 bridges");
}

TEST(BridgesSolverTest, GradesFollowTheDeductionsNeeded)
{
    struct Graded {
        const char* grid;
        int difficulty;
    };
    const Graded cases[] = {
        // The 8 takes everything at once.
        {"..2..\n.....\n2.8.2\n.....\n..2..\n", 1},
        // The 3 at the right, with two candidates of 2, needs at least one bridge on each.
        {"....1\n.....\n2...3\n.....\n3.2.3\n", 2},
        // Only the connection rule keeps the doubles out.
        {"2.2\n...\n2.2\n", 3},
        // One value has to be tried and fail before the rest follows.
        {"1....2\n...1..\n......\n3..4.3\n......\n1..2.1\n", 4},
    };
    for (const Graded& test : cases) {
        const IslandGrid grid = gridOf(test.grid);
        BridgesSolver solver(grid);
        Grade grade = solver.grade();
        EXPECT_EQ(grade.difficulty, test.difficulty) << test.grid;
        EXPECT_EQ(grade.guesses, 0) << test.grid;
        EXPECT_FALSE(grade.stopped) << test.grid;
        // The deductions of the grade fix every candidate; those of the level below do not.
        std::vector<int> open;
        ASSERT_TRUE(solver.openAfter(test.difficulty, &open)) << test.grid;
        EXPECT_TRUE(open.empty()) << test.grid;
        if (test.difficulty > 1) {
            ASSERT_TRUE(solver.openAfter(test.difficulty - 1, &open)) << test.grid;
            EXPECT_FALSE(open.empty()) << test.grid;
        }
    }
    // No deduction contradicts a board without a solution until the connection rule does.
    std::vector<int> open;
    EXPECT_TRUE(BridgesSolver(gridOf("1.1\n...\n1.1\n")).openAfter(1, &open));
    EXPECT_FALSE(BridgesSolver(gridOf("1.1\n...\n1.1\n")).openAfter(3, &open));
    EXPECT_EQ(BridgesSolver(gridOf("3.3\n...\n3.3\n")).grade().difficulty, 0);
}

TEST(BridgesSolverTest, AGradeExpectingTrialsIsTheSameGrade)
{
    // Every level, two solutions, none by the connection rule, and none though the counts fix
    // every candidate (two pairs apart): the connection rule first changes no outcome.
    const char* boards[] = {"..2..\n.....\n2.8.2\n.....\n..2..\n", "....1\n.....\n2...3\n.....\n3.2.3\n", "2.2\n...\n2.2\n",
                            "1....2\n...1..\n......\n3..4.3\n......\n1..2.1\n", cutsTogether, "3.3\n...\n3.3\n",
                            "1.1\n...\n1.1\n", "1.1....\n.......\n....1.1\n"};
    for (const char* text : boards) {
        const IslandGrid grid = gridOf(text);
        BridgesSolver solver(grid);
        const Grade ladder = solver.grade(), expecting = solver.grade(nullptr, true);
        EXPECT_EQ(expecting.difficulty, ladder.difficulty) << text;
        EXPECT_EQ(expecting.trials, ladder.trials) << text;
        EXPECT_EQ(expecting.guesses, ladder.guesses) << text;
        EXPECT_EQ(expecting.stopped, ladder.stopped) << text;
        std::vector<int> open, expectingOpen;
        EXPECT_EQ(solver.grade(&expectingOpen, true).difficulty, solver.grade(&open).difficulty) << text;
        EXPECT_EQ(expectingOpen, open) << text;
    }
}

TEST(BridgesSolverTest, ARenumberedSolverAnswersAsOneBuiltAnew)
{
    // The same islands with other numbers, after the solver graded, searched and tried values on
    // the first ones: two solutions, none (an odd sum of ends), and the first numbers again.
    const IslandGrid original = gridOf(cutsTogether);
    IslandGrid grid = original;
    BridgesSolver kept(grid);
    const Grade graded = kept.grade();
    const std::vector<std::pair<int, int>> changes[] = {{{1, 1}, {23, -1}}, {{0, -1}}, {}};
    for (const auto& changed : changes) {
        grid = original;
        for (const auto& [island, by] : changed)
            grid.setNumber(island, original.islands()[island].number + by);
        kept.renumber();
        BridgesSolver fresh(grid);
        const Grade keptGrade = kept.grade(), freshGrade = fresh.grade();
        EXPECT_EQ(keptGrade.difficulty, freshGrade.difficulty) << changed.size();
        EXPECT_EQ(keptGrade.trials, freshGrade.trials) << changed.size();
        EXPECT_EQ(keptGrade.guesses, freshGrade.guesses) << changed.size();
        const SolveResult keptSolve = kept.solve(2), freshSolve = fresh.solve(2);
        EXPECT_EQ(keptSolve.verdict, freshSolve.verdict) << changed.size();
        EXPECT_EQ(keptSolve.solutions, freshSolve.solutions) << changed.size();
        std::vector<int> keptOpen, freshOpen;
        EXPECT_EQ(kept.openAfter(5, &keptOpen), fresh.openAfter(5, &freshOpen)) << changed.size();
        EXPECT_EQ(keptOpen, freshOpen) << changed.size();
    }
    EXPECT_EQ(kept.grade().trials, graded.trials);
}

TEST(BridgesSolverTest, AGradeListingTheOpenCandidatesStopsBeforeTheSearch)
{
    // Solved by deduction: the grade as without the list, which comes back empty.
    std::vector<int> open = {7};
    EXPECT_EQ(BridgesSolver(gridOf("1....2\n...1..\n......\n3..4.3\n......\n1..2.1\n")).grade(&open).difficulty, 4);
    EXPECT_TRUE(open.empty());
    // Two solutions: the trials leave all four candidates open, and nothing is searched.
    IslandGrid grid = gridOf("3.3\n...\n3.3\n");
    BridgesSolver solver(grid);
    EXPECT_GT(solver.grade().guesses, 0);
    const Grade listed = solver.grade(&open);
    EXPECT_EQ(listed.difficulty, 0);
    EXPECT_EQ(listed.guesses, 0);
    EXPECT_EQ(open, (std::vector<int>{0, 1, 2, 3}));
}

TEST(BridgesSolverTest, KnownValuesNarrowTheTrialsUnlessTheyContradict)
{
    // Two solutions, a double bridge on either pair of opposite sides: one known value picks one;
    // a value the counts rule out is no help, and the board stays as open as without it.
    IslandGrid grid = gridOf("3.3\n...\n3.3\n");
    BridgesSolver solver(grid);
    std::vector<int> open;
    ASSERT_TRUE(solver.openAfter(5, &open));
    EXPECT_EQ(open, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(solver.openAfter(5, &open, {2, -1, -1, -1}));
    EXPECT_TRUE(open.empty());
    ASSERT_TRUE(solver.openAfter(5, &open, {0, -1, -1, -1}));
    EXPECT_EQ(open, (std::vector<int>{0, 1, 2, 3}));
}

TEST(BridgesSolverTest, TrialsSeeCutsThatPartTheIslandsOnlyTogether)
{
    // Missing the cuts that part the islands together makes it a grade 4 with 3 trials.
    const IslandGrid grid = gridOf(cutsTogether);
    const Grade grade = BridgesSolver(grid).grade();
    EXPECT_EQ(grade.difficulty, 5);
    EXPECT_EQ(grade.trials, 4);
    EXPECT_EQ(BridgesSolver(grid).solve(2).verdict, SolveResult::Verdict::unique);
}

TEST(BridgesSolverTest, AKnownSolutionSparesTrialsButChangesNoOutcome)
{
    // Boards of every level, and one of two solutions (known: the first the search finds).
    const char* boards[] = {"..2..\n.....\n2.8.2\n.....\n..2..\n", "....1\n.....\n2...3\n.....\n3.2.3\n", "2.2\n...\n2.2\n",
                            "1....2\n...1..\n......\n3..4.3\n......\n1..2.1\n", cutsTogether, "3.3\n...\n3.3\n"};
    for (const char* text : boards) {
        const IslandGrid grid = gridOf(text);
        BridgesSolver plain(grid), told(grid);
        const std::vector<int> solution = plain.solve(1).solutions.at(0);
        told.knowSolution(solution);
        std::vector<int> open, toldOpen;
        const Grade grade = plain.grade(&open), toldGrade = told.grade(&toldOpen);
        EXPECT_EQ(toldGrade.difficulty, grade.difficulty) << text;
        EXPECT_EQ(toldGrade.trials, grade.trials) << text;
        EXPECT_EQ(open, toldOpen) << text;
        EXPECT_EQ(told.grade().guesses, plain.grade().guesses) << text;
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(told.openAfter(level, &toldOpen), plain.openAfter(level, &open)) << text;
            EXPECT_EQ(toldOpen, open) << text << level;
        }
        // The solution's values taken as given on every other candidate, as the generator's
        // windows take them.
        std::vector<int> known(solution.size(), -1);
        for (size_t i = 0; i < known.size(); i += 2)
            known[i] = solution[i];
        EXPECT_EQ(told.openAfter(5, &toldOpen, known), plain.openAfter(5, &open, known)) << text;
        EXPECT_EQ(toldOpen, open) << text;
    }
}

TEST(BridgesSolverTest, AKnownSolutionIsTakenOnlyWhenItIsOne)
{
    // The trials spared show in the work: the grade finishes within a limit that stops it otherwise.
    const IslandGrid grid = gridOf(cutsTogether);
    const int64_t limit = 3200;
    std::vector<int> solution = BridgesSolver(grid).solve(1).solutions.at(0);
    EXPECT_TRUE(BridgesSolver(grid, limit).grade().stopped);
    BridgesSolver told(grid, limit);
    told.knowSolution(solution);
    EXPECT_FALSE(told.grade().stopped);
    // Taken as a solution, a value one of the trials rules out would be spared its trial and
    // make the board a grade 4.
    solution[26] = 2;
    BridgesSolver misled(grid);
    misled.knowSolution(solution);
    const Grade grade = misled.grade();
    EXPECT_EQ(grade.difficulty, 5);
    EXPECT_EQ(grade.trials, 4);
}

TEST(BridgesSolverTest, NumbersNoIslandCanHoldHaveNoSolution)
{
    // A neighbour's count builds a bridge at the island before its own number is looked at, so
    // the groups' sums meet the number as it is.
    for (int number : {std::numeric_limits<int>::min(), -1, 9, std::numeric_limits<int>::max()}) {
        IslandGrid grid(5, 1);
        grid.addIsland(0, 0, 2);
        grid.addIsland(0, 2, number);
        grid.addIsland(0, 4, 2);
        BridgesSolver solver(grid);
        EXPECT_EQ(solver.solve(2).verdict, SolveResult::Verdict::none) << number;
        EXPECT_EQ(solver.grade().difficulty, 0) << number;
        std::vector<int> open;
        EXPECT_FALSE(solver.openAfter(5, &open)) << number;
    }
}

TEST(BridgesSolverTest, WorkLimitStopsAndSaysSo)
{
    // Many independent squares of two solutions each, joined into one board: far more solutions
    // to tell apart than a tiny limit allows.
    std::string row = "3.3.3.3.3.3.3.3.3.3\n", gap = "...................\n", text;
    for (int k = 0; k < 10; ++k)
        text += row + gap;
    IslandGrid grid = gridOf(text);
    SolveResult stopped = BridgesSolver(grid, 500).solve(2);
    EXPECT_EQ(stopped.verdict, SolveResult::Verdict::stopped);
    EXPECT_GT(stopped.work, 500);
    EXPECT_TRUE(BridgesSolver(grid, 500).grade().stopped);
}

}  // namespace
