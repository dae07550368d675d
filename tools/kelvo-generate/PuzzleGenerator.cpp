// PuzzleGenerator: a random tree of bridges with a few loops closed, then rounds of repairs (split
// a bridge with a new island, change a bridge's count, add a bridge) where the deductions stay
// open, until the solver proves the one solution; easing and loosening steer it to a grade.
#include "PuzzleGenerator.h"

#include "kelvo/solver/IslandGroups.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace {

// The four neighbouring directions as row and column steps: right, down, left, up; the opposite
// of direction d is d ^ 2.
const int rowStep[] = {0, 1, 0, -1};
const int colStep[] = {1, 0, -1, 0};

// The longest bridge of a drawn solution unless asked otherwise: on the samples, none is longer.
const int longestByDefault = 7;
// Rounds of repairs before the generator gives up on a drawn solution; boards of every size
// settle in far fewer.
const int maxRounds = 200;
// Steps of easing and loosening towards the grade asked for.
const int maxSteps = 3000;
// The side of the windows that a larger board is first settled in: the trials of a whole large
// board cost far more than those of its windows, as their narrowings run round long detours.
const int windowSide = 40;
// The windows have done their part when at most this many open groups are left beyond those kept.
const size_t fewGroups = 8;

uint64_t mixed(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

PuzzleGenerator::PuzzleGenerator(int width, int height, const PuzzleShape& shape, uint64_t seed)
    : width_(width), height_(height), shape_(shape), random_(seed),
      spotAt_(static_cast<size_t>(width * height), -1), coveredBy_(static_cast<size_t>(width * height), -1)
{
    if (shape_.longest <= 0)
        shape_.longest = std::max(2, std::min(std::max(width, height) / 2, longestByDefault));
}

uint64_t PuzzleGenerator::puzzleSeed(uint64_t volumeSeed, int index, int attempt)
{
    return mixed(mixed(mixed(volumeSeed) ^ static_cast<uint64_t>(index)) ^ static_cast<uint64_t>(attempt));
}

GeneratedPuzzle PuzzleGenerator::make(int width, int height, const PuzzleShape& shape, int difficulty,
                                      uint64_t volumeSeed, int index, int firstDraw, int* draw)
{
    GeneratedPuzzle puzzle;
    for (*draw = firstDraw; *draw < firstDraw + maxDraws; ++*draw) {
        puzzle = PuzzleGenerator(width, height, shape, puzzleSeed(volumeSeed, index, *draw)).generate(difficulty);
        if (puzzle.made)
            break;
    }
    return puzzle;
}

int PuzzleGenerator::addSpot(int row, int col)
{
    spots_.push_back({row, col});
    spotAt_[cellOf(row, col)] = static_cast<int>(spots_.size()) - 1;
    return static_cast<int>(spots_.size()) - 1;
}

void PuzzleGenerator::rebuildCells()
{
    std::fill(spotAt_.begin(), spotAt_.end(), -1);
    std::fill(coveredBy_.begin(), coveredBy_.end(), -1);
    for (size_t s = 0; s < spots_.size(); ++s)
        spotAt_[cellOf(spots_[s].row, spots_[s].col)] = static_cast<int>(s);
    for (size_t k = 0; k < bridges_.size(); ++k)
        cover(static_cast<int>(k), static_cast<int>(k));
}

void PuzzleGenerator::cover(int bridge, int by)
{
    const Spot &p = spots_[bridges_[bridge].a], &q = spots_[bridges_[bridge].b];
    int dr = (q.row > p.row) - (q.row < p.row), dc = (q.col > p.col) - (q.col < p.col);
    for (int r = p.row + dr, c = p.col + dc; r != q.row || c != q.col; r += dr, c += dc)
        coveredBy_[cellOf(r, c)] = by;
}

bool PuzzleGenerator::addBranch(int from, int direction, int length, int count)
{
    const Spot start = spots_[from];
    for (int step = 1; step < length; ++step)
        if (!isClear(start.row + rowStep[direction] * step, start.col + colStep[direction] * step))
            return false;
    const int row = start.row + rowStep[direction] * length, col = start.col + colStep[direction] * length;
    if (!isClear(row, col))
        return false;
    // Islands keep a cell of water between them, as on the samples.
    for (int d = 0; d < 4; ++d)
        if (spotAt(row + rowStep[d], col + colStep[d]) >= 0)
            return false;
    const int to = addSpot(row, col);
    bridges_.push_back({from, to, count});
    for (int step = 1; step < length; ++step)
        coveredBy_[cellOf(start.row + rowStep[direction] * step, start.col + colStep[direction] * step)] =
            static_cast<int>(bridges_.size()) - 1;
    return true;
}

void PuzzleGenerator::drawSolution()
{
    const int wanted = std::max(2, width_ * height_ * shape_.density / 100);
    auto count = [this]() { return chance(shape_.doubles) ? 2 : 1; };
    if (shape_.symmetric) {
        // A ring of four islands on the corners of a rectangle about the centre: its own mirror.
        const int row = pick(std::max(1, (height_ - 1) / 2)), col = pick(std::max(1, (width_ - 1) / 2));
        const int top = addSpot(row, col), right = addSpot(row, width_ - 1 - col);
        const int bottom = addSpot(height_ - 1 - row, width_ - 1 - col), left = addSpot(height_ - 1 - row, col);
        const int across = count(), down = count();
        bridges_ = {{top, right, across}, {bottom, left, across}, {right, bottom, down}, {left, top, down}};
        rebuildCells();
    } else {
        addSpot(pick(height_), pick(width_));
    }
    for (int attempt = 0; attempt < wanted * 40 && static_cast<int>(spots_.size()) < wanted; ++attempt) {
        const int from = pick(static_cast<int>(spots_.size())), direction = pick(4);
        const int length = 2 + pick(std::max(1, shape_.longest - 1)), bridges = count();
        if (!addBranch(from, direction, length, bridges) || !shape_.symmetric)
            continue;
        const Spot target = spots_.back();
        const Spot image = mirror(spots_[from]);
        if (target.row == image.row && target.col == image.col)
            continue;  // the branch through the centre is its own mirror
        const int twin = spotAt(image.row, image.col);
        if (twin < 0 || !addBranch(twin, direction ^ 2, length, bridges)) {
            // The branch without its mirror goes again: its cells are water once more.
            cover(static_cast<int>(bridges_.size()) - 1, -1);
            spotAt_[cellOf(target.row, target.col)] = -1;
            spots_.pop_back();
            bridges_.pop_back();
        }
    }
    closeLoops();
}

void PuzzleGenerator::closeLoops()
{
    const Board& drawn = board();
    std::vector<int> order(drawn.candidates.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random_);
    for (int i : order) {
        if (drawn.solution[i] != 0 || !chance(33))
            continue;
        const int a = drawn.spotOfIsland[drawn.candidates[i].a], b = drawn.spotOfIsland[drawn.candidates[i].b];
        bool clear = true;
        drawn.grid.between(drawn.candidates[i].a, drawn.candidates[i].b, [&](int r, int c) { clear = clear && bridgeAt(r, c) < 0; });
        if (!clear)
            continue;
        bridges_.push_back({a, b, chance(shape_.doubles) ? 2 : 1});
        drawn.grid.between(drawn.candidates[i].a, drawn.candidates[i].b,
                           [&](int r, int c) { coveredBy_[cellOf(r, c)] = static_cast<int>(bridges_.size()) - 1; });
    }
}

bool PuzzleGenerator::sameLayout() const
{
    if (board_.spotOfIsland.size() != spots_.size())
        return false;
    for (size_t k = 0; k < spots_.size(); ++k) {
        const Spot& spot = spots_[board_.spotOfIsland[k]];
        const Island& island = board_.grid.islands()[k];
        if (spot.row != island.row || spot.col != island.col)
            return false;
    }
    return true;
}

const PuzzleGenerator::Board& PuzzleGenerator::board()
{
    // The candidates follow from the islands' places alone, and most rounds change only bridges:
    // the board is found again only when an island came, went or moved.
    if (!sameLayout()) {
        solver_.reset();
        board_.grid = IslandGrid(width_, height_);
        board_.spotOfIsland.clear();
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c)
                if (int s = spotAt_[cellOf(r, c)]; s >= 0) {
                    board_.grid.addIsland(r, c, 0);
                    board_.spotOfIsland.push_back(s);
                }
        board_.candidates = board_.grid.findCandidates();
        candidateAt_.assign(spotAt_.size() * 2, -1);
        for (size_t i = 0; i < board_.candidates.size(); ++i) {
            const Island &a = board_.grid.islands()[board_.candidates[i].a], &b = board_.grid.islands()[board_.candidates[i].b];
            candidateAt_[static_cast<size_t>(closedKey(a, b))] = static_cast<int>(i);
        }
        lineAt_.clear();
    }
    std::vector<int> numbers(spots_.size(), 0);
    board_.solution.assign(board_.candidates.size(), 0);
    for (const Bridge& bridge : bridges_) {
        numbers[bridge.a] += bridge.count;
        numbers[bridge.b] += bridge.count;
        const Spot &p = spots_[bridge.a], &q = spots_[bridge.b];
        const bool pFirst = p.row < q.row || (p.row == q.row && p.col < q.col);
        const Spot& first = pFirst ? p : q;
        if (int i = candidateAt_[static_cast<size_t>(cellOf(first.row, first.col)) * 2 + (p.row == q.row ? 0 : 1)]; i >= 0)
            board_.solution[i] = bridge.count;
    }
    for (size_t k = 0; k < board_.spotOfIsland.size(); ++k)
        board_.grid.setNumber(static_cast<int>(k), numbers[board_.spotOfIsland[k]]);
    return board_;
}

