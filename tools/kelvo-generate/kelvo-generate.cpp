// kelvo-generate: makes bridges puzzle files whose solution the solver proved unique, with the
// moves that solve them, or whole graded volumes on several threads. A single puzzle comes from the
// shared solver alone; a volume's puzzles also pass the check on the core's readers.
#include <atomic>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GenerateOptions.h"
#include "PuzzleCheck.h"
#include "PuzzleGenerator.h"
#include "ToolOptions.h"
#include "engine/platform/FileUtils.h"
#include "generic/host/ZTAppUtils.h"

namespace {

struct Made {
    GeneratedPuzzle puzzle;
    int draw = 0;  // the draw that made it
};

Made makePuzzle(const GenerateOptions& options, int index, int firstDraw)
{
    Made made;
    made.puzzle = PuzzleGenerator::make(options.width, options.height, options.shape, options.difficulty, options.seed,
                                        index, firstDraw, &made.draw);
    return made;
}

std::string sizeText(const GenerateOptions& options)
{
    return std::to_string(options.width) + "x" + std::to_string(options.height);
}

// The puzzle id of the header, by the core's own rule; empty (and the reason told) when it has none.
std::string puzzleId(const PuzzleHeader& header)
{
    std::string id;
    if (engine::Result named = ZTAppUtils::composePuzzleId(header.family, header.variant, header.serialNumber, &id);
        !named)
        std::cerr << "kelvo-generate: " << named.message() << "\n";
    return id;
}

// The puzzle file under the header, which gets the grade measured; the guid follows the id and
// the seed.
std::string fileText(const GeneratedPuzzle& puzzle, PuzzleHeader header, const GenerateOptions& options)
{
    header.difficulty = puzzle.grade.difficulty;
    header.guid = puzzleId(header) + "-" + std::to_string(options.seed);
    return header.fileText(puzzle.grid, puzzle.candidates, puzzle.solution);
}

// Console commands that build the solution, one bridge at a time.
std::string movesText(const GeneratedPuzzle& puzzle)
{
    std::ostringstream out;
    for (size_t i = 0; i < puzzle.candidates.size(); ++i)
        if (puzzle.solution[i] > 0)
            out << "join " << puzzle.candidates[i].a << " " << puzzle.candidates[i].b << " " << puzzle.solution[i] << "\n";
    return out.str();
}

bool writeFile(const std::string& path, const std::string& text)
{
    return static_cast<bool>(engine::FileUtils::shared().writeFileAtomically(path, text));
}

std::string failureText(const GenerateOptions& options)
{
    return "no puzzle of " + sizeText(options) +
           (options.difficulty ? " and difficulty " + std::to_string(options.difficulty) : std::string()) + " in " +
           std::to_string(PuzzleGenerator::maxDraws) + " draws";
}

int generateOne(GenerateOptions options)
{
    Made made = makePuzzle(options, 0, 0);
    if (!made.puzzle.made) {
        std::cerr << "kelvo-generate: " << failureText(options) << "\n";
        return 1;
    }
    if (!options.named)
        options.header.name = PuzzleCheck::difficultyName(made.puzzle.grade.difficulty) + " " + sizeText(options);
    if (options.header.serialNumber.empty())
        options.header.serialNumber = "0001";
    const std::string xml = fileText(made.puzzle, options.header, options);
    bool written = options.out.empty() ? static_cast<bool>(std::cout << xml) : writeFile(options.out, xml);
    if (!options.moves.empty())
        written = writeFile(options.moves, movesText(made.puzzle)) && written;
    return written ? 0 : 1;
}

// The serial number of a volume's puzzle: its size, the difficulty asked and the seed, then its index.
std::string volumeSerial(const GenerateOptions& options, int index)
{
    std::string number = std::to_string(index);
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
    return sizeText(options) + "-" + std::to_string(options.difficulty) + "-" + std::to_string(options.seed) + "-" + number;
}

// Every puzzle of the volume, index 1 first, on the threads asked for.
std::vector<Made> makeVolume(const GenerateOptions& options)
{
    std::vector<Made> made(static_cast<size_t>(options.count));
    std::atomic<int> next{0};
    auto work = [&]() {
        for (int k = next++; k < options.count; k = next++)
            made[static_cast<size_t>(k)] = makePuzzle(options, k + 1, 0);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < std::min(options.jobs, options.count); ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return made;
}

int generateVolume(const GenerateOptions& options)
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
    std::vector<Made> made = makeVolume(options);
    std::set<std::string> layouts;
    std::string order;
    for (int index = 1; index <= options.count; ++index) {
        Made& one = made[static_cast<size_t>(index - 1)];
        // A layout seen before in the volume is drawn again, in index order, so that every
        // number of threads meets the same repeats.
        while (one.puzzle.made && layouts.count(one.puzzle.grid.text({}, {})))
            one = makePuzzle(options, index, one.draw + 1);
        if (!one.puzzle.made) {
            std::cerr << "kelvo-generate: " << failureText(options) << " for index " << index << "\n";
            return 1;
        }
        layouts.insert(one.puzzle.grid.text({}, {}));
        PuzzleHeader header = options.header;
        header.serialNumber = volumeSerial(options, index);
        header.name = (options.named ? header.name : PuzzleCheck::difficultyName(one.puzzle.grade.difficulty) + " " +
                                                         sizeText(options)) + " " + std::to_string(index);
        const std::string id = puzzleId(header);
        if (id.empty())
            return 1;
        const std::string path = (folder / (id + ".pzf.xml")).string();
        const std::string xml = fileText(one.puzzle, header, options);
        CheckReport report = PuzzleCheck().checkText(xml, path);
        engine::Result accepted = report.accepted();
        if (!accepted || report.grade.difficulty != one.puzzle.grade.difficulty) {
            std::cerr << "kelvo-generate: " << id << " fails its check: " << accepted.message() << "\n";
            return 1;
        }
        if (!writeFile(path, xml)) {
            std::cerr << "kelvo-generate: cannot write " << path << "\n";
            return 1;
        }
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
    GenerateOptions options;
    options.header.builderVersion = "kelvo-generate 2";
    options.header.creationDate = "2026-12-23";
    if (engine::Result read = readGenerateOptions(argc, argv, &options); !read)
        return ToolOptions::reportUsageError("kelvo-generate", generateUsage, read);
    return options.volume.empty() ? generateOne(options) : generateVolume(options);
}
