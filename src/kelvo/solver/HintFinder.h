// HintFinder: the next logical step from a board as the player left it: a built bridge that is
// not in the solution first, else the simplest deduction that settles a bridge not built yet,
// recorded as a step (its rule, the islands and candidates looked at, the candidate settled and
// its bounds) and said in words. C++ standard library only, on the solver's plain board data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kelvo/solver/IslandGrid.h"

struct HintStep {
    enum class Kind {
        none,         // the board is solved: no hint
        wrongBridge,  // a built bridge holds more lines than the solution
        exact,        // an island whose candidates just reach its number takes all of them
        full,         // the same, because a neighbour can take no more
        crossing,     // the same, because a candidate would cross a bridge
        partial,      // an island that cannot reach its number without some of a candidate
        reachable,    // a candidate whose loss would cut the islands into two parts
        closedGroup,  // the same as exact, because a value would close a group off from the rest
        trial,        // a value that leads to a contradiction is ruled out
        solution,     // no deduction of these kinds settles a bridge: the solution's value
        noSolution,   // the bridges as built leave no solution
    };
    Kind kind = Kind::none;
    // 1 counts, 2 partial counts, 3 connection, 4 trials, 5 the solution itself; 0 for none.
    int level = 0;
    // The island the rule speaks of; -1 for none.
    int island = -1;
    // The candidate settled (or the wrong bridge), and its bounds after the step.
    int candidate = -1;
    int lo = 0;
    int hi = 0;
    // What made the step: the candidate whose value was ruled out (full, crossing, closed group,
    // trial), the island that takes no more (full) or the built bridge crossed (crossing); -1 none.
    int cause = -1;
    int blocker = -1;
    // The value a trial tried (the built value of a wrong bridge, the value a closed group rules out).
    int tried = 0;
    // An island settled by its count alone whose every neighbour needs two bridges: how many
    // neighbours it has; 0 otherwise.
    int neighbours = 0;
    // The islands and candidates the step looked at, ascending.
    std::vector<int> islands;
    std::vector<int> candidates;
};

class HintFinder {
public:
    // Islands and candidates as the board numbers them; the solution holds a value per candidate.
    HintFinder(std::vector<Island> islands, std::vector<Candidate> candidates, std::vector<int> solution);

    // The step for the values built (one per candidate); among steps of one level the nearest to
    // the focus cell wins.
    HintStep find(const std::vector<int>& built, int focusRow, int focusCol) const;
    // The step in the player's words; the empty text for none.
    std::string text(const HintStep& step) const;

private:
    // Why a candidate's upper bound came down.
    struct Cause {
        HintStep::Kind kind = HintStep::Kind::none;
        int who = -1;
    };
    struct Bounds {
        std::vector<int> lo;
        std::vector<int> hi;
        std::vector<Cause> causes;
    };

    // Rules out what the built values (lo) forbid; connection adds the closed-group rule.
    // False on a contradiction.
    bool exclude(Bounds& bounds, bool connection) const;
    // Every step that raises a lower bound, at levels up to the given one; false on a
    // contradiction.
    bool collectSteps(const Bounds& bounds, int level, std::vector<HintStep>* steps) const;
    void collectReachable(const Bounds& bounds, std::vector<HintStep>* steps) const;
    // Deduces to the end from the bounds; false when they lead to a contradiction.
    bool holds(Bounds bounds, int64_t* work) const;
    bool findTrial(const Bounds& bounds, int focusRow, int focusCol, HintStep* step) const;
    HintStep nearest(std::vector<HintStep>& steps, int focusRow, int focusCol) const;
    int distance(int island, int focusRow, int focusCol) const;
    int otherEnd(int candidate, int island) const;
    std::string describe(int island) const;
    std::string bridges(int count) const;

    std::vector<Island> islands_;
    std::vector<Candidate> candidates_;
    std::vector<int> solution_;
    std::vector<std::vector<int>> incident_;
};