BridgesSolver& PuzzleGenerator::boardSolver()
{
    if (solver_)
        solver_->renumber();
    else
        solver_ = std::make_unique<BridgesSolver>(board_.grid, board_.candidates);
    solver_->knowSolution(board_.solution);
    return *solver_;
}

void PuzzleGenerator::splitBridge(int bridge, Spot at)
{
    const int spot = addSpot(at.row, at.col);
    const Bridge whole = bridges_[bridge];
    bridges_[bridge].b = spot;
    bridges_.push_back({spot, whole.b, whole.count});
    coveredBy_[cellOf(at.row, at.col)] = -1;
    cover(static_cast<int>(bridges_.size()) - 1, static_cast<int>(bridges_.size()) - 1);
}

bool PuzzleGenerator::repair(const Board& board, int candidate, bool newIslands)
{
    const Candidate& pair = board.candidates[candidate];
    const int a = board.spotOfIsland[pair.a], b = board.spotOfIsland[pair.b];
    touched_.insert(touched_.end(), {cellOf(spots_[a].row, spots_[a].col), cellOf(spots_[b].row, spots_[b].col)});
    std::vector<Spot> inner;
    bool blocked = false, crossed = false;
    board.grid.between(pair.a, pair.b, [&](int r, int c) {
        inner.push_back({r, c});
        blocked = blocked || spotAt(r, c) >= 0;
    });
    // An earlier repair of the round may have put an island on the way: the pair is gone.
    if (blocked)
        return false;
    // The pair's bridge covers the cells between; only islands side by side need the list.
    int bridge = inner.empty() ? -1 : bridgeAt(inner[0].row, inner[0].col);
    if (bridge >= 0 && !((bridges_[bridge].a == a && bridges_[bridge].b == b) || (bridges_[bridge].a == b && bridges_[bridge].b == a)))
        bridge = -1;
    for (size_t k = 0; inner.empty() && k < bridges_.size() && bridge < 0; ++k)
        if ((bridges_[k].a == a && bridges_[k].b == b) || (bridges_[k].a == b && bridges_[k].b == a))
            bridge = static_cast<int>(k);
    for (const Spot& cell : inner)
        crossed = crossed || (bridgeAt(cell.row, cell.col) >= 0 && bridgeAt(cell.row, cell.col) != bridge);
    enum Change { split, toggle, add, branch };
    std::vector<Change> changes;
    if (bridge >= 0) {
        if (!inner.empty() && newIslands)
            changes.insert(changes.end(), {split, split, split});
        changes.insert(changes.end(), {toggle, toggle});
    } else {
        if (!crossed)
            changes.insert(changes.end(), {add, add});
        if (!shape_.symmetric && !inner.empty() && newIslands)
            changes.insert(changes.end(), {branch, branch});
    }
    while (!changes.empty()) {
        const size_t chosen = static_cast<size_t>(pick(static_cast<int>(changes.size())));
        const Change change = changes[chosen];
        changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(chosen));
        if (change == toggle) {
            bridges_[bridge].count = 3 - bridges_[bridge].count;
        } else if (change == add) {
            bridges_.push_back({a, b, chance(shape_.doubles) ? 2 : 1});
            cover(static_cast<int>(bridges_.size()) - 1, static_cast<int>(bridges_.size()) - 1);
        } else if (change == split) {
            // Away from the ends where the bridge is long enough, so that islands keep apart.
            size_t first = inner.size() >= 3 ? 1 : 0, last = inner.size() >= 3 ? inner.size() - 2 : inner.size() - 1;
            const Spot at = inner[first + static_cast<size_t>(pick(static_cast<int>(last - first + 1)))];
            const Spot image = mirror(at);
            const bool alone = image.row == at.row && image.col == at.col;
            if (shape_.symmetric && !alone && bridgeAt(image.row, image.col) < 0)
                continue;
            splitBridge(bridge, at);
            if (shape_.symmetric && !alone)
                splitBridge(bridgeAt(image.row, image.col), image);
        } else {
            // A new island on the pair's way, joined to the nearer end by one bridge.
            size_t reach = 0;
            while (reach < inner.size() && bridgeAt(inner[reach].row, inner[reach].col) < 0)
                ++reach;
            if (reach == 0)
                continue;
            const Spot at = inner[static_cast<size_t>(pick(static_cast<int>(reach)))];
            const int spot = addSpot(at.row, at.col);
            bridges_.push_back({a, spot, 1});
            cover(static_cast<int>(bridges_.size()) - 1, static_cast<int>(bridges_.size()) - 1);
        }
        ++repairs_;
        return true;
    }
    return false;
}

