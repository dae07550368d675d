// HintFinder: steps from the player's bridges. Every upper bound the rules allow follows from the
// built values alone, so one pass rules them out; the first step that raises a lower bound is the
// hint, which keeps every step explained by bridges on the board. Trials deduce to the end on a
// copy. C++ standard library only.
#include "kelvo/solver/HintFinder.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

using Kind = HintStep::Kind;

// Trials stop after this much work (candidates and islands visited, some 25 ns each), so that a
// hint never holds a frame for more than a few milliseconds; the solution's value is the hint then.
const int64_t trialWork = 150'000;

// The lower the level, the simpler the reasoning; nearest sorts by it before distance. Kinds that
// need just one island's count, a full neighbour or a crossing fall to the default of 1.
int kindLevel(Kind kind)
{
    switch (kind) {
    case Kind::partial: return 2;
    case Kind::reachable:
    case Kind::closedGroup: return 3;
    case Kind::trial: return 4;
    case Kind::solution: return 5;
    default: return 1;
    }
}

// A cause that says more wins: a closed group over a crossing over a full neighbour.
int causeRank(Kind kind)
{
    switch (kind) {
    case Kind::closedGroup: return 3;
    case Kind::crossing: return 2;
    case Kind::full: return 1;
    // Exact and trial causes rank zero, so collectSteps never names them as the strongest cause
    // and the step stays exact.
    default: return 0;
    }
}

}  // namespace

HintFinder::HintFinder(std::vector<Island> islands, std::vector<Candidate> candidates, std::vector<int> solution)
    : islands_(std::move(islands)), candidates_(std::move(candidates)), solution_(std::move(solution)),
      incident_(islands_.size())
{
    // Numbers and values past what a board can hold come only from a broken file; bounded, no
    // sum below can overflow.
    for (Island& island : islands_)
        island.number = std::clamp(island.number, -1, 99);
    // A short solution is filled up with zeros, so later code can index it by candidate and
    // compare it whole with the built values.
    solution_.resize(candidates_.size(), 0);
    for (int& value : solution_)
        value = std::clamp(value, 0, 9);
    // Each candidate is listed at both of its ends, but once if the ends are the same island, so
    // sums over incident_ do not count it twice there.
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        incident_[candidates_[i].a].push_back(i);
        if (candidates_[i].b != candidates_[i].a)
            incident_[candidates_[i].b].push_back(i);
    }
}

int HintFinder::otherEnd(int candidate, int island) const
{
    return candidates_[candidate].a == island ? candidates_[candidate].b : candidates_[candidate].a;
}

int HintFinder::distance(int island, int focusRow, int focusCol) const
{
    return std::abs(islands_[island].row - focusRow) + std::abs(islands_[island].col - focusCol);
}

