// BridgesSolver: narrowing each candidate's interval of values by the island counts, the
// crossings and the connection rule, then searching by branching on one candidate; the grading
// ladder on top of the same deductions. C++ standard library only.
#include "kelvo/solver/BridgesSolver.h"

#include <algorithm>
#include <utility>

#include "kelvo/solver/IslandGroups.h"

namespace {

// Past this depth the search stops rather than risk the stack: no board of a sane size needs it.
const int maxDepth = 4096;
// Cuts in the span before the labels are planted again: each further label falls into the span
// by chance with odds of 2 to the power of (cuts - 64), and then costs only a search.
const size_t replantAfter = 32;

uint64_t nextLabel(uint64_t* seed)
{
    uint64_t z = (*seed += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

BridgesSolver::BridgesSolver(const IslandGrid& grid, int64_t workLimit) : BridgesSolver(grid, nullptr, workLimit)
{
}

BridgesSolver::BridgesSolver(const IslandGrid& grid, const std::vector<Candidate>& candidates, int64_t workLimit)
    : BridgesSolver(grid, &candidates, workLimit)
{
}

BridgesSolver::BridgesSolver(const IslandGrid& grid, const std::vector<Candidate>* given, int64_t workLimit)
    : grid_(grid), found_(given ? std::vector<Candidate>() : grid.findCandidates()), candidates_(given ? *given : found_),
      incidentStart_(static_cast<size_t>(grid.islandsCount()) + 1, 0), incident_(candidates_.size() * 2),
      otherEnd_(candidates_.size() * 2), numbers_(static_cast<size_t>(grid.islandsCount())),
      workLimit_(workLimit), queued_(static_cast<size_t>(grid.islandsCount()), 0),
      reachedStamp_(static_cast<size_t>(grid.islandsCount()), 0), reachedSide_(static_cast<size_t>(grid.islandsCount()), 0),
      label_(candidates_.size(), 0), aroundSum_(static_cast<size_t>(grid.islandsCount()), 0),
      treeCandidate_(static_cast<size_t>(grid.islandsCount()), -1), treeParent_(static_cast<size_t>(grid.islandsCount()), -1),
      heldOn_(candidates_.size() * 2, -1)
{
    for (const Candidate& candidate : candidates_) {
        ++incidentStart_[candidate.a + 1];
        ++incidentStart_[candidate.b + 1];
    }
    for (size_t k = 1; k < incidentStart_.size(); ++k)
        incidentStart_[k] += incidentStart_[k - 1];
    std::vector<int> filled(incidentStart_.begin(), incidentStart_.end() - 1);
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        const int a = candidates_[i].a, b = candidates_[i].b;
        otherEnd_[filled[a]] = b;
        incident_[filled[a]++] = i;
        otherEnd_[filled[b]] = a;
        incident_[filled[b]++] = i;
    }
    renumber();
}

void BridgesSolver::renumber()
{
    // No island takes fewer than 0 or more than 8 ends, so a number beyond is as impossible as one
    // just past the bounds, and the groups' sums of what they miss cannot overflow on a hostile file.
    for (size_t k = 0; k < numbers_.size(); ++k)
        numbers_[k] = std::clamp(grid_.islands()[k].number, -1, 9);
}

void BridgesSolver::reset()
{
    state_ = State{std::vector<signed char>(candidates_.size(), 0), std::vector<signed char>(candidates_.size(), 2)};
    trail_.clear();
    keepingTrail_ = false;
    built_.reset(numbers_);
    planted_ = false;
    span_.clear();
    ++trialBase_;
    abandon();
}

bool BridgesSolver::tighten(int candidate, int lo, int hi)
{
    const int oldLo = state_.lo[candidate], oldHi = state_.hi[candidate];
    lo = std::max(lo, oldLo);
    hi = std::min(hi, oldHi);
    if (lo > hi)
        return false;
    if (lo == oldLo && hi == oldHi)
        return true;
    if (keepingTrail_)
        trail_.push_back({candidate, state_.lo[candidate], state_.hi[candidate]});
    state_.lo[candidate] = static_cast<signed char>(lo);
    state_.hi[candidate] = static_cast<signed char>(hi);
    const Candidate& pair = candidates_[candidate];
    if (lo > oldLo) {
        built_.build(pair.a, pair.b, lo - oldLo);
        regrouped_.push_back(pair.a);
    }
    if (hi == 0)
        cut_.push_back(candidate);
    narrowed_.push_back(candidate);
    for (int island : {pair.a, pair.b})
        if (!queued_[island]) {
            queued_[island] = 1;
            queue_.push_back(island);
        }
    if (oldLo == 0 && lo > 0)
        for (int other : pair.crossings)
            if (!tighten(other, 0, 0))
                return false;
    return true;
}

void BridgesSolver::undo(const Mark& mark)
{
    while (trail_.size() > mark.bounds) {
        const Bound& bound = trail_.back();
        state_.lo[bound.candidate] = bound.lo;
        state_.hi[bound.candidate] = bound.hi;
        trail_.pop_back();
    }
    built_.undo(mark.groups);
    if (mark.planting != planting_) {
        planted_ = false;
        span_.clear();
    } else {
        span_.resize(std::min(span_.size(), mark.cuts));
    }
}

bool BridgesSolver::reviseIsland(int island, int level)
{
    const Around around = aroundOf(island);
    work_ += static_cast<int64_t>(around.size()) + 1;
    const int number = numbers_[island];
    int low = 0, high = 0, widest = 0;
    for (int i : around) {
        low += state_.lo[i];
        high += state_.hi[i];
        widest = std::max(widest, state_.hi[i] - state_.lo[i]);
    }
    if (number < low || number > high)
        return false;
    // No interval is wider than the room left above the ends surely built and, where the partial
    // counts apply, below the ends still possible: nothing narrows (most revisions end here).
    const bool narrowsFromBelow = level >= partialCounts ? widest > high - number : number == high && widest > 0;
    if (widest <= number - low && !narrowsFromBelow)
        return true;
    for (int i : around) {
        int lo = state_.lo[i], hi = state_.hi[i];
        int newLo = lo;
        if (number == high)
            newLo = hi;
        else if (level >= partialCounts)
            newLo = std::max(lo, number - (high - hi));
        const int newHi = std::min(hi, number - (low - lo));
        // Most candidates keep their bounds: those need no call.
        if ((newLo > lo || newHi < hi) && !tighten(i, newLo, newHi))
            return false;
    }
    return true;
}

bool BridgesSolver::stillReachable(int a, int b)
{
    if (built_.find(a) == built_.find(b))
        return true;
    ++stamp_;
    const int ends[2] = {a, b};
    for (int side = 0; side < 2; ++side) {
        reachedStamp_[ends[side]] = stamp_;
        reachedSide_[ends[side]] = static_cast<char>(side);
        frontier_[side].assign(1, ends[side]);
    }
    // One island from each side in turn, so that the work is that of the smaller side.
    size_t next[2] = {0, 0};
    for (int side = 0;; side ^= 1) {
        if (next[side] == frontier_[side].size())
            return false;
        const int island = frontier_[side][next[side]++];
        work_ += static_cast<int64_t>(aroundOf(island).size()) + 1;
        for (int slot = incidentStart_[island]; slot < incidentStart_[island + 1]; ++slot) {
            if (state_.hi[incident_[slot]] == 0)
                continue;
            const int other = otherEnd_[slot];
            if (reachedStamp_[other] != stamp_) {
                reachedStamp_[other] = stamp_;
                reachedSide_[other] = static_cast<char>(side);
                frontier_[side].push_back(other);
            } else if (reachedSide_[other] != side) {
                return true;
            }
        }
    }
}

bool BridgesSolver::cutKeepsJoined(int candidate)
{
    const Candidate& pair = candidates_[candidate];
    if (!planted_)
        return stillReachable(pair.a, pair.b);
    ++work_;
    uint64_t label = label_[candidate];
    for (const Pivot& pivot : span_)
        if (label & pivot.bit)
            label ^= pivot.label;
    if (label != 0) {
        span_.push_back({label, label & (~label + 1)});
        return true;
    }
    // Some cuts with this one may part the islands, or the labels met by chance: the last cut of
    // a set that parts them always lands here, so searching here alone misses none.
    return stillReachable(pair.a, pair.b);
}

void BridgesSolver::plant()
{
    ++planting_;
    planted_ = false;
    span_.clear();
    const int islands = grid_.islandsCount();
    // Charged as a walk over the whole board, so that the work limit stops where it always did.
    work_ += islands + static_cast<int64_t>(candidates_.size());
    // Only a settled state has its open candidates at unfinished islands alone; a search is
    // always right.
    if (stopped_)
        return;
    // A candidate surely built is never cut while the labels hold, so each built group counts as
    // one island, and the walk and the labels cover only the candidates that may still be cut:
    // open ones at 0, which a settled state has at unfinished islands alone. The groups are
    // entered at their roots, each with its way back as a spanning tree.
    auto cuttable = [&](int candidate) { return state_.lo[candidate] == 0 && state_.hi[candidate] > 0; };
    ++stamp_;
    std::vector<int>& order = frontier_[0];
    const int first = built_.find(0);
    order.assign(1, first);
    reachedStamp_[first] = stamp_;
    treeCandidate_[first] = -1;
    int reached = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const int root = order[k];
        aroundSum_[root] = 0;
        reached += built_.size(root);
        built_.forUnfinished(root, [&](int island) {
            for (int slot = incidentStart_[island]; slot < incidentStart_[island + 1]; ++slot) {
                if (!cuttable(incident_[slot]))
                    continue;
                const int other = built_.find(otherEnd_[slot]);
                if (reachedStamp_[other] != stamp_) {
                    reachedStamp_[other] = stamp_;
                    treeCandidate_[other] = incident_[slot];
                    treeParent_[other] = root;
                    order.push_back(other);
                }
            }
        });
    }
    if (reached != islands)
        return;
    // Each candidate off the tree once, from its first island.
    for (int root : order)
        built_.forUnfinished(root, [&](int island) {
            for (int slot = incidentStart_[island]; slot < incidentStart_[island + 1]; ++slot) {
                const int i = incident_[slot];
                if (!cuttable(i) || candidates_[i].a != island)
                    continue;
                const int other = built_.find(otherEnd_[slot]);
                if (treeCandidate_[root] == i || treeCandidate_[other] == i)
                    continue;
                label_[i] = nextLabel(&labelSeed_);
                aroundSum_[root] ^= label_[i];
                aroundSum_[other] ^= label_[i];
            }
        });
    // Leaves first: a tree candidate's label sums the labels of the candidates that leave the
    // part of the tree below it, each of which closes a cycle through it.
    for (size_t k = order.size() - 1; k > 0; --k) {
        const int root = order[k];
        label_[treeCandidate_[root]] = aroundSum_[root];
        aroundSum_[treeParent_[root]] ^= aroundSum_[root];
    }
    planted_ = true;
}

bool BridgesSolver::labelsStale() const
{
    return !planted_ || span_.size() > replantAfter;
}

void BridgesSolver::plantIfStale()
{
    if (grid_.islandsCount() > 1 && labelsStale())
        plant();
}

bool BridgesSolver::everyIslandReachable()
{
    ++stamp_;
    std::vector<int>& reached = frontier_[0];
    reached.assign(1, 0);
    reachedStamp_[0] = stamp_;
    work_ += static_cast<int64_t>(candidates_.size());
    for (size_t k = 0; k < reached.size(); ++k)
        for (int slot = incidentStart_[reached[k]]; slot < incidentStart_[reached[k] + 1]; ++slot) {
            const int other = otherEnd_[slot];
            if (state_.hi[incident_[slot]] > 0 && reachedStamp_[other] != stamp_) {
                reachedStamp_[other] = stamp_;
                reached.push_back(other);
            }
        }
    return static_cast<int>(reached.size()) == grid_.islandsCount();
}

bool BridgesSolver::reviseClosing(int candidate, bool* changed)
{
    const int lo = state_.lo[candidate], hi = state_.hi[candidate];
    if (lo == hi)
        return true;
    const int islands = grid_.islandsCount();
    const int ga = built_.find(candidates_[candidate].a), gb = built_.find(candidates_[candidate].b);
    const int groupSize = ga == gb ? built_.size(ga) : built_.size(ga) + built_.size(gb);
    const int before = ga == gb ? built_.missing(ga) : built_.missing(ga) + built_.missing(gb);
    int top = hi;
    while (top > lo && groupSize < islands && before - 2 * (top - lo) == 0)
        --top;
    if (top == hi)
        return true;
    *changed = true;
    return tighten(candidate, lo, top);
}

int BridgesSolver::reviseConnection()
{
    const int islands = grid_.islandsCount();
    if (islands <= 1) {
        abandon();
        return 0;
    }
    // A group that misses nothing is closed; one that misses little decides the candidates at its
    // unfinished islands, which after the counts are the only open ones it has. What the
    // narrowing here adds to the lists is looked at in the same run.
    const int reach = 4;
    bool changed = false;
    size_t cut = 0, regrouped = 0, narrowed = 0;
    // The counts have settled when the rule runs, and nothing takes back the narrowing before the
    // first mark: labels planted there take in its cuts so far in a walk over what is still open,
    // check the later ones instead of a search each, and stay for the trials. A planting that
    // cannot reach every island finds them parted.
    if (!keepingTrail_ && labelsStale()) {
        plant();
        if (planted_)
            cut = cut_.size();
        else if (!stopped_)
            return -1;
    }
    // The islands were all joined before these cuts: one of them parts the islands exactly when
    // the cuts together do, so each cut is looked at with all of them made.
    while (cut < cut_.size() || regrouped < regrouped_.size() || narrowed < narrowed_.size()) {
        for (; cut < cut_.size(); ++cut)
            if (!cutKeepsJoined(cut_[cut]))
                return -1;
        for (; regrouped < regrouped_.size(); ++regrouped) {
            const int root = built_.find(regrouped_[regrouped]);
            ++work_;
            if (built_.missing(root) == 0 && built_.size(root) < islands)
                return -1;
            if (built_.missing(root) <= reach)
                built_.forUnfinished(root, [&](int unfinished) {
                    narrowed_.insert(narrowed_.end(), aroundOf(unfinished).begin(), aroundOf(unfinished).end());
                });
        }
        for (; narrowed < narrowed_.size(); ++narrowed) {
            ++work_;
            if (!reviseClosing(narrowed_[narrowed], &changed))
                return -1;
        }
    }
    cut_.clear();
    regrouped_.clear();
    narrowed_.clear();
    return changed ? 1 : 0;
}

bool BridgesSolver::abandon()
{
    for (int island : queue_)
        queued_[island] = 0;
    queue_.clear();
    cut_.clear();
    regrouped_.clear();
    narrowed_.clear();
    return false;
}

bool BridgesSolver::propagate(int level, bool everything)
{
    if (everything) {
        for (int k = 0; k < grid_.islandsCount(); ++k) {
            if (!queued_[k]) {
                queued_[k] = 1;
                queue_.push_back(k);
            }
            regrouped_.push_back(k);
        }
        work_ += static_cast<int64_t>(candidates_.size());
        for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
            if (state_.lo[i] > 0)
                for (int other : candidates_[i].crossings)
                    if (!tighten(other, 0, 0))
                        return abandon();
        if (level >= connection && grid_.islandsCount() > 1 && !everyIslandReachable())
            return abandon();
    }
    while (true) {
        while (!queue_.empty()) {
            int island = queue_.back();
            queue_.pop_back();
            queued_[island] = 0;
            if (!reviseIsland(island, level))
                return abandon();
            if (exhausted()) {
                // What was narrowed so far still holds; the caller sees that the work ran out.
                stopped_ = true;
                abandon();
                return true;
            }
        }
        if (level < connection) {
            abandon();
            return true;
        }
        int revised = reviseConnection();
        if (revised < 0)
            return abandon();
        if (revised == 0)
            return true;
    }
}

bool BridgesSolver::assume(int candidate, int value)
{
    // The state was narrowed before: only what the new value touches needs revising.
    if (!tighten(candidate, value, value))
        return abandon();
    return propagate(connection, false);
}

int BridgesSolver::chooseCandidate() const
{
    int best = -1, bestOpen = 0;
    for (int k = 0; k < grid_.islandsCount(); ++k) {
        int open = 0, first = -1;
        for (int i : aroundOf(k))
            if (state_.lo[i] < state_.hi[i] && ++open == 1)
                first = i;
        if (open > 0 && (best < 0 || open < bestOpen)) {
            bestOpen = open;
            best = first;
        }
    }
    return best;
}

void BridgesSolver::search(int depth, int limit, SolveResult* result, int* branches)
{
    if (static_cast<int>(result->solutions.size()) >= limit || stopped_)
        return;
    int candidate = chooseCandidate();
    if (candidate < 0) {
        std::vector<int> values(state_.lo.begin(), state_.lo.end());
        if (isSolution(values))
            result->solutions.push_back(values);
        return;
    }
    if (depth >= maxDepth) {
        stopped_ = true;
        return;
    }
    ++*branches;
    const int lo = state_.lo[candidate], hi = state_.hi[candidate];
    for (int value = lo; value <= hi && !stopped_; ++value) {
        // A planting in a branch is lost when the branch is taken back, and each costs a walk
        // over the board: the search keeps the labels it has, however full their span.
        if (!planted_)
            plantIfStale();
        const Mark before = mark();
        work_ += static_cast<int64_t>(candidates_.size());
        if (assume(candidate, value) && !stopped_)
            search(depth + 1, limit, result, branches);
        undo(before);
    }
}

SolveResult BridgesSolver::solve(int limit)
{
    work_ = 0;
    stopped_ = false;
    SolveResult result;
    int branches = 0;
    reset();
    if (grid_.islandsCount() > 0 && propagate(connection) && !stopped_)
        search(0, limit, &result, &branches);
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

void BridgesSolver::knowSolution(const std::vector<int>& values)
{
    solution_.clear();
    if (isSolution(values))
        solution_.assign(values.begin(), values.end());
}

bool BridgesSolver::holdsSolution() const
{
    if (solution_.empty())
        return false;
    for (size_t i = 0; i < solution_.size(); ++i)
        if (solution_[i] < state_.lo[i] || solution_[i] > state_.hi[i])
            return false;
    return true;
}

int BridgesSolver::runTrials(int* trials, bool spareSolution)
{
    int progress = 0;
    for (int i = 0; i < static_cast<int>(candidates_.size()) && !stopped_; ++i) {
        for (int end = 0; end < 2 && state_.lo[i] < state_.hi[i]; ++end) {
            int64_t& held = heldOn_[static_cast<size_t>(i) * 2 + static_cast<size_t>(end)];
            const int value = end == 0 ? state_.lo[i] : state_.hi[i];
            if (held == trialBase_ || (spareSolution && value == solution_[i]))
                continue;
            plantIfStale();
            const Mark before = mark();
            const bool holds = assume(i, value);
            undo(before);
            if (stopped_)
                continue;
            if (holds) {
                held = trialBase_;
                continue;
            }
            ++trialBase_;
            ++*trials;
            progress = 1;
            const bool narrowed = end == 0 ? tighten(i, value + 1, state_.hi[i]) : tighten(i, state_.lo[i], value - 1);
            if (!narrowed || !propagate(connection, false)) {
                abandon();
                return -1;
            }
        }
    }
    return progress;
}

bool BridgesSolver::settleByTrials(int* trials)
{
    // The deductions keep every solution the state holds: one held now is held throughout. Known
    // values taken as given may have left it out, and then every trial runs.
    const bool spareSolution = holdsSolution();
    while (!stopped_ && !isFixed()) {
        int progress = runTrials(trials, spareSolution);
        if (progress < 0)
            return false;
        if (progress == 0)
            break;
    }
    return true;
}

bool BridgesSolver::openAfter(int difficulty, std::vector<int>* open, const std::vector<int>& known)
{
    work_ = 0;
    stopped_ = false;
    int trials = 0;
    // The known values go in before the first narrowing, so that the board is narrowed once.
    bool settled = false;
    if (difficulty > connection && !known.empty()) {
        reset();
        bool holds = true;
        for (int i = 0; i < static_cast<int>(candidates_.size()) && holds; ++i)
            holds = known[i] < 0 || tighten(i, known[i], known[i]);
        settled = holds && propagate(connection) && settleByTrials(&trials);
        // Values that do not hold together are no help: the trials go on without them, with
        // their own work.
        if (!settled) {
            abandon();
            work_ = 0;
            stopped_ = false;
        }
    }
    if (!settled) {
        reset();
        if (!propagate(std::min<int>(difficulty, connection)))
            return false;
        if (difficulty > connection && !settleByTrials(&trials))
            return false;
    }
    listOpen(open);
    return true;
}

void BridgesSolver::listOpen(std::vector<int>* open) const
{
    open->clear();
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
        if (state_.lo[i] < state_.hi[i])
            open->push_back(i);
}

Grade BridgesSolver::grade(std::vector<int>* open, bool trialsLikely)
{
    work_ = 0;
    stopped_ = false;
    Grade grade;
    if (open)
        open->clear();
    // The rules of a level narrow the more the narrower the state they see, so each level ends on
    // the widest state its rules leave as it is. The connection rule's end is such a state for the
    // rules below, so within theirs: a board it leaves open is open at every level below as well,
    // and one it finds failing has no solution.
    bool ladder = true;
    if (trialsLikely) {
        reset();
        if (!propagate(connection))
            return grade;
        // Settled without trials after all: the levels from the first, with the work they took.
        ladder = !stopped_ && isFixed();
        if (ladder)
            work_ = 0;
    }
    if (ladder)
        for (int level : {counts, partialCounts, connection}) {
            reset();
            if (!propagate(level))
                return grade;
            if (stopped_)
                break;
            if (isFixed()) {
                grade.difficulty = isSolution(std::vector<int>(state_.lo.begin(), state_.lo.end())) ? level : 0;
                return grade;
            }
        }
    if (!settleByTrials(&grade.trials))
        return grade;
    if (!stopped_ && isFixed()) {
        if (isSolution(std::vector<int>(state_.lo.begin(), state_.lo.end())))
            grade.difficulty = grade.trials <= Grade::fewTrials ? 4 : 5;
        return grade;
    }
    if (open && !stopped_) {
        listOpen(open);
        return grade;
    }
    SolveResult result;
    if (!stopped_)
        search(0, 2, &result, &grade.guesses);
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