bool PuzzleGenerator::loosen(int near)
{
    const int count = static_cast<int>(bridges_.size());
    // A bridge at the island, or any.
    auto anyBridge = [&]() {
        std::vector<int> at;
        for (int k = 0; k < count && near >= 0; ++k)
            if (bridges_[k].a == near || bridges_[k].b == near)
                at.push_back(k);
        return at.empty() ? pick(count) : at[static_cast<size_t>(pick(static_cast<int>(at.size())))];
    };
    switch (pick(3)) {
    case 0: {
        // An island between two bridges of one count in one line goes; the bridges become one.
        const int spot = near >= 0 ? near : pick(static_cast<int>(spots_.size()));
        std::vector<int> at;
        for (int k = 0; k < count; ++k)
            if (bridges_[k].a == spot || bridges_[k].b == spot)
                at.push_back(k);
        if (at.size() != 2 || bridges_[at[0]].count != bridges_[at[1]].count)
            return false;
        const int p = bridges_[at[0]].a == spot ? bridges_[at[0]].b : bridges_[at[0]].a;
        const int q = bridges_[at[1]].a == spot ? bridges_[at[1]].b : bridges_[at[1]].a;
        const Spot &s = spots_[spot], &sp = spots_[p], &sq = spots_[q];
        const bool line = (sp.row == s.row && sq.row == s.row && (sp.col < s.col) != (sq.col < s.col)) ||
                          (sp.col == s.col && sq.col == s.col && (sp.row < s.row) != (sq.row < s.row));
        if (!line || shape_.symmetric)
            return false;
        bridges_[at[0]] = {p, q, bridges_[at[0]].count};
        bridges_.erase(bridges_.begin() + at[1]);
        spots_.erase(spots_.begin() + spot);
        for (Bridge& bridge : bridges_) {
            bridge.a -= bridge.a > spot;
            bridge.b -= bridge.b > spot;
        }
        break;
    }
    case 1:
        bridges_[static_cast<size_t>(anyBridge())].count ^= 3;
        break;
    default: {
        // A bridge of a loop goes, when every island stays joined to the others.
        const int dropped = anyBridge();
        IslandGroups groups(static_cast<int>(spots_.size()));
        int joined = 1;
        for (int k = 0; k < count; ++k)
            if (k != dropped && groups.join(bridges_[k].a, bridges_[k].b))
                ++joined;
        if (joined != static_cast<int>(spots_.size()))
            return false;
        bridges_.erase(bridges_.begin() + dropped);
    }
    }
    rebuildCells();
    return true;
}