// Lowers the upper bounds as far as the lower bounds allow and notes why in causes. The lower
// bounds are not touched, so the sums in low stay valid throughout. False means the bounds
// contradict each other. Without connection the rule that all islands form one group is left out.
bool HintFinder::exclude(Bounds& bounds, bool connection) const
{
    const int count = static_cast<int>(islands_.size());
    std::vector<int> low(islands_.size(), 0);
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
        for (int end : {candidates_[i].a, candidates_[i].b})
            low[end] += bounds.lo[i];
    for (int k = 0; k < count; ++k)
        if (low[k] > islands_[k].number)
            return false;
    // The cause is replaced just when the bound really drops, so of several reasons for the same
    // bound the first one tested is kept. False means the bound fell below what is already built.
    auto cap = [&bounds](int i, int most, Kind kind, int who) {
        if (most < bounds.hi[i]) {
            bounds.hi[i] = most;
            bounds.causes[i] = Cause{kind, who};
        }
        return bounds.hi[i] >= bounds.lo[i];
    };
    // Crossings come before counts: a candidate crossed by a built bridge drops to 0 with the
    // crossing as its cause, and a full end that also leaves 0 does not overwrite it.
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        for (int other : candidates_[i].crossings)
            if (bounds.lo[other] > 0 && !cap(i, 0, Kind::crossing, other))
                return false;
        for (int end : {candidates_[i].a, candidates_[i].b}) {
            // What the end's other bridges leave for this one. With number 3, low 2 and one line
            // already here, the others hold 1 and the room is 2. When low equals the number, the
            // room is exactly what is built here.
            const int room = islands_[end].number - (low[end] - bounds.lo[i]);
            if (!cap(i, room, low[end] == islands_[end].number ? Kind::full : Kind::exact, end))
                return false;
        }
    }
    if (!connection || count <= 1)
        return true;
    // Groups of built bridges and what each still misses: a group that misses nothing short of
    // every island is closed off, and a value that would close one is ruled out.
    std::vector<int> group(islands_.size(), -1), groupSize, groupMissing;
    // Flood fill over candidates with a lower bound above zero. An island is marked when it is
    // pushed, so it enters the stack once and its size and missing ends are counted once.
    for (int k = 0; k < count; ++k) {
        if (group[k] >= 0)
            continue;
        const int id = static_cast<int>(groupSize.size());
        groupSize.push_back(0);
        groupMissing.push_back(0);
        std::vector<int> stack{k};
        group[k] = id;
        while (!stack.empty()) {
            const int island = stack.back();
            stack.pop_back();
            ++groupSize[id];
            groupMissing[id] += islands_[island].number - low[island];
            for (int i : incident_[island])
                if (bounds.lo[i] > 0 && group[otherEnd(i, island)] < 0) {
                    group[otherEnd(i, island)] = id;
                    stack.push_back(otherEnd(i, island));
                }
        }
    }
    // A finished group that leaves islands outside can never be joined to them, so the bounds have
    // no solution.
    for (size_t id = 0; id < groupSize.size(); ++id)
        if (groupMissing[id] == 0 && groupSize[id] < count)
            return false;
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        const int ga = group[candidates_[i].a], gb = group[candidates_[i].b];
        // Ends in one group are counted once; otherwise the sums describe the group the candidate
        // would create. If that group holds every island, closing it is the goal and nothing is
        // ruled out.
        const int size = ga == gb ? groupSize[ga] : groupSize[ga] + groupSize[gb];
        const int missing = ga == gb ? groupMissing[ga] : groupMissing[ga] + groupMissing[gb];
        if (size >= count)
            continue;
        // Each more line takes two from what the joined group misses.
        int most = bounds.hi[i];
        // Two lone islands of number 2 miss 4 together. With lo 0 and most 2, 4 equals 2 * 2, so a
        // double would close them off and most drops to 1, where 4 no longer equals 2. The loop
        // stops at lo, so built lines are not ruled out here.
        while (most > bounds.lo[i] && missing == 2 * (most - bounds.lo[i]))
            --most;
        if (!cap(i, most, Kind::closedGroup, -1))
            return false;
    }
    return true;
}

// Turns the bounds into steps that raise a lower bound, leaving the bounds themselves alone. Steps
// are appended, so the caller passes an empty list. False means some island cannot meet its number
// within its bounds. Expects exclude to have run first, as the upper bounds and causes come from
// it.
bool HintFinder::collectSteps(const Bounds& bounds, int level, std::vector<HintStep>* steps) const
{
    for (int k = 0; k < static_cast<int>(islands_.size()); ++k) {
        const int number = islands_[k].number;
        int low = 0, high = 0;
        Cause strongest;
        int strongestCandidate = -1;
        for (int i : incident_[k]) {
            low += bounds.lo[i];
            high += bounds.hi[i];
            const Cause& cause = bounds.causes[i];
            // An island's own fullness or count says nothing new about its neighbours.
            if (cause.kind == Kind::full && cause.who == k)
                continue;
            // A strict comparison, so among causes of equal rank the first candidate around the
            // island is kept.
            if (causeRank(cause.kind) > causeRank(strongest.kind)) {
                strongest = cause;
                strongestCandidate = i;
            }
        }
        // Too many lines are built already, or the upper bounds together cannot supply enough.
        if (number < low || number > high)
            return false;
        if (low == number)
            continue;
        int reachable = 0;
        bool allDouble = true;
        for (int i : incident_[k])
            if (bounds.hi[i] > 0) {
                ++reachable;
                // True while each reachable neighbour is untouched and can take a double. Such an
                // island of number 4 with two neighbours is explained by its number and neighbour
                // count alone.
                allDouble = allDouble && bounds.lo[i] == 0 && bounds.hi[i] == 2;
            }
        for (int i : incident_[k]) {
            if (bounds.lo[i] == bounds.hi[i])
                continue;
            HintStep step;
            step.island = k;
            step.candidate = i;
            step.hi = bounds.hi[i];
            // The upper bounds add up to just the number, so each open candidate must take its
            // full upper bound.
            if (high == number) {
                step.kind = causeRank(strongest.kind) > 0 ? strongest.kind : Kind::exact;
                if (step.kind == Kind::exact && allDouble)
                    step.neighbours = reachable;
                step.lo = bounds.hi[i];
                // Stays -1 when no ranked cause was found, which the check further down relies on
                // before adding the candidate.
                step.cause = strongestCandidate;
                if (step.kind == Kind::full || step.kind == Kind::crossing)
                    step.blocker = strongest.who;
                else if (step.kind == Kind::closedGroup)
                    step.tried = bounds.hi[strongestCandidate] + 1;
            } else {
                step.kind = Kind::partial;
                // The least this candidate must hold if the others take their most. Number 3 with
                // two neighbours capped at 2 gives high 4 and lo 3 - (4 - 2) = 1. A result no
                // higher than what is built teaches nothing and is skipped.
                step.lo = number - (high - bounds.hi[i]);
                if (step.lo <= bounds.lo[i])
                    continue;
            }
            // A partial step that leans on a closed group is as hard as the group argument, so it
            // is held back until level 3.
            step.level = std::max(kindLevel(step.kind), strongest.kind == Kind::closedGroup ? 3 : 1);
            if (step.level > level)
                continue;
            // The lists may repeat an island or candidate; nearest sorts them and removes repeats
            // in the step it picks.
            step.islands.push_back(k);
            for (int j : incident_[k]) {
                step.candidates.push_back(j);
                step.islands.push_back(otherEnd(j, k));
            }
            if (step.cause >= 0)
                step.candidates.push_back(step.cause);
            steps->push_back(std::move(step));
        }
    }
    // Runs last because it may throw away the steps gathered so far and leave a single noSolution
    // step, which callers recognise by looking at the front.
    if (level >= 3)
        collectReachable(bounds, steps);
    return true;
}

