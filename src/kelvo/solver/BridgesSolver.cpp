// BridgesSolver: narrowing each candidate's interval of values by the island counts, the
// crossings and the connection rule, then searching by branching on one candidate; the grading
// ladder on top of the same deductions. C++ standard library only.
#include "kelvo/solver/BridgesSolver.h"

#include <algorithm>
#include <utility>

namespace {

// Past this depth the search stops rather than risk the stack: no board of a sane size needs it.
const int maxDepth = 4096;

}  // namespace

BridgesSolver::BridgesSolver(const IslandGrid& grid, int64_t workLimit)
    : grid_(grid), candidates_(grid.findCandidates()), incident_(static_cast<size_t>(grid.islandsCount())),
      workLimit_(workLimit), queued_(static_cast<size_t>(grid.islandsCount()), 0), reachable_(grid.islandsCount()),
      built_(grid.islandsCount()), missing_(static_cast<size_t>(grid.islandsCount())),
      groupMissing_(static_cast<size_t>(grid.islandsCount()))
{
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        incident_[candidates_[i].a].push_back(i);
        incident_[candidates_[i].b].push_back(i);
    }
}

bool BridgesSolver::tighten(State& state, int candidate, int lo, int hi)
{
    lo = std::max<int>(lo, state.lo[candidate]);
    hi = std::min<int>(hi, state.hi[candidate]);
    if (lo > hi)
        return false;
    if (lo == state.lo[candidate] && hi == state.hi[candidate])
        return true;
    const bool built = state.lo[candidate] == 0 && lo > 0;
    state.lo[candidate] = static_cast<signed char>(lo);
    state.hi[candidate] = static_cast<signed char>(hi);
    for (int island : {candidates_[candidate].a, candidates_[candidate].b})
        if (!queued_[island]) {
            queued_[island] = 1;
            queue_.push_back(island);
        }
    if (built)
        for (int other : candidates_[candidate].crossings)
            if (!tighten(state, other, 0, 0))
                return false;
    return true;
}

bool BridgesSolver::reviseIsland(State& state, int island, int level)
{
    const std::vector<int>& around = incident_[island];
    work_ += static_cast<int64_t>(around.size()) + 1;
    const int number = grid_.islands()[island].number;
    int low = 0, high = 0;
    for (int i : around) {
        low += state.lo[i];
        high += state.hi[i];
    }
    if (number < low || number > high)
        return false;
    for (int i : around) {
        int lo = state.lo[i], hi = state.hi[i];
        int newLo = lo;
        if (number == high)
            newLo = hi;
        else if (level >= partialCounts)
            newLo = std::max(lo, number - (high - hi));
        if (!tighten(state, i, newLo, std::min(hi, number - (low - lo))))
            return false;
    }
    return true;
}

int BridgesSolver::reviseConnection(State& state)
{
    const int islands = grid_.islandsCount();
    if (islands <= 1)
        return 0;
    work_ += islands + static_cast<int64_t>(candidates_.size());
    // The buffers are the solver's own: this runs after every round of narrowing.
    IslandGroups& reachable = reachable_;
    IslandGroups& built = built_;
    reachable.reset();
    built.reset();
    int reachableGroups = islands;
    std::vector<int>& missing = missing_;
    for (int k = 0; k < islands; ++k)
        missing[k] = grid_.islands()[k].number;
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        const Candidate& candidate = candidates_[i];
        if (state.hi[i] > 0 && reachable.join(candidate.a, candidate.b))
            --reachableGroups;
        if (state.lo[i] > 0)
            built.join(candidate.a, candidate.b);
        missing[candidate.a] -= state.lo[i];
        missing[candidate.b] -= state.lo[i];
    }
    if (reachableGroups > 1)
        return -1;
    // What each group of built bridges still misses: a group that misses nothing is closed.
    std::vector<int>& groupMissing = groupMissing_;
    std::fill(groupMissing.begin(), groupMissing.end(), 0);
    for (int k = 0; k < islands; ++k)
        groupMissing[built.find(k)] += missing[k];
    for (int k = 0; k < islands; ++k)
        if (built.find(k) == k && groupMissing[k] == 0 && built.size(k) < islands)
            return -1;
    // A value that would close a group short of all the islands is ruled out.
    int changed = 0;
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        int lo = state.lo[i], hi = state.hi[i];
        if (lo == hi)
            continue;
        int ga = built.find(candidates_[i].a), gb = built.find(candidates_[i].b);
        int groupSize = ga == gb ? built.size(ga) : built.size(ga) + built.size(gb);
        int before = ga == gb ? groupMissing[ga] : groupMissing[ga] + groupMissing[gb];
        int top = hi;
        while (top > lo && groupSize < islands && before - 2 * (top - lo) == 0)
            --top;
        if (top < hi) {
            if (!tighten(state, i, lo, top))
                return -1;
            changed = 1;
        }
    }
    return changed;
}