std::vector<std::vector<int>> PuzzleGenerator::clusters(const Board& board, const std::vector<int>& open)
{
    IslandGroups groups(board.grid.islandsCount());
    for (int i : open)
        groups.join(board.candidates[i].a, board.candidates[i].b);
    std::vector<int> slot(static_cast<size_t>(board.grid.islandsCount()), -1);
    std::vector<std::vector<int>> out;
    for (int i : open) {
        int root = groups.find(board.candidates[i].a);
        if (slot[root] < 0) {
            slot[root] = static_cast<int>(out.size());
            out.emplace_back();
        }
        out[slot[root]].push_back(i);
    }
    std::shuffle(out.begin(), out.end(), random_);
    return out;
}

void PuzzleGenerator::findLines()
{
    lineAt_.assign(spotAt_.size() * 2, -1);
    endsAt_.assign(board_.spotOfIsland.size() * 4, -1);
    for (int i = 0; i < static_cast<int>(board_.candidates.size()); ++i) {
        const Candidate& pair = board_.candidates[i];
        const int across = board_.grid.islands()[pair.a].row == board_.grid.islands()[pair.b].row ? 0 : 1;
        board_.grid.between(pair.a, pair.b, [&](int r, int c) { lineAt_[static_cast<size_t>(cellOf(r, c)) * 2 + across] = i; });
        endsAt_[static_cast<size_t>(pair.a) * 4 + across] = i;
        endsAt_[static_cast<size_t>(pair.b) * 4 + 2 + across] = i;
    }
}