void HintFinder::collectReachable(const Bounds& bounds, std::vector<HintStep>* steps) const
{
    // Candidates that can still hold a bridge, and which of them no other way goes around: the
    // bridges of that graph (depth first, with the lowest entry time each subtree reaches).
    const int count = static_cast<int>(islands_.size());
    if (count <= 1)
        return;
    std::vector<int> entered(islands_.size(), -1), lowest(islands_.size(), 0);
    struct Frame {
        int island;
        int via;
        size_t next;
    };
    int clock = 0;
    std::vector<Frame> stack{{0, -1, 0}};
    entered[0] = lowest[0] = clock++;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const std::vector<int>& around = incident_[frame.island];
        if (frame.next < around.size()) {
            const int i = around[frame.next++];
            // The way back is skipped by candidate, not by island, so a second candidate between
            // the same two islands still counts as a way around.
            if (i == frame.via || bounds.hi[i] <= 0)
                continue;
            const int other = otherEnd(i, frame.island);
            if (entered[other] < 0) {
                entered[other] = lowest[other] = clock++;
                // The push may move the stack's storage, so frame must not be used after it; the
                // loop goes on and takes a new reference.
                stack.push_back({other, i, 0});
            } else {
                lowest[frame.island] = std::min(lowest[frame.island], entered[other]);
            }
            continue;
        }
        // Copied because the pop ends the life of the frame that the reference names.
        const Frame done = frame;
        stack.pop_back();
        if (stack.empty())
            break;
        const int parent = stack.back().island;
        lowest[parent] = std::min(lowest[parent], lowest[done.island]);
        // Nothing below the child reaches the parent or above except through this candidate. In a
        // chain entered 0, 1, 2 the last island has lowest 2 > 1, so its link is needed; a further
        // candidate from it to the first island makes that lowest 0 and frees the link. One
        // already built needs no hint.
        if (lowest[done.island] > entered[parent] && bounds.lo[done.via] == 0) {
            HintStep step;
            step.kind = Kind::reachable;
            step.level = 3;
            step.island = candidates_[done.via].a;
            step.candidate = done.via;
            step.lo = 1;
            step.hi = bounds.hi[done.via];
            step.islands = {std::min(candidates_[done.via].a, candidates_[done.via].b),
                            std::max(candidates_[done.via].a, candidates_[done.via].b)};
            step.candidates = {done.via};
            steps->push_back(std::move(step));
        }
    }
    // Islands the walk never reached can never join the rest.
    if (std::count(entered.begin(), entered.end(), -1) > 0) {
        steps->clear();
        HintStep step;
        step.kind = Kind::noSolution;
        steps->push_back(step);
    }
}

