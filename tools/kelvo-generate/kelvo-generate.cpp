// kelvo-generate: makes bridges puzzle files whose solution is unique, with the moves that solve
// them. Stands alone (C++ standard library only) so that it checks the core instead of trusting it.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The four neighbouring directions as row and column steps: right, down, left, up.
const int rowStep[] = {0, 1, 0, -1};
const int colStep[] = {1, 0, -1, 0};

struct Island {
    int row;
    int col;
    int number = 0;
};

// A pair of islands in one row or column with no island between them.
struct Candidate {
    int a;  // the lower island number
    int b;
    int solution = 0;
    std::vector<int> crossings;
};

struct Options {
    int width = 7;
    int height = 7;
    unsigned seed = 1;
    std::string family = "Kelvo";
    std::string variant = "B";
    std::string model = "bridges";
    std::string serial = "0001";
    std::string name = "Sample";
    std::string date = "2026-12-23";
    int difficulty = 1;
    // 0 takes the first grown board, however many islands and solutions it has: large boards
    // for measuring speed, where the search for a second solution would take too long.
    bool unique = true;
    std::string out;
    std::string moves;
};

class Puzzle {
public:
    Puzzle(int width, int height) : width_(width), height_(height), islandAt_(width * height, -1), covered_(width * height) {}

    // Grows a random tree of bridges from one island, then closes a few loops.
    void grow(std::mt19937& random, int wanted)
    {
        std::uniform_int_distribution<int> row(0, height_ - 1), col(0, width_ - 1);
        addIsland(row(random), col(random));
        for (int attempt = 0; attempt < 20000 && static_cast<int>(islands_.size()) < wanted; ++attempt) {
            int from = std::uniform_int_distribution<int>(0, static_cast<int>(islands_.size()) - 1)(random);
            int direction = std::uniform_int_distribution<int>(0, 3)(random);
            int length = std::uniform_int_distribution<int>(2, std::max(2, std::max(width_, height_) / 2))(random);
            int r = islands_[from].row, c = islands_[from].col;
            bool clear = true;
            for (int step = 1; step < length && clear; ++step)
                clear = isFree(r + rowStep[direction] * step, c + colStep[direction] * step);
            int tr = r + rowStep[direction] * length, tc = c + colStep[direction] * length;
            if (!clear || !isFree(tr, tc) || hasIslandNeighbour(tr, tc))
                continue;
            int to = addIsland(tr, tc);
            cover(from, to);
            bridges_.push_back({from, to, std::uniform_int_distribution<int>(1, 3)(random) == 1 ? 2 : 1});
        }
        findCandidates();
        for (Candidate& candidate : candidates_)
            for (const Built& bridge : bridges_)
                if (std::min(bridge.from, bridge.to) == candidate.a && std::max(bridge.from, bridge.to) == candidate.b)
                    candidate.solution = bridge.count;
        for (int index : shuffled(random, static_cast<int>(candidates_.size()))) {
            Candidate& candidate = candidates_[index];
            if (candidate.solution == 0 && isPathFree(candidate) && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
                cover(candidate.a, candidate.b);
                candidate.solution = 1;
            }
        }
        for (const Candidate& candidate : candidates_) {
            islands_[candidate.a].number += candidate.solution;
            islands_[candidate.b].number += candidate.solution;
        }
    }

    // Counts the solutions under the full rules (numbers, no crossings, one connected group), up to limit.
    int countSolutions(int limit)
    {
        values_.assign(candidates_.size(), -1);
        sums_.assign(islands_.size(), 0);
        found_ = 0;
        limit_ = limit;
        search();
        return found_;
    }

    std::string xml(const Options& options) const
    {
        std::ostringstream out;
        out << "<?xml version=\"1.0\"?>\n<puzzle>\n\t<header>\n";
        out << "\t\t<guid>" << options.family << options.variant << options.serial << "-" << options.seed << "</guid>\n";
        out << "\t\t<serialNumber>" << options.serial << "</serialNumber>\n";
        out << "\t\t<builderVersion>kelvo-generate 1</builderVersion>\n";
        out << "\t\t<creationDate>" << options.date << "</creationDate>\n";
        out << "\t\t<formatVersion major=\"1\" minor=\"0\"/>\n";
        out << "\t\t<code family=\"" << options.family << "\" variant=\"" << options.variant << "\" model=\"" << options.model
            << "\"/>\n";
        out << "\t\t<properties>\n\t\t\t<text name=\"name\">" << options.name << "</text>\n";
        out << "\t\t\t<numeric name=\"difficulty\" value=\"" << options.difficulty << "\"/>\n\t\t</properties>\n";
        out << "\t</header>\n\t<data>\n";
        out << "\t\t<dimensions width=\"" << width_ << "\" height=\"" << height_ << "\"/>\n\t\t<source>";
        for (size_t k = 0; k < islands_.size(); ++k)
            out << (k ? " " : "") << islands_[k].number;
        out << "</source>\n\t\t<placement>\n";
        for (int r = 0; r < height_; ++r) {
            out << "\t\t\t<row y=\"" << r << "\">";
            for (int c = 0; c < width_; ++c)
                out << (c ? " " : "") << islandAt_[r * width_ + c];
            out << "</row>\n";
        }
        out << "\t\t</placement>\n\t\t<solution>";
        for (size_t i = 0; i < candidates_.size(); ++i)
            out << (i ? " " : "") << candidates_[i].a << " " << candidates_[i].b << " " << candidates_[i].solution;
        out << "</solution>\n\t</data>\n</puzzle>\n";
        return out.str();
    }