std::vector<int> PuzzleGenerator::knownAway(const std::vector<char>& closed)
{
    if (lineAt_.empty())
        findLines();
    std::vector<int> known(board_.candidates.size(), -1);
    for (size_t i = 0; i < board_.candidates.size(); ++i)
        if (closed[i])
            known[i] = board_.solution[i];
    // The cells within reach of this round's repairs, by steps from the islands they changed: the
    // candidates that end on them or run across them are not known.
    std::vector<char> near(spotAt_.size(), 0);
    const int reach = 2 * shape_.longest;
    for (int cell : touched_) {
        const int row = cell / width_, col = cell % width_;
        for (int r = std::max(0, row - reach); r <= std::min(height_ - 1, row + reach); ++r) {
            const int span = reach - std::abs(r - row);
            for (int c = std::max(0, col - span); c <= std::min(width_ - 1, col + span); ++c) {
                if (std::exchange(near[cellOf(r, c)], 1))
                    continue;
                const int island = board_.grid.islandAt(r, c);
                const int* ends = island >= 0 ? &endsAt_[static_cast<size_t>(island) * 4] : &lineAt_[static_cast<size_t>(cellOf(r, c)) * 2];
                for (int k = 0; k < (island >= 0 ? 4 : 2); ++k)
                    if (ends[k] >= 0)
                        known[ends[k]] = -1;
            }
        }
    }
    return known;
}

PuzzleGenerator::Region PuzzleGenerator::region(const Board& board, const std::vector<int>& known) const
{
    const int islands = board.grid.islandsCount(), count = static_cast<int>(board.candidates.size());
    std::vector<int> numbers(static_cast<size_t>(islands));
    for (int k = 0; k < islands; ++k)
        numbers[k] = board.grid.islands()[k].number;
    IslandGroups joined(islands);
    for (int i = 0; i < count; ++i)
        if (known[i] > 0) {
            numbers[board.candidates[i].a] -= known[i];
            numbers[board.candidates[i].b] -= known[i];
            joined.join(board.candidates[i].a, board.candidates[i].b);
        }
    // Per candidate its index in the region, -1 for one known or crossed by a known bridge.
    std::vector<int> kept(static_cast<size_t>(count), -1);
    std::vector<int> islandIn(static_cast<size_t>(islands), -1);
    Region out;
    for (int i = 0; i < count; ++i) {
        const Candidate& pair = board.candidates[i];
        auto crossedByKnown = [&](int j) { return known[j] > 0; };
        if (known[i] >= 0 || std::any_of(pair.crossings.begin(), pair.crossings.end(), crossedByKnown))
            continue;
        kept[i] = static_cast<int>(out.onBoard.size());
        out.onBoard.push_back(i);
        islandIn[pair.a] = islandIn[pair.b] = 0;
    }
    out.grid = IslandGrid(width_, height_);
    // The last island of each group of known bridges met so far, in the region's indices.
    std::vector<int> lastOf(static_cast<size_t>(islands), -1);
    std::vector<Candidate> links;
    for (int k = 0; k < islands; ++k) {
        if (islandIn[k] < 0)
            continue;
        islandIn[k] = out.grid.addIsland(board.grid.islands()[k].row, board.grid.islands()[k].col, numbers[k]);
        int& last = lastOf[joined.find(k)];
        if (last >= 0)
            links.push_back({last, islandIn[k], {}});
        last = islandIn[k];
    }
    out.candidates.reserve(out.onBoard.size() + links.size());
    out.solution.reserve(out.onBoard.size() + links.size());
    for (int i : out.onBoard) {
        Candidate pair{islandIn[board.candidates[i].a], islandIn[board.candidates[i].b], {}};
        for (int j : board.candidates[i].crossings)
            if (kept[j] >= 0)
                pair.crossings.push_back(kept[j]);
        out.candidates.push_back(std::move(pair));
        out.solution.push_back(board.solution[i]);
    }
    out.known.assign(out.candidates.size(), -1);
    for (const Candidate& link : links) {
        for (int end : {link.a, link.b})
            out.grid.setNumber(end, out.grid.islands()[end].number + 1);
        out.candidates.push_back(link);
        out.solution.push_back(1);
        out.known.push_back(1);
    }
    return out;
}