// Deduces on its own copy until a contradiction, a standstill or the end of the work limit. False
// is a proof that the bounds fail; true just means no contradiction was found, so callers compare
// work with the limit before relying on it. Each round raises at least one lower bound, so the
// loop ends.
bool HintFinder::holds(Bounds bounds, int64_t* work) const
{
    std::vector<HintStep> steps;
    while (true) {
        *work += static_cast<int64_t>(candidates_.size() + islands_.size());
        if (!exclude(bounds, true))
            return false;
        steps.clear();
        if (!collectSteps(bounds, 3, &steps))
            return false;
        if (steps.empty())
            return true;
        if (steps.front().kind == Kind::noSolution)
            return false;
        // Several steps may name the same candidate from its two ends, so the highest bound is
        // kept.
        for (const HintStep& step : steps)
            bounds.lo[step.candidate] = std::max(bounds.lo[step.candidate], step.lo);
        if (*work > trialWork)
            return true;
    }
}

// Looks for a value that leads to a contradiction, first at the bottom of each open range, then at
// the top. Both passes share one work budget. False means no usable trial was found, and find then
// falls back on the solution.
bool HintFinder::findTrial(const Bounds& bounds, int focusRow, int focusCol, HintStep* step) const
{
    std::vector<std::pair<int, int>> open;
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
        if (bounds.lo[i] < bounds.hi[i])
            open.push_back({std::min(distance(candidates_[i].a, focusRow, focusCol),
                                     distance(candidates_[i].b, focusRow, focusCol)),
                            i});
    // Candidates nearest the focus are tried first, with ties by index, so the first one refuted
    // is also a near one.
    std::sort(open.begin(), open.end());
    int64_t work = 0;
    auto tried = [&](int i, int value, int lo, int hi) {
        HintStep found;
        found.kind = Kind::trial;
        found.level = 4;
        found.island = candidates_[i].a;
        found.candidate = i;
        found.cause = i;
        found.tried = value;
        found.lo = lo;
        found.hi = hi;
        found.islands = {std::min(candidates_[i].a, candidates_[i].b), std::max(candidates_[i].a, candidates_[i].b)};
        found.candidates = {i};
        return found;
    };
    // Fewer lines first: a value ruled out at the bottom settles a bridge at once.
    for (const auto& [near, i] : open) {
        Bounds trial = bounds;
        // Supposes that no further line is built here. With bounds 0 to 2 the trial holds it at 0,
        // and a contradiction proves at least 1. A refutation counts even if it used up the
        // budget, which is why work is checked after it.
        trial.hi[i] = trial.lo[i];
        if (!holds(trial, &work)) {
            *step = tried(i, bounds.lo[i], bounds.lo[i] + 1, bounds.hi[i]);
            return true;
        }
        if (work > trialWork)
            return false;
    }
    // A value ruled out at the top settles nothing itself, but may let the counts settle one.
    Bounds narrowed = bounds;
    // Refuted tops pile up in narrowed, so later trials start from tighter bounds and several
    // refutations together can yield a step that none gives alone.
    for (const auto& [near, i] : open) {
        Bounds trial = narrowed;
        trial.lo[i] = trial.hi[i];
        if (holds(trial, &work)) {
            if (work > trialWork)
                return false;
            continue;
        }
        const int value = narrowed.hi[i];
        narrowed.hi[i] = value - 1;
        narrowed.causes[i] = Cause{Kind::trial, i};
        std::vector<HintStep> steps;
        if (!exclude(narrowed, true) || !collectSteps(narrowed, 3, &steps))
            return false;
        if (!steps.empty() && steps.front().kind != Kind::noSolution) {
            HintStep chosen = nearest(steps, focusRow, focusCol);
            // The step raises the chosen candidate, while cause and tried still name the candidate
            // and value whose trial failed, so the two may differ.
            HintStep found = tried(i, value, chosen.lo, chosen.hi);
            found.island = chosen.island;
            found.candidate = chosen.candidate;
            found.islands = chosen.islands;
            found.candidates = chosen.candidates;
            found.candidates.push_back(i);
            std::sort(found.candidates.begin(), found.candidates.end());
            found.candidates.erase(std::unique(found.candidates.begin(), found.candidates.end()), found.candidates.end());
            *step = found;
            return true;
        }
    }
    return false;
}