    // Console commands that build the solution, one bridge at a time.
    std::string moves() const
    {
        std::ostringstream out;
        for (const Candidate& candidate : candidates_)
            if (candidate.solution > 0)
                out << "join " << candidate.a << " " << candidate.b << " " << candidate.solution << "\n";
        return out.str();
    }

    int islandsCount() const { return static_cast<int>(islands_.size()); }

private:
    struct Built {
        int from;
        int to;
        int count;
    };

    bool inside(int r, int c) const { return r >= 0 && r < height_ && c >= 0 && c < width_; }
    bool isFree(int r, int c) const { return inside(r, c) && islandAt_[r * width_ + c] < 0 && !covered_[r * width_ + c]; }
    bool hasIslandNeighbour(int r, int c) const
    {
        for (int d = 0; d < 4; ++d)
            if (inside(r + rowStep[d], c + colStep[d]) && islandAt_[(r + rowStep[d]) * width_ + c + colStep[d]] >= 0)
                return true;
        return false;
    }
    int addIsland(int r, int c)
    {
        islandAt_[r * width_ + c] = static_cast<int>(islands_.size());
        islands_.push_back({r, c});
        return islandAt_[r * width_ + c];
    }
    // Calls visit(r, c) for every cell strictly between the two islands.
    template <class Visit>
    void between(int a, int b, Visit visit) const
    {
        const Island &p = islands_[a], &q = islands_[b];
        int dr = (q.row > p.row) - (q.row < p.row), dc = (q.col > p.col) - (q.col < p.col);
        for (int r = p.row + dr, c = p.col + dc; r != q.row || c != q.col; r += dr, c += dc)
            visit(r, c);
    }
    void cover(int a, int b)
    {
        between(a, b, [this](int r, int c) { covered_[r * width_ + c] = true; });
    }
    bool isPathFree(const Candidate& candidate) const
    {
        bool free = true;
        between(candidate.a, candidate.b, [&](int r, int c) { free = free && !covered_[r * width_ + c]; });
        return free;
    }
    static std::vector<int> shuffled(std::mt19937& random, int count)
    {
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        return order;
    }