std::vector<int> PuzzleGenerator::knownOnLines(const Board& board, int round) const
{
    // The lines move every round, so that what lay on them is settled in a window the next time.
    const int offsets[][2] = {{0, 0}, {windowSide / 2, windowSide / 2}, {windowSide / 4, 3 * windowSide / 4}, {3 * windowSide / 4, windowSide / 4}};
    const int* offset = offsets[round % 4];
    // Per row and per column, the cells past the last line before it.
    std::vector<int> past[2];
    for (int axis = 0; axis < 2; ++axis)
        for (int k = 0; k < (axis == 0 ? height_ : width_); ++k)
            past[axis].push_back(((k - offset[axis]) % windowSide + windowSide) % windowSide);
    auto onLine = [&](int axis, int from, int to) {
        return past[axis][from] == 0 || past[axis][from] + to - from >= windowSide;
    };
    std::vector<int> known(board.candidates.size(), -1);
    for (size_t i = 0; i < board.candidates.size(); ++i) {
        const Island &a = board.grid.islands()[board.candidates[i].a], &b = board.grid.islands()[board.candidates[i].b];
        if (onLine(0, a.row, b.row) || onLine(1, a.col, b.col))
            known[i] = board.solution[i];
    }
    return known;
}

bool PuzzleGenerator::solveRound(const Board& current, int tool, const std::vector<int>& values, bool nearRepairs,
                                 bool grading, std::vector<int>* open, Grade* graded)
{
    const auto unknown = std::count(values.begin(), values.end(), -1);
    if (tool > 3 && nearRepairs && unknown * 2 < static_cast<std::ptrdiff_t>(values.size())) {
        // Most of the board known: the round solves only the region near the repairs, at its cost.
        const Region near = region(current, values);
        BridgesSolver solver(near.grid, near.candidates);
        solver.knowSolution(near.solution);
        if (!solver.openAfter(tool, open, near.known))
            return false;
        // The links come last and are fixed: every open candidate is one of the board's.
        for (int& i : *open)
            i = near.onBoard[i];
        return true;
    }
    BridgesSolver& solver = boardSolver();
    if (grading) {
        *graded = solver.grade(open, true);
        return true;
    }
    return solver.openAfter(tool, open, values);
}

