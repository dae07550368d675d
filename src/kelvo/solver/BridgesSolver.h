// BridgesSolver: counts the solutions of a bridges board under the full rules (every island gets
// its number, no crossings, one connected group) and grades how hard the board is to solve by
// deduction. Counts its work and stops at a limit. C++ standard library only, on IslandGrid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kelvo/solver/IslandGrid.h"
#include "kelvo/solver/BuiltGroups.h"

struct SolveResult {
    enum class Verdict { none, unique, several, stopped };
    Verdict verdict = Verdict::none;
    // The solutions found, at most as many as asked for: a value per candidate.
    std::vector<std::vector<int>> solutions;
    int64_t work = 0;
};

// How deep the deductions had to go to solve a board. The difficulty follows the levels of the
// puzzle header's scale (1 "Ultra easy" to 7 "Very hard"):
//   1  island counts alone: an island takes no more than it still needs, an island whose
//      candidates can only just reach its number takes all of them, and nothing crosses a bridge;
//   2  also partial counts: an island that cannot reach its number without a candidate needs at
//      least that much of it;
//   3  also connection: every island must stay reachable, and no group may close itself off
//      from the rest;
//   4  also trials: a value that leads to a contradiction by the rules above is ruled out;
//      at most fewTrials of them;
//   5  more trials than that;
//   6  guessing: the deductions stall and the search has to branch, at most fewGuesses times;
//   7  more guessing than that, or the work limit stopped the grading.
struct Grade {
    static constexpr int fewTrials = 3;
    static constexpr int fewGuesses = 3;
    int difficulty = 0;  // 0 when the board has no unique solution to grade
    int trials = 0;      // values ruled out by a trial
    int guesses = 0;     // branch points of the search after the deductions stalled
    bool stopped = false;
};

class BridgesSolver {
public:
    // Enough for every board of a realistic size; a huge or hostile one stops long before a second.
    static constexpr int64_t defaultWorkLimit = 200'000'000;

    explicit BridgesSolver(const IslandGrid& grid, int64_t workLimit = defaultWorkLimit);
    // On the grid's candidates found already (as findCandidates gives them), which outlive the
    // solver as the grid does: a caller that has them saves finding them again.
    BridgesSolver(const IslandGrid& grid, const std::vector<Candidate>& candidates, int64_t workLimit = defaultWorkLimit);
    BridgesSolver(const BridgesSolver&) = delete;
    BridgesSolver& operator=(const BridgesSolver&) = delete;

    const std::vector<Candidate>& candidates() const { return candidates_; }
    // Takes the grid's numbers again, for a caller that changed them on the same islands, as a
    // generator does between rounds: cheaper than a solver built anew, with the same results.
    void renumber();
    // A solution of the board known beforehand (a value per candidate), as a generator knows the
    // one it built the board from. The deductions are sound, so a trial at a solution's value
    // never fails: grade and openAfter run none there, and rule out the same values with less
    // work. Values that are no solution are not taken.
    void knowSolution(const std::vector<int>& values);
    // Searches until it has found limit solutions, has seen them all, or has used up its work.
    SolveResult solve(int limit);
    // Grades the board; meant for a board with a unique solution. With open given, when the trials
    // leave candidates open it lists them, ascending, and grades no further (difficulty 0): a
    // caller that would repair them spares the search. A caller that expects trials (on a large
    // board) says so: the levels below them then run only when the connection rule alone settles
    // the board, for the same grade.
    Grade grade(std::vector<int>* open = nullptr, bool trialsLikely = false);
    // The candidates that the deductions of a difficulty level leave open (1 to 3 the levels of
    // the grade, 4 and above also the trials), ascending; false when they find a contradiction.
    // Known values (one per candidate, -1 for none) are taken as given before the trials, so that
    // they only run where the values are not known; values that contradict are left out.
    bool openAfter(int difficulty, std::vector<int>* open, const std::vector<int>& known = {});
    // Why the values (one per candidate) break the rules, the first reason found; the empty text
    // for a solution.
    std::string violation(const std::vector<int>& values) const;
    bool isSolution(const std::vector<int>& values) const { return violation(values).empty(); }

private:
    // Each candidate's still possible values, as the interval lo..hi within 0..2.
    struct State {
        std::vector<signed char> lo;
        std::vector<signed char> hi;
    };
    // A bound as it was before a narrowing, to be put back.
    struct Bound {
        int candidate;
        signed char lo;
        signed char hi;
    };
    // Where to take the state back to when a trial or a branch ends.
    struct Mark {
        size_t bounds;
        int groups;
        size_t cuts;   // the cuts in the span, under the planting of the time
        int planting;
    };
    // A cut's label reduced by the cuts before it, with the bit it clears in the ones after it.
    struct Pivot {
        uint64_t label;
        uint64_t bit;
    };
    enum Level { counts = 1, partialCounts = 2, connection = 3 };

    // Finds the candidates itself when none are given.
    BridgesSolver(const IslandGrid& grid, const std::vector<Candidate>* given, int64_t workLimit);