    void findCandidates()
    {
        for (int k = 0; k < islandsCount(); ++k) {
            for (int d = 0; d < 2; ++d) {
                int r = islands_[k].row + d, c = islands_[k].col + 1 - d;
                while (inside(r, c) && islandAt_[r * width_ + c] < 0) {
                    r += d;
                    c += 1 - d;
                }
                if (inside(r, c)) {
                    int other = islandAt_[r * width_ + c];
                    candidates_.push_back({std::min(k, other), std::max(k, other), 0, {}});
                }
            }
        }
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const Candidate& x, const Candidate& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
        incident_.assign(islands_.size(), {});
        for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
            incident_[candidates_[i].a].push_back(i);
            incident_[candidates_[i].b].push_back(i);
            for (int j = 0; j < i; ++j)
                if (cross(i, j)) {
                    candidates_[i].crossings.push_back(j);
                    candidates_[j].crossings.push_back(i);
                }
        }
    }
    bool cross(int i, int j) const
    {
        auto horizontal = [this](int x) { return islands_[candidates_[x].a].row == islands_[candidates_[x].b].row; };
        if (horizontal(i) == horizontal(j))
            return false;
        int h = horizontal(i) ? i : j, v = horizontal(i) ? j : i;
        int row = islands_[candidates_[h].a].row, col = islands_[candidates_[v].a].col;
        int c1 = islands_[candidates_[h].a].col, c2 = islands_[candidates_[h].b].col;
        int r1 = islands_[candidates_[v].a].row, r2 = islands_[candidates_[v].b].row;
        return std::min(c1, c2) < col && col < std::max(c1, c2) && std::min(r1, r2) < row && row < std::max(r1, r2);
    }

    // The most a still undecided candidate can carry: nothing once a built bridge crosses it.
    int capacity(int i) const
    {
        for (int j : candidates_[i].crossings)
            if (values_[j] > 0)
                return 0;
        return 2;
    }
    bool feasible(int k) const
    {
        int open = 0;
        for (int i : incident_[k])
            if (values_[i] < 0)
                open += capacity(i);
        return sums_[k] <= islands_[k].number && sums_[k] + open >= islands_[k].number;
    }
    bool feasibleAround(int i) const
    {
        if (!feasible(candidates_[i].a) || !feasible(candidates_[i].b))
            return false;
        if (values_[i] > 0)
            for (int j : candidates_[i].crossings)
                if (!feasible(candidates_[j].a) || !feasible(candidates_[j].b))
                    return false;
        return true;
    }
    bool connected() const
    {
        std::vector<int> parent(islands_.size());
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&](int x) {
            while (parent[x] != x)
                x = parent[x] = parent[parent[x]];
            return x;
        };
        int groups = islandsCount();
        for (size_t i = 0; i < candidates_.size(); ++i)
            if (values_[i] > 0 && root(candidates_[i].a) != root(candidates_[i].b)) {
                parent[root(candidates_[i].a)] = root(candidates_[i].b);
                --groups;
            }
        return groups == 1;
    }
    // Picks an undecided candidate of the island with the fewest open candidates.
    int chooseCandidate() const
    {
        int best = -1, bestOpen = 1 << 30;
        for (int k = 0; k < islandsCount(); ++k) {
            int open = 0, first = -1;
            for (int i : incident_[k])
                if (values_[i] < 0 && ++open == 1)
                    first = i;
            if (open > 0 && open < bestOpen) {
                bestOpen = open;
                best = first;
            }
        }
        return best;
    }
    void search()
    {
        int i = chooseCandidate();
        if (i < 0) {
            if (connected())
                ++found_;
            return;
        }
        int most = capacity(i);
        for (int value = 0; value <= most && found_ < limit_; ++value) {
            values_[i] = value;
            sums_[candidates_[i].a] += value;
            sums_[candidates_[i].b] += value;
            if (feasibleAround(i))
                search();
            sums_[candidates_[i].a] -= value;
            sums_[candidates_[i].b] -= value;
        }
        values_[i] = -1;
    }

    int width_;
    int height_;
    std::vector<int> islandAt_;
    std::vector<bool> covered_;
    std::vector<Island> islands_;
    std::vector<Built> bridges_;
    std::vector<Candidate> candidates_;
    std::vector<std::vector<int>> incident_;
    std::vector<int> values_;
    std::vector<int> sums_;
    int found_ = 0;
    int limit_ = 2;
};

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

bool parse(int argc, char** argv, Options* options)
{
    for (int k = 1; k + 1 < argc; k += 2) {
        std::string key = argv[k], value = argv[k + 1];
        if (key == "--width") options->width = std::atoi(value.c_str());
        else if (key == "--height") options->height = std::atoi(value.c_str());
        else if (key == "--seed") options->seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "--family") options->family = value;
        else if (key == "--variant") options->variant = value;
        else if (key == "--serial") options->serial = value;
        else if (key == "--name") options->name = value;
        else if (key == "--date") options->date = value;
        else if (key == "--difficulty") options->difficulty = std::atoi(value.c_str());
        else if (key == "--unique") options->unique = value != "0";
        else if (key == "--out") options->out = value;
        else if (key == "--moves") options->moves = value;
        else return false;
    }
    return argc % 2 == 1 && options->width >= 3 && options->height >= 3 && options->width <= 100 && options->height <= 100;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::cerr << "usage: kelvo-generate [--width W] [--height H] [--seed S] [--serial N] [--name TEXT]\n"
                     "       [--difficulty D] [--family F] [--variant V] [--date D] [--unique 0|1] [--out FILE]\n"
                     "       [--moves FILE]\n";
        return 2;
    }
    std::mt19937 random(options.seed);
    int wanted = options.width * options.height / 4;
    for (int attempt = 1; attempt <= 5000; ++attempt) {
        Puzzle puzzle(options.width, options.height);
        puzzle.grow(random, wanted);
        if (options.unique && (puzzle.islandsCount() < wanted * 3 / 4 || puzzle.countSolutions(2) != 1))
            continue;
        std::cerr << "kelvo-generate: " << puzzle.islandsCount() << " islands, "
                  << (options.unique ? "unique after " + std::to_string(attempt) + " tries" : "not checked for uniqueness") << "\n";
        std::string xml = puzzle.xml(options);
        bool written = options.out.empty() ? static_cast<bool>(std::cout << xml) : writeFile(options.out, xml);
        if (!options.moves.empty())
            written = writeFile(options.moves, puzzle.moves()) && written;
        return written ? 0 : 1;
    }
    std::cerr << "kelvo-generate: no puzzle with a unique solution found\n";
    return 1;
}