bool PuzzleGenerator::repairUntil(int tool, size_t keep, Grade* graded)
{
    // What a round takes as known: the values on the windows' lines, nothing, or the last round's
    // deductions away from its repairs.
    enum class Known { onLines, none, away };
    // Known values only spare trials, which come above the connection rule (level 3).
    Known known = tool > 3 && std::max(width_, height_) > windowSide ? Known::onLines : Known::none;
    // The windows' lines and the repairs nearby both take values the deductions may not reach.
    // On a small board the grade measured later finds the rare second solution; one settled in
    // windows leaves more, so it ends on a round over the whole board, which repairs them all at
    // once instead of one a search.
    const bool endWhole = known == Known::onLines;
    // Per candidate of the last round's board, 1 where the round closed it.
    std::vector<char> closed;
    for (int round = 0; round < maxRounds; ++round) {
        // After new islands the candidates closed are found again by their first island's cell
        // and direction, and the cell of the other island.
        const bool moved = known == Known::away && !sameLayout();
        std::vector<std::pair<int, int>> closedCells;
        for (size_t i = 0; moved && i < board_.candidates.size(); ++i)
            if (closed[i]) {
                const Island &a = board_.grid.islands()[board_.candidates[i].a], &b = board_.grid.islands()[board_.candidates[i].b];
                closedCells.emplace_back(closedKey(a, b), cellOf(b.row, b.col));
            }
        const Board& current = board();
        if (moved) {
            closed.assign(current.candidates.size(), 0);
            for (const auto& [key, to] : closedCells)
                if (const int i = candidateAt_[static_cast<size_t>(key)]; i >= 0) {
                    const Island& b = current.grid.islands()[current.candidates[i].b];
                    closed[i] = cellOf(b.row, b.col) == to;
                }
        }
        std::vector<int> open;
        *graded = Grade();
        // Far from this round's repairs the last round's deductions still stand, in all but rare
        // boards: the trials only run near the repairs.
        const std::vector<int> values = known == Known::onLines ? knownOnLines(current, round)
                                        : known == Known::away   ? knownAway(closed)
                                                                 : std::vector<int>();
        // A round over the whole board that may be the last grades it on the way: its trials are
        // those of the grade.
        if (!solveRound(current, tool, values, known == Known::away, known == Known::none && endWhole, &open, graded))
            return false;
        touched_.clear();
        closed.assign(current.candidates.size(), 1);
        for (int i : open)
            closed[i] = 0;
        std::vector<std::vector<int>> groups = clusters(current, open);
        // The windows have done their part once few groups are left: the rounds nearby settle
        // those, and the last round over the whole board what the windows' lines hid.
        const bool windowsDone = known == Known::onLines && groups.size() <= keep + fewGroups;
        if (groups.size() <= keep) {
            if (known == Known::none || !endWhole)
                return true;
            known = Known::none;
            continue;
        }
        if (known == Known::none || windowsDone)
            known = Known::away;
        // The groups kept open are the smallest: what the later deductions have to settle.
        std::stable_sort(groups.begin(), groups.end(), [](const auto& x, const auto& y) { return x.size() < y.size(); });
        // On a board settled in windows, new islands open new places faster than they settle them
        // (near the repairs the open candidates grew for ten or twenty rounds on half the seeds of
        // 100 x 100): the repairs in the windows and nearby change bridges only, unless none can.
        bool newIslands = known == Known::none || tool <= 3 || !endWhole, changed = false;
        // A repair for every few open candidates, so that large groups shrink in few rounds; in
        // the windows one for each, as every round there solves the whole board again (with
        // bridges only changed, that settles sooner than it opens new places).
        const size_t share = known == Known::onLines ? 1 : 4;
        for (int pass = 0; pass < 2 && !changed; ++pass, newIslands = true) {
            for (size_t g = keep; g < groups.size(); ++g) {
                std::shuffle(groups[g].begin(), groups[g].end(), random_);
                size_t wanted = std::max<size_t>(1, groups[g].size() / share), done = 0;
                for (size_t k = 0; k < groups[g].size() && done < wanted; ++k)
                    done += repair(current, groups[g][k], newIslands);
                changed = changed || done > 0;
            }
        }
        if (!changed)
            return false;
    }
    return false;
}

int PuzzleGenerator::separate()
{
    const Board& current = board();
    SolveResult result = boardSolver().solve(2);
    if (result.verdict != SolveResult::Verdict::several)
        return result.verdict == SolveResult::Verdict::unique ? 1 : -1;
    // Repaired where another solution differs from the one drawn.
    std::vector<int> differing;
    for (const std::vector<int>& other : result.solutions)
        for (size_t i = 0; i < other.size(); ++i)
            if (other[i] != current.solution[i])
                differing.push_back(static_cast<int>(i));
    std::shuffle(differing.begin(), differing.end(), random_);
    for (int i : differing)
        if (repair(current, i, true))
            return 0;
    return -1;
}

bool PuzzleGenerator::settleAmbiguity()
{
    for (int round = 0; round < maxRounds; ++round)
        if (int separated = separate(); separated != 0)
            return separated > 0;
    return false;
}