// Picks the easiest step, then the one closest to the focus, then the lowest candidate index. The
// list must not be empty, as the minimum is dereferenced at once.
HintStep HintFinder::nearest(std::vector<HintStep>& steps, int focusRow, int focusCol) const
{
    auto key = [&](const HintStep& step) {
        return std::make_tuple(step.level, distance(step.island, focusRow, focusCol), step.candidate);
    };
    HintStep best = *std::min_element(steps.begin(), steps.end(),
                                      [&](const HintStep& x, const HintStep& y) { return key(x) < key(y); });
    std::sort(best.islands.begin(), best.islands.end());
    best.islands.erase(std::unique(best.islands.begin(), best.islands.end()), best.islands.end());
    std::sort(best.candidates.begin(), best.candidates.end());
    best.candidates.erase(std::unique(best.candidates.begin(), best.candidates.end()), best.candidates.end());
    return best;
}

// Works from cheap to costly: bridges beyond the solution, counting, connection, trials, then the
// solution itself. A default step comes back when the sizes do not match, there are no islands or
// the board is already solved.
HintStep HintFinder::find(const std::vector<int>& built, int focusRow, int focusCol) const
{
    HintStep none;
    const int count = static_cast<int>(candidates_.size());
    if (static_cast<int>(built.size()) != count || islands_.empty())
        return none;
    std::vector<int> values(built);
    // The same range as for solution_, so the comparison of the two stays fair.
    for (int& value : values)
        value = std::clamp(value, 0, 9);
    if (values == solution_)
        return none;
    std::vector<HintStep> steps;
    // Must come before any deduction, since built values become lower bounds below and a bridge
    // beyond the solution would mislead each step drawn from them.
    for (int i = 0; i < count; ++i)
        if (values[i] > solution_[i]) {
            HintStep step;
            step.kind = Kind::wrongBridge;
            step.level = 1;
            const int a = candidates_[i].a, b = candidates_[i].b;
            step.island = distance(a, focusRow, focusCol) <= distance(b, focusRow, focusCol) ? a : b;
            step.candidate = i;
            step.lo = step.hi = solution_[i];
            step.tried = values[i];
            step.islands = {a, b};
            step.candidates = {i};
            steps.push_back(std::move(step));
        }
    if (!steps.empty())
        return nearest(steps, focusRow, focusCol);

    HintStep noSolution;
    noSolution.kind = Kind::noSolution;
    Bounds bounds{values, std::vector<int>(values.size(), 2), std::vector<Cause>(values.size())};
    // The cap of 2 gives way to a larger built value, so no range starts out with its upper bound
    // below its lower one.
    for (int i = 0; i < count; ++i)
        bounds.hi[i] = std::max(bounds.hi[i], bounds.lo[i]);
    HintStep found;
    bool have = false;
    for (int level : {1, 2}) {
        // Each level works on a fresh copy, so causes and bounds are found without the connection
        // rule. The later pass narrows bounds itself, and the trials start from that result.
        Bounds counted = bounds;
        if (!exclude(counted, false) || !collectSteps(counted, level, &steps))
            return noSolution;
        if ((have = !steps.empty())) {
            found = nearest(steps, focusRow, focusCol);
            break;
        }
    }
    if (!have) {
        if (!exclude(bounds, true) || !collectSteps(bounds, 3, &steps))
            return noSolution;
        if (!steps.empty() && steps.front().kind == Kind::noSolution)
            return noSolution;
        if ((have = !steps.empty()))
            found = nearest(steps, focusRow, focusCol);
        else
            have = findTrial(bounds, focusRow, focusCol, &found);
    }
    // A deduction that disagrees with the solution means the puzzle's own solution breaks the
    // rules: the solution still decides what solves the board, so it gives the hint.
    if (have && found.lo <= solution_[found.candidate])
        return found;
    steps.clear();
    // Here no value exceeds the solution and the two differ, so at least one candidate is short,
    // and its step gives the final value outright.
    for (int i = 0; i < count; ++i)
        if (values[i] < solution_[i]) {
            HintStep step;
            step.kind = Kind::solution;
            step.level = 5;
            step.island = std::min(candidates_[i].a, candidates_[i].b);
            step.candidate = i;
            step.lo = step.hi = solution_[i];
            step.islands = {step.island, std::max(candidates_[i].a, candidates_[i].b)};
            step.candidates = {i};
            steps.push_back(std::move(step));
        }
    return steps.empty() ? noSolution : nearest(steps, focusRow, focusCol);
}