bool BridgesSolver::abandon()
{
    for (int island : queue_)
        queued_[island] = 0;
    queue_.clear();
    return false;
}

bool BridgesSolver::propagate(State& state, int level, bool everything)
{
    if (everything) {
        for (int k = 0; k < grid_.islandsCount(); ++k)
            if (!queued_[k]) {
                queued_[k] = 1;
                queue_.push_back(k);
            }
        work_ += static_cast<int64_t>(candidates_.size());
        for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
            if (state.lo[i] > 0)
                for (int other : candidates_[i].crossings)
                    if (!tighten(state, other, 0, 0))
                        return abandon();
    }
    while (true) {
        while (!queue_.empty()) {
            int island = queue_.back();
            queue_.pop_back();
            queued_[island] = 0;
            if (!reviseIsland(state, island, level))
                return abandon();
            if (exhausted()) {
                // What was narrowed so far still holds; the caller sees that the work ran out.
                stopped_ = true;
                abandon();
                return true;
            }
        }
        if (level < connection)
            return true;
        int revised = reviseConnection(state);
        if (revised < 0)
            return abandon();
        if (revised == 0)
            return true;
    }
}

bool BridgesSolver::assume(State& state, int candidate, int value)
{
    // The state was narrowed before: only what the new value touches needs revising.
    if (!tighten(state, candidate, value, value))
        return abandon();
    return propagate(state, connection, false);
}

int BridgesSolver::chooseCandidate(const State& state) const
{
    int best = -1, bestOpen = 0;
    for (int k = 0; k < grid_.islandsCount(); ++k) {
        int open = 0, first = -1;
        for (int i : incident_[k])
            if (state.lo[i] < state.hi[i] && ++open == 1)
                first = i;
        if (open > 0 && (best < 0 || open < bestOpen)) {
            bestOpen = open;
            best = first;
        }
    }
    return best;
}

bool BridgesSolver::isFixed(const State& state) const
{
    return state.lo == state.hi;
}

void BridgesSolver::search(State state, int depth, int limit, SolveResult* result, int* branches)
{
    if (static_cast<int>(result->solutions.size()) >= limit || stopped_)
        return;
    int candidate = chooseCandidate(state);
    if (candidate < 0) {
        std::vector<int> values(state.lo.begin(), state.lo.end());
        if (isSolution(values))
            result->solutions.push_back(values);
        return;
    }
    if (depth >= maxDepth) {
        stopped_ = true;
        return;
    }
    ++*branches;
    const int lo = state.lo[candidate], hi = state.hi[candidate];
    for (int value = lo; value <= hi && !stopped_; ++value) {
        // The last branch takes the state itself: one copy of the board per level of the search.
        State branch = value < hi ? state : std::move(state);
        work_ += static_cast<int64_t>(candidates_.size());
        if (assume(branch, candidate, value) && !stopped_)
            search(std::move(branch), depth + 1, limit, result, branches);
    }
}

BridgesSolver::State BridgesSolver::emptyState() const
{
    return State{std::vector<signed char>(candidates_.size(), 0), std::vector<signed char>(candidates_.size(), 2)};
}

SolveResult BridgesSolver::solve(int limit)
{
    work_ = 0;
    stopped_ = false;
    SolveResult result;
    int branches = 0;
    State state = emptyState();
    if (grid_.islandsCount() > 0 && propagate(state, connection) && !stopped_)
        search(std::move(state), 0, limit, &result, &branches);
    const int found = static_cast<int>(result.solutions.size());
    if (stopped_ && found < limit)
        result.verdict = SolveResult::Verdict::stopped;
    else
        result.verdict = found == 0 ? SolveResult::Verdict::none
                         : found == 1 ? SolveResult::Verdict::unique
                                      : SolveResult::Verdict::several;
    result.work = work_;
    return result;
}

