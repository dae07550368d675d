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

#include "BridgesSolver.h"
#include "IslandGrid.h"
#include "PuzzleHeader.h"

namespace {

// The four neighbouring directions as row and column steps: right, down, left, up.
const int rowStep[] = {0, 1, 0, -1};
const int colStep[] = {1, 0, -1, 0};

PuzzleHeader sampleHeader()
{
    PuzzleHeader header;
    header.serialNumber = "0001";
    header.builderVersion = "kelvo-generate 1";
    header.creationDate = "2026-12-23";
    header.name = "Sample";
    header.difficulty = 1;
    return header;
}

struct Options {
    int width = 7;
    int height = 7;
    unsigned seed = 1;
    PuzzleHeader header = sampleHeader();
    // 0 takes the first grown board, however many islands and solutions it has: large boards
    // for measuring speed, where the search for a second solution would take too long.
    bool unique = true;
    std::string out;
    std::string moves;
};

class Puzzle {
public:
    Puzzle(int width, int height) : grid_(width, height), covered_(static_cast<size_t>(width) * height) {}

    // Grows a random tree of bridges from one island, then closes a few loops.
    void grow(std::mt19937& random, int wanted)
    {
        std::uniform_int_distribution<int> row(0, grid_.height() - 1), col(0, grid_.width() - 1);
        grid_.addIsland(row(random), col(random), 0);
        for (int attempt = 0; attempt < 20000 && islandsCount() < wanted; ++attempt) {
            int from = std::uniform_int_distribution<int>(0, islandsCount() - 1)(random);
            int direction = std::uniform_int_distribution<int>(0, 3)(random);
            int length = std::uniform_int_distribution<int>(2, std::max(2, std::max(grid_.width(), grid_.height()) / 2))(random);
            int r = grid_.islands()[from].row, c = grid_.islands()[from].col;
            bool clear = true;
            for (int step = 1; step < length && clear; ++step)
                clear = isFree(r + rowStep[direction] * step, c + colStep[direction] * step);
            int tr = r + rowStep[direction] * length, tc = c + colStep[direction] * length;
            if (!clear || !isFree(tr, tc) || hasIslandNeighbour(tr, tc))
                continue;
            int to = grid_.addIsland(tr, tc, 0);
            cover(from, to);
            bridges_.push_back({from, to, std::uniform_int_distribution<int>(1, 3)(random) == 1 ? 2 : 1});
        }
        candidates_ = grid_.findCandidates();
        solution_.assign(candidates_.size(), 0);
        for (size_t i = 0; i < candidates_.size(); ++i)
            for (const Built& bridge : bridges_)
                if (std::min(bridge.from, bridge.to) == candidates_[i].a && std::max(bridge.from, bridge.to) == candidates_[i].b)
                    solution_[i] = bridge.count;
        for (int index : shuffled(random, static_cast<int>(candidates_.size()))) {
            if (solution_[index] == 0 && isPathFree(candidates_[index]) && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
                cover(candidates_[index].a, candidates_[index].b);
                solution_[index] = 1;
            }
        }
        for (size_t i = 0; i < candidates_.size(); ++i) {
            grid_.setNumber(candidates_[i].a, grid_.islands()[candidates_[i].a].number + solution_[i]);
            grid_.setNumber(candidates_[i].b, grid_.islands()[candidates_[i].b].number + solution_[i]);
        }
    }

    std::string xml(const Options& options) const
    {
        PuzzleHeader header = options.header;
        header.guid = options.header.family + options.header.variant + options.header.serialNumber + "-" + std::to_string(options.seed);
        return header.fileText(grid_, candidates_, solution_);
    }

    // Console commands that build the solution, one bridge at a time.
    std::string moves() const
    {
        std::ostringstream out;
        for (size_t i = 0; i < candidates_.size(); ++i)
            if (solution_[i] > 0)
                out << "join " << candidates_[i].a << " " << candidates_[i].b << " " << solution_[i] << "\n";
        return out.str();
    }

    const IslandGrid& grid() const { return grid_; }
    int islandsCount() const { return grid_.islandsCount(); }

private:
    struct Built {
        int from;
        int to;
        int count;
    };

    bool isFree(int r, int c) const { return grid_.inside(r, c) && grid_.islandAt(r, c) < 0 && !covered_[r * grid_.width() + c]; }
    bool hasIslandNeighbour(int r, int c) const
    {
        for (int d = 0; d < 4; ++d)
            if (grid_.islandAt(r + rowStep[d], c + colStep[d]) >= 0)
                return true;
        return false;
    }
    void cover(int a, int b)
    {
        grid_.between(a, b, [this](int r, int c) { covered_[r * grid_.width() + c] = true; });
    }
    bool isPathFree(const Candidate& candidate) const
    {
        bool free = true;
        grid_.between(candidate.a, candidate.b, [&](int r, int c) { free = free && !covered_[r * grid_.width() + c]; });
        return free;
    }
    static std::vector<int> shuffled(std::mt19937& random, int count)
    {
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        return order;
    }

    IslandGrid grid_;
    std::vector<bool> covered_;
    std::vector<Built> bridges_;
    std::vector<Candidate> candidates_;
    // The grown bridges and closed loops, one value per candidate.
    std::vector<int> solution_;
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
        else if (key == "--family") options->header.family = value;
        else if (key == "--variant") options->header.variant = value;
        else if (key == "--serial") options->header.serialNumber = value;
        else if (key == "--name") options->header.name = value;
        else if (key == "--date") options->header.creationDate = value;
        else if (key == "--difficulty") options->header.difficulty = std::atoi(value.c_str());
        else if (key == "--unique") options->unique = value != "0";
        else if (key == "--out") options->out = value;
        else if (key == "--moves") options->moves = value;
        else return false;
    }
    return argc % 2 == 1 && options->width >= 3 && options->height >= 3 && options->width <= 60 && options->height <= 60;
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
        if (options.unique && (puzzle.islandsCount() < wanted * 3 / 4 || BridgesSolver(puzzle.grid()).solve(2).verdict != SolveResult::Verdict::unique))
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
