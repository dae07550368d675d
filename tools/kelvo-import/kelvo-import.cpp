// kelvo-import: makes a puzzle file from a plain text grid or a game id: every candidate pair, the
// solver's solution and its difficulty, the header from the options; the file is checked as the
// core opens it before it is written. On the grid readers, the shared solver and the check.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include "kelvo/solver/BridgesSolver.h"
#include "GridImport.h"
#include "PuzzleCheck.h"
#include "kelvo/solver/PuzzleHeader.h"

namespace {

const char* const usage =
    "usage: kelvo-import [--family F] [--variant V] [--serial S] [--name N] [--allow-ambiguous]\n"
    "                    [--work-limit STEPS] (--grid FILE | --game-id ID) [-o OUT]\n"
    "  Makes a puzzle file (to OUT, or to standard output) from a text grid (one line per row, a\n"
    "  digit 1 to 8 for an island, '.' for water) or a game id (WxH, optionally m2, ':', then the\n"
    "  cells: a digit for an island, a letter a to z for a run of 1 to 26 empty cells).\n"
    "  The header takes family (Kelvo), variant (B), serial (from the layout), name (Imported) and\n"
    "  the solver's difficulty. A grid without a solution is refused; one with several is refused\n"
    "  unless --allow-ambiguous is given, which writes the first solution found.\n"
    "  Exit status: 0 when the file was written, 1 when the grid was refused, 2 for a usage error.\n";

// A grid file holds at most maxSide rows of maxSide cells; anything much larger is refused unread.
const std::streamsize maxGridFile = 4 << 20;

struct Options {
    PuzzleHeader header;
    bool serialGiven = false;
    bool allowAmbiguous = false;
    int64_t workLimit = BridgesSolver::defaultWorkLimit;
    std::string gridFile;
    std::string gameId;
    bool hasGameId = false;
    std::string out;
};

bool parse(int argc, char** argv, Options* options)
{
    options->header.name = "Imported";
    options->header.builderVersion = "kelvo-import 1";
    for (int k = 1; k < argc; ++k) {
        std::string word = argv[k];
        if (word == "--allow-ambiguous") {
            options->allowAmbiguous = true;
            continue;
        }
        if (k + 1 >= argc)
            return false;
        std::string value = argv[++k];
        if (word == "--family") options->header.family = value;
        else if (word == "--variant") options->header.variant = value;
        else if (word == "--serial") options->header.serialNumber = value, options->serialGiven = true;
        else if (word == "--name") options->header.name = value;
        else if (word == "--grid") options->gridFile = value;
        else if (word == "--game-id") options->gameId = value, options->hasGameId = true;
        else if (word == "-o") options->out = value;
        else if (word == "--work-limit") {
            errno = 0;
            char* end = nullptr;
            options->workLimit = std::strtoll(value.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || options->workLimit <= 0)
                return false;
        } else {
            return false;
        }
    }
    return options->gridFile.empty() != !options->hasGameId && (!options->serialGiven || !options->header.serialNumber.empty());
}

bool readGridFile(const std::string& path, std::string* text, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    text->resize(static_cast<size_t>(maxGridFile) + 1);
    file.read(&(*text)[0], maxGridFile + 1);
    text->resize(static_cast<size_t>(file.gcount()));
    if (file.gcount() > maxGridFile) {
        *error = path + " is larger than a grid of " + std::to_string(GridImport::maxSide) + " by " +
                 std::to_string(GridImport::maxSide) + " can be";
        return false;
    }
    return true;
}

// A serial number of the layout itself (FNV-1a of its text), so that two imports of one grid
// share their id and two grids do not.
std::string layoutSerial(const IslandGrid& grid)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : std::to_string(grid.width()) + "x" + grid.text({}, {})) {
        hash ^= c;
        hash *= 16777619u;
    }
    const char* digits = "0123456789ABCDEF";
    std::string serial;
    for (int shift = 28; shift >= 0; shift -= 4)
        serial += digits[(hash >> shift) & 15];
    return serial;
}

std::string today()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    return std::strftime(text, sizeof text, "%Y-%m-%d", &utc) ? text : "";
}

int refuse(const std::string& why)
{
    std::cerr << "kelvo-import: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::cerr << usage;
        return 2;
    }
    IslandGrid grid(0, 0);
    std::string text, error;
    bool read = options.hasGameId ? GridImport::fromGameId(options.gameId, &grid, &error)
                                  : readGridFile(options.gridFile, &text, &error) && GridImport::fromText(text, &grid, &error);
    if (!read)
        return refuse(error);

    BridgesSolver solver(grid, options.workLimit);
    SolveResult result = solver.solve(2);
    switch (result.verdict) {
    case SolveResult::Verdict::unique: break;
    case SolveResult::Verdict::none: return refuse("the puzzle has no solution");
    case SolveResult::Verdict::several:
        if (!options.allowAmbiguous)
            return refuse("the puzzle has several solutions (--allow-ambiguous writes the first)");
        break;
    case SolveResult::Verdict::stopped:
        if (!options.allowAmbiguous || result.solutions.empty())
            return refuse("the solver stopped at its work limit after " + std::to_string(result.work) + " steps" +
                          (result.solutions.empty() ? ", before it found a solution" : ", before it knew whether the solution is unique"));
        break;
    }
    PuzzleHeader& header = options.header;
    if (!options.serialGiven)
        header.serialNumber = layoutSerial(grid);
    header.guid = header.family + header.variant + header.serialNumber;
    header.creationDate = today();
    header.difficulty = result.verdict == SolveResult::Verdict::unique ? solver.grade().difficulty : 0;
    std::string file = header.fileText(grid, solver.candidates(), result.solutions[0]);

    // Only a file that the core opens as it is leaves the tool.
    CheckReport report = PuzzleCheck(options.workLimit).checkText(file, options.out.empty() ? "-" : options.out);
    if (!report.fault.empty())
        return refuse("the puzzle file made would be refused: " + report.fault);
    if (options.out.empty()) {
        std::cout << file;
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream out(options.out, std::ios::binary);
    out << file;
    out.close();
    if (!out)
        return refuse("cannot write " + options.out);
    return 0;
}
