// kelvo-generate: makes bridges puzzle files whose solution is unique, with the moves that solve
// them, or whole graded volumes. A single puzzle comes from the shared solver alone, apart from the
// core it tests; a volume's puzzles also pass the check on the core's readers before they are written.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kelvo/solver/BridgesSolver.h"
#include "kelvo/solver/IslandGrid.h"
#include "PuzzleCheck.h"
#include "ToolOptions.h"
#include "kelvo/solver/PuzzleHeader.h"
#include "engine/platform/FileUtils.h"
#include "generic/host/ZTAppUtils.h"

namespace {

// Boards grown for each puzzle of a volume, in search of its difficulty.
const int volumeTries = 1000;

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

const char* const usage =
    "usage: kelvo-generate [--width W] [--height H] [--seed S] [--serial N] [--name TEXT]\n"
    "       [--difficulty D] [--family F] [--variant V] [--date D] [--unique 0|1] [--out FILE]\n"
    "       [--moves FILE]\n"
    "   or: kelvo-generate --volume DIR --count N --size WxH [--difficulty D] [--seed S]\n"
    "       [--name PREFIX] [--family F] [--variant V] [--date D]\n"
    "  One puzzle: a puzzle file with a unique solution (to --out or standard output) and the\n"
    "  console moves that solve it; the header says the difficulty given.\n"
    "  A volume: DIR gets N puzzles of W x H (3 to 60) with a unique solution, each checked as the\n"
    "  core opens it and graded before it is written, as DIR/<id>.pzf.xml, where the puzzle id is\n"
    "  family, variant and serial number run together and the serial number is\n"
    "  <W>x<H>-<D>-<S>-<index from 001>; then DIR/order.txt, written last (an earlier one is removed\n"
    "  first, so a folder without it holds no finished volume), lists the ids one a line in the\n"
    "  volume's order. Puzzles are named \"PREFIX <index>\" (PREFIX defaults to the\n"
    "  difficulty's name and the size). Each puzzle is of difficulty D (1 Ultra easy to 7 Very hard)\n"
    "  where the tries find one, otherwise of the nearest found, whose level its header gives\n"
    "  (told on standard error). The same options make the same volume.\n"
    "  Exit status: 0 when everything was written, 1 when not, 2 for a usage error.\n";

struct Options {
    int width = 7;
    int height = 7;
    unsigned seed = 1;
    PuzzleHeader header = sampleHeader();
    // A volume folder instead of one puzzle, with its size and the difficulty its puzzles aim at.
    std::string volume;
    int count = 0;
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

    // The puzzle file under the header, whose guid becomes the puzzle id and the seed.
    std::string xml(PuzzleHeader header, unsigned seed) const
    {
        header.guid = header.family + header.variant + header.serialNumber + "-" + std::to_string(seed);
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
    return static_cast<bool>(engine::FileUtils::shared().writeFileAtomically(path, text));
}

engine::Result parse(int argc, char** argv, Options* options)
{
    ToolOptions reader;
    reader.number("--width", 3, 100, &options->width);
    reader.number("--height", 3, 100, &options->height);
    reader.size("--size", 3, 100, &options->width, &options->height);
    reader.number("--seed", 0, std::numeric_limits<unsigned>::max(), &options->seed);
    reader.text("--family", &options->header.family);
    reader.text("--variant", &options->header.variant);
    reader.text("--serial", &options->header.serialNumber);
    reader.text("--name", &options->header.name);
    reader.text("--date", &options->header.creationDate);
    reader.number("--difficulty", 0, 7, &options->header.difficulty);
    int unique = 1;
    reader.number("--unique", 0, 1, &unique);
    reader.text("--out", &options->out);
    reader.text("--moves", &options->moves);
    reader.text("--volume", &options->volume);
    reader.number("--count", 1, 9999, &options->count);
    if (engine::Result read = reader.read(argc, argv); !read)
        return read;
    options->unique = unique != 0;
    auto any = [&reader](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&reader](const char* name) { return reader.given(name); });
    };
    const bool volume = any({"--volume", "--count", "--size"});
    if (volume && any({"--width", "--height", "--serial", "--unique", "--out", "--moves"}))
        return ToolOptions::usageError("a volume takes no options of a single puzzle");
    if (volume && (options->volume.empty() || options->count < 1))
        return ToolOptions::usageError("a volume needs --volume DIR and --count N");
    if (volume && options->header.difficulty < 1)
        return ToolOptions::usageError("the puzzles of a volume need a --difficulty from 1 to 7");
    if (volume && !reader.given("--name"))
        options->header.name = PuzzleCheck::difficultyName(options->header.difficulty) + " " +
                               std::to_string(options->width) + "x" + std::to_string(options->height);
    return engine::Result::success();
}