int BridgesSolver::runTrials(State& state, int* trials)
{
    int progress = 0;
    for (int i = 0; i < static_cast<int>(candidates_.size()) && !stopped_; ++i) {
        for (int end = 0; end < 2 && state.lo[i] < state.hi[i]; ++end) {
            int value = end == 0 ? state.lo[i] : state.hi[i];
            State trial = state;
            work_ += static_cast<int64_t>(candidates_.size());
            if (assume(trial, i, value) || stopped_)
                continue;
            ++*trials;
            progress = 1;
            bool holds = end == 0 ? tighten(state, i, value + 1, state.hi[i]) : tighten(state, i, state.lo[i], value - 1);
            if (!holds || !propagate(state, connection, false)) {
                abandon();
                return -1;
            }
        }
    }
    return progress;
}

bool BridgesSolver::settleByTrials(State& state, int* trials)
{
    while (!stopped_ && !isFixed(state)) {
        int progress = runTrials(state, trials);
        if (progress < 0)
            return false;
        if (progress == 0)
            break;
    }
    return true;
}

bool BridgesSolver::openAfter(int difficulty, std::vector<int>* open)
{
    work_ = 0;
    stopped_ = false;
    State state = emptyState();
    int trials = 0;
    if (!propagate(state, std::min<int>(difficulty, connection)) || (difficulty > connection && !settleByTrials(state, &trials)))
        return false;
    open->clear();
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
        if (state.lo[i] < state.hi[i])
            open->push_back(i);
    return true;
}

Grade BridgesSolver::grade()
{
    work_ = 0;
    stopped_ = false;
    Grade grade;
    State state;
    for (int level : {counts, partialCounts, connection}) {
        state = emptyState();
        if (!propagate(state, level))
            return grade;
        if (stopped_)
            break;
        if (isFixed(state)) {
            grade.difficulty = isSolution(std::vector<int>(state.lo.begin(), state.lo.end())) ? level : 0;
            return grade;
        }
    }
    if (!settleByTrials(state, &grade.trials))
        return grade;
    if (!stopped_ && isFixed(state)) {
        if (isSolution(std::vector<int>(state.lo.begin(), state.lo.end())))
            grade.difficulty = grade.trials <= Grade::fewTrials ? 4 : 5;
        return grade;
    }
    SolveResult result;
    if (!stopped_)
        search(state, 0, 2, &result, &grade.guesses);
    grade.stopped = stopped_;
    if (stopped_)
        grade.difficulty = 7;
    else if (result.solutions.size() == 1)
        grade.difficulty = grade.guesses <= Grade::fewGuesses ? 6 : 7;
    return grade;
}

std::string BridgesSolver::violation(const std::vector<int>& values) const
{
    if (values.size() != candidates_.size())
        return "the values do not match the candidates";
    const int islands = grid_.islandsCount();
    std::vector<int> ends(static_cast<size_t>(islands), 0);
    IslandGroups groups(islands);
    int count = islands;
    for (size_t i = 0; i < values.size(); ++i) {
        const Candidate& candidate = candidates_[i];
        if (values[i] < 0 || values[i] > 2)
            return "the pair " + std::to_string(candidate.a) + " " + std::to_string(candidate.b) + " holds " +
                   std::to_string(values[i]) + " bridges";
        if (values[i] == 0)
            continue;
        for (int other : candidate.crossings)
            if (values[other] > 0)
                return "the bridge " + std::to_string(candidate.a) + " " + std::to_string(candidate.b) + " crosses the bridge " +
                       std::to_string(candidates_[other].a) + " " + std::to_string(candidates_[other].b);
        ends[candidate.a] += values[i];
        ends[candidate.b] += values[i];
        if (groups.join(candidate.a, candidate.b))
            --count;
    }
    for (int k = 0; k < islands; ++k)
        if (ends[k] != grid_.islands()[k].number)
            return "island " + std::to_string(k) + " has " + std::to_string(ends[k]) + " bridge ends for its number " +
                   std::to_string(grid_.islands()[k].number);
    if (count != 1)
        return "the bridges leave the islands in " + std::to_string(count) + " groups";
    return std::string();
}