bool PuzzleGenerator::ease(const Grade& grade)
{
    // The deductions one step below the grade measured: the trials for guessing, the connection
    // rule for trials, and so on.
    const int level = grade.difficulty >= 6 ? 5 : grade.difficulty >= 4 ? 3 : grade.difficulty - 1;
    const Board& current = board();
    std::vector<int> open;
    boardSolver().openAfter(level, &open);
    return !open.empty() && repair(current, open[static_cast<size_t>(pick(static_cast<int>(open.size())))], true);
}

int PuzzleGenerator::hardSpot(int difficulty)
{
    if (difficulty <= 1)
        return -1;
    const Board& current = board();
    std::vector<int> open;
    boardSolver().openAfter(std::min(difficulty, 4) - 1, &open);
    if (open.empty())
        return -1;
    const Candidate& pair = current.candidates[open[static_cast<size_t>(pick(static_cast<int>(open.size())))]];
    return current.spotOfIsland[chance(50) ? pair.a : pair.b];
}

int PuzzleGenerator::hardness(const Grade& grade)
{
    return grade.difficulty * 1000 + (grade.difficulty >= 6 ? grade.guesses : grade.trials);
}

Grade PuzzleGenerator::measure(bool trialsLikely)
{
    board();
    return boardSolver().grade(nullptr, trialsLikely);
}

GeneratedPuzzle PuzzleGenerator::generate(int difficulty)
{
    GeneratedPuzzle out;
    drawSolution();
    // Grades 6 and 7 keep some groups that the trials leave open: there the search has to guess.
    // Then the board is eased or loosened one change at a time towards the grade.
    const int tool = difficulty == 0 ? 5 : std::min(difficulty, 5);
    const size_t keep = difficulty == 6 ? 1 : difficulty == 7 ? 3 : 0;
    Grade grade;
    if (!repairUntil(tool, keep, &grade))
        return out;
    // Guessing shows up most often with much of it: grade 6 comes by easing grade 7.
    const int overshoot = difficulty == 6 ? 7 : difficulty;
    // The grade of the rounds' end when they ended by grading the whole board by deduction.
    if (grade.difficulty == 0 && !grade.stopped)
        grade = measure(false);
    for (int step = 0; step < maxSteps; ++step) {
        if (grade.difficulty == 0 || grade.stopped) {
            if (!settleAmbiguity())
                return out;
            grade = measure(false);
            continue;
        }
        if (difficulty == 0 || grade.difficulty == difficulty)
            break;
        const std::vector<Spot> spots = spots_;
        const std::vector<Bridge> bridges = bridges_;
        const bool easing = grade.difficulty > difficulty;
        if (!(easing ? ease(grade) : loosen(chance(70) ? hardSpot(grade.difficulty) : -1)))
            continue;
        // A change stays when the board keeps one solution and moves towards the grade without
        // passing it: easing a little at a time, loosening where the deductions already work
        // hardest.
        Grade changed = measure(grade.difficulty > 3);
        auto towards = [&](const Grade& next) {
            return !next.stopped && next.difficulty > 0 &&
                   (easing ? next.difficulty >= difficulty && hardness(next) < hardness(grade)
                           : next.difficulty <= overshoot && hardness(next) >= hardness(grade));
        };
        bool kept = towards(changed);
        // Guessing comes from a second solution told apart where it differs: a loosening that
        // left two gets one repair there, and stays when the board is then harder.
        if (!kept && !easing && difficulty >= 6 && changed.difficulty == 0 && !changed.stopped && separate() == 0) {
            changed = measure(grade.difficulty > 3);
            kept = towards(changed);
        }
        if (kept) {
            grade = changed;
        } else {
            spots_ = spots;
            bridges_ = bridges;
            rebuildCells();
        }
    }
    if (grade.difficulty == 0 || grade.stopped || (difficulty != 0 && grade.difficulty != difficulty))
        return out;
    // The generator is done with its board: the puzzle takes it over.
    board();
    solver_.reset();
    out.made = true;
    out.grid = std::move(board_.grid);
    out.candidates = std::move(board_.candidates);
    out.solution = std::move(board_.solution);
    out.grade = grade;
    out.repairs = repairs_;
    return out;
}