int generateOne(const Options& options)
{
    std::mt19937 random(options.seed);
    const int wanted = options.width * options.height / 4;
    for (int attempt = 1; attempt <= 5000; ++attempt) {
        Puzzle puzzle(options.width, options.height);
        puzzle.grow(random, wanted);
        if (options.unique && (puzzle.islandsCount() < wanted * 3 / 4 ||
                               BridgesSolver(puzzle.grid()).solve(2).verdict != SolveResult::Verdict::unique))
            continue;
        std::cerr << "kelvo-generate: " << puzzle.islandsCount() << " islands, "
                  << (options.unique ? "unique after " + std::to_string(attempt) + " tries" : "not checked for uniqueness") << "\n";
        std::string xml = puzzle.xml(options.header, options.seed);
        bool written = options.out.empty() ? static_cast<bool>(std::cout << xml) : writeFile(options.out, xml);
        if (!options.moves.empty())
            written = writeFile(options.moves, puzzle.moves()) && written;
        return written ? 0 : 1;
    }
    std::cerr << "kelvo-generate: no puzzle with a unique solution found\n";
    return 1;
}

// The serial number of a volume's puzzle: its size, difficulty and seed, then its index.
std::string volumeSerial(const Options& options, int index)
{
    std::string number = std::to_string(index);
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
    return std::to_string(options.width) + "x" + std::to_string(options.height) + "-" +
           std::to_string(options.header.difficulty) + "-" + std::to_string(options.seed) + "-" + number;
}

int generateVolume(const Options& options)
{
    const std::filesystem::path folder(options.volume), orderPath = folder / "order.txt";
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    // The order of an earlier volume goes first, so that a run that fails leaves none behind.
    if (!failed)
        std::filesystem::remove(orderPath, failed);
    if (failed) {
        std::cerr << "kelvo-generate: cannot make the volume folder " << options.volume << ": " << failed.message() << "\n";
        return 1;
    }
    std::mt19937 random(options.seed);
    const int aim = options.header.difficulty;
    // Islands per twelve cells, in turn: denser boards tend to need deeper deductions.
    const int densities[] = {3, 4, 2};
    std::set<std::string> layouts;
    std::string order;
    for (int index = 1; index <= options.count; ++index) {
        // The try closest to the difficulty aimed at, with its level.
        std::optional<Puzzle> best;
        int bestLevel = 0;
        for (int attempt = 1; attempt <= volumeTries && bestLevel != aim; ++attempt) {
            Puzzle puzzle(options.width, options.height);
            const int wanted = options.width * options.height * densities[attempt % 3] / 12;
            puzzle.grow(random, wanted);
            if (puzzle.islandsCount() < wanted * 3 / 4 || layouts.count(puzzle.grid().text({}, {})))
                continue;
            BridgesSolver solver(puzzle.grid());
            if (solver.solve(2).verdict != SolveResult::Verdict::unique)
                continue;
            int level = solver.grade().difficulty;
            if (level > 0 && (!best || std::abs(level - aim) < std::abs(bestLevel - aim))) {
                best = puzzle;
                bestLevel = level;
            }
        }
        if (!best) {
            std::cerr << "kelvo-generate: no puzzle with a unique solution found for index " << index << "\n";
            return 1;
        }
        layouts.insert(best->grid().text({}, {}));
        PuzzleHeader header = options.header;
        header.serialNumber = volumeSerial(options, index);
        header.name += " " + std::to_string(index);
        header.difficulty = bestLevel;
        std::string id;
        if (engine::Result named = ZTAppUtils::composePuzzleId(header.family, header.variant, header.serialNumber, &id);
            !named) {
            std::cerr << "kelvo-generate: " << named.message() << "\n";
            return 1;
        }
        const std::string path = (folder / (id + ".pzf.xml")).string();
        const std::string xml = best->xml(header, options.seed);
        CheckReport report = PuzzleCheck().checkText(xml, path);
        if (engine::Result accepted = report.accepted(); !accepted || report.grade.difficulty != bestLevel) {
            std::cerr << "kelvo-generate: " << id << " fails its check: " << accepted.message() << "\n";
            return 1;
        }
        if (!writeFile(path, xml)) {
            std::cerr << "kelvo-generate: cannot write " << path << "\n";
            return 1;
        }
        if (bestLevel != aim)
            std::cerr << "kelvo-generate: " << id << " is of difficulty " << bestLevel << ", the nearest to " << aim
                      << " in " << volumeTries << " tries\n";
        order += id + "\n";
    }
    // Written aside and renamed, so that the order file is either whole or absent.
    if (!engine::FileUtils::shared().writeFileAtomically(orderPath.string(), order)) {
        std::cerr << "kelvo-generate: cannot write " << orderPath.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (engine::Result parsed = parse(argc, argv, &options); !parsed)
        return ToolOptions::reportUsageError("kelvo-generate", usage, parsed);
    return options.volume.empty() ? generateOne(options) : generateVolume(options);
}