    // Every candidate open again, no group built, nothing waiting.
    void reset();
    // Narrows until nothing changes; everything looks at every island and bridge first, otherwise
    // only the islands queued by the changes since the last run are revised.
    bool propagate(int level, bool everything = true);
    // Fixes a candidate to one value and narrows what follows from it.
    bool assume(int candidate, int value);
    // From the first mark after a reset on, the bounds narrowed are kept for the undo.
    Mark mark()
    {
        keepingTrail_ = true;
        return {trail_.size(), built_.mark(), span_.size(), planting_};
    }
    void undo(const Mark& mark);
    // Clears what waits to be revised after a contradiction; always false.
    bool abandon();
    bool tighten(int candidate, int lo, int hi);
    bool reviseIsland(int island, int level);
    // The connection rule on what changed since its last run: -1 on a contradiction, 1 when it
    // narrowed a candidate, 0 otherwise.
    int reviseConnection();
    // Rules out the value of an open candidate that would close its group short of all the
    // islands; false on a contradiction.
    bool reviseClosing(int candidate, bool* changed);
    // Whether the two islands are still joined through candidates that may hold a bridge: a
    // search from both sides at once, which ends with the smaller side when they are not.
    bool stillReachable(int a, int b);
    // Whether the candidates that may hold a bridge still join every island once this one is cut:
    // by its label where one is planted, with the search only when the label cannot tell.
    bool cutKeepsJoined(int candidate);
    // Labels every candidate that may still be cut (open at 0), the built groups taken as single
    // islands, so that the labels of a set that cuts the islands apart add up to zero, and those
    // of any other set only by chance; on a settled state, in time that follows the open part of
    // the board. Plants none when the islands are no longer all joined.
    void plant();
    // No labels for this state, or the span of cuts filled up since they were planted.
    bool labelsStale() const;
    // Plants again when the labels belong to a wider state or the span of cuts has filled up.
    void plantIfStale();
    // A walk from island 0 over the candidates that may hold a bridge.
    bool everyIslandReachable();
    int chooseCandidate() const;
    bool isFixed() const { return state_.lo == state_.hi; }
    // The candidates whose values are still open, ascending.
    void listOpen(std::vector<int>* open) const;
    // The state comes narrowed; its open candidates are branched on, and it is left as it came.
    void search(int depth, int limit, SolveResult* result, int* branches);
    // Whether every candidate's interval still holds the known solution's value.
    bool holdsSolution() const;
    // Rules out the values that fail by deduction: 1 when one did, 0 when none, -1 when the
    // board itself then fails. With spareSolution, the known solution's values are not tried.
    int runTrials(int* trials, bool spareSolution);
    // Trial rounds until one rules out nothing; false when the board fails.
    bool settleByTrials(int* trials);
    bool exhausted() const { return work_ > workLimit_; }

    const IslandGrid& grid_;
    std::vector<Candidate> found_;  // the candidates when the solver found them itself
    const std::vector<Candidate>& candidates_;
    // The candidates at an island, ascending: a slice of incident_.
    struct Around {
        const int* first;
        const int* last;
        const int* begin() const { return first; }
        const int* end() const { return last; }
        size_t size() const { return static_cast<size_t>(last - first); }
    };
    Around aroundOf(int island) const { return {incident_.data() + incidentStart_[island], incident_.data() + incidentStart_[island + 1]}; }
    std::vector<int> incidentStart_;  // per island and one past the last, where its slice starts
    std::vector<int> incident_;
    std::vector<int> otherEnd_;  // per slot of incident_, the island at the candidate's other end
    std::vector<int> numbers_;  // the islands' numbers, held within -1 to 9
    int64_t workLimit_;
    int64_t work_ = 0;
    bool stopped_ = false;
    State state_;
    std::vector<Bound> trail_;
    bool keepingTrail_ = false;
    // Islands waiting to be revised, with a flag each so that none waits twice.
    std::vector<int> queue_;
    std::vector<char> queued_;
    // What the connection rule has to look at again: candidates that lost their last value above
    // 0, islands whose group changed, candidates whose bounds changed.
    std::vector<int> cut_;
    std::vector<int> regrouped_;
    std::vector<int> narrowed_;
    BuiltGroups built_;
    // The two searches of stillReachable: the side that reached an island, under a fresh stamp.
    std::vector<int> reachedStamp_;
    std::vector<char> reachedSide_;
    int stamp_ = 0;
    std::vector<int> frontier_[2];
    // The labels (random on candidates off a spanning tree, on the tree the sum of the labels
    // round it), and the cuts since the planting as a basis of their span: a cut whose label
    // lies outside the span cannot have cut the islands apart.
    std::vector<uint64_t> label_;
    std::vector<uint64_t> aroundSum_;  // per group's root, while planting
    std::vector<int> treeCandidate_;   // per group's root, the tree's candidate towards its parent
    std::vector<int> treeParent_;
    std::vector<Pivot> span_;
    // Counts the states that trials start from: a new one at every reset and every value a trial
    // rules out. A trial that held on the state it would start from again holds again, so it is
    // not run twice; per candidate, one for each end of its interval.
    int64_t trialBase_ = 0;
    std::vector<int64_t> heldOn_;
    std::vector<signed char> solution_;  // the solution known beforehand, empty when none
    uint64_t labelSeed_ = 0;
    int planting_ = 0;  // counts the plantings; one that no longer holds leaves planted_ false
    bool planted_ = false;
};
