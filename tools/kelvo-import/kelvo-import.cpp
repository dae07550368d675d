// kelvo-import: makes a puzzle file from a plain text grid or a game id: every candidate pair, the
// solver's solution and its difficulty, the header from the options; the file is checked as the
// core opens it before it is written. On the grid readers, the shared solver and the check.
#include <ctime>
#include <iostream>
#include <string>

#include "GridImport.h"
#include "PuzzleCheck.h"
#include "ToolOptions.h"
#include "engine/platform/FileUtils.h"
#include "generic/host/ZTAppUtils.h"
#include "kelvo/solver/BridgesSolver.h"
#include "kelvo/solver/PuzzleHeader.h"

namespace {

// Runs one straight course that ends at the first failure: the options name a source, a reader
// turns it into a board, and the solver judges whether its solution is unique. The header is then
// completed from the layout, the clock and the verdict, and the file is composed in memory. The
// check sees that text before any of it goes out, so a refused puzzle writes nothing.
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
const size_t maxGridFile = 4 << 20;

struct Options {
    PuzzleHeader header;
    // When false, main derives the serial number from the layout.
    bool serialGiven = false;
    bool allowAmbiguous = false;
    int64_t workLimit = BridgesSolver::defaultWorkLimit;
    std::string gridFile;
    std::string gameId;
    // Kept apart from gameId, so that an empty id still counts as given and gets the reader's own
    // reason for refusing it.
    bool hasGameId = false;
    std::string out;
};

// The defaults are set before the options are read, so that those given overwrite them.
engine::Result parse(int argc, char** argv, Options* options)
{
    options->header.name = "Imported";
    options->header.builderVersion = "kelvo-import 1";
    ToolOptions reader;
    reader.flag("--allow-ambiguous", &options->allowAmbiguous);
    reader.text("--family", &options->header.family);
    reader.text("--variant", &options->header.variant);
    reader.text("--serial", &options->header.serialNumber);
    reader.text("--name", &options->header.name);
    reader.text("--grid", &options->gridFile);
    reader.text("--game-id", &options->gameId);
    reader.text("-o", &options->out);
    reader.workLimit(&options->workLimit);
    if (engine::Result read = reader.read(argc, argv); !read)
        return read;
    options->serialGiven = reader.given("--serial");
    options->hasGameId = reader.given("--game-id");
    // Both sides are true when neither source is given and false when both are, so equality means
    // a wrong choice. An empty --grid counts as not given.
    if (options->gridFile.empty() == !options->hasGameId)
        return ToolOptions::usageError("give one of --grid and --game-id");
    // An empty serial would otherwise count as given and keep main from deriving one.
    if (options->serialGiven && options->header.serialNumber.empty())
        return ToolOptions::usageError("--serial wants a serial number that is not empty");
    return engine::Result::success();
}

// The grid file's board, in the tool's words where the file cannot be read.
engine::Result readGridFile(const std::string& path, IslandGrid* grid)
{
    std::string text;
    // The limit is 4 MiB, while the largest grid with CR LF takes 1000 * 1002 = 1,002,000 bytes,
    // so a grid within the side limits is well below it.
    engine::Result read = engine::FileUtils::shared().getStringFromFile(path, &text, maxGridFile);
    if (read.status() == engine::Result::Status::tooLarge)
        return engine::Result::failure(read.status(), path + " is larger than a grid of " +
                                                          std::to_string(GridImport::maxSide) + " by " +
                                                          std::to_string(GridImport::maxSide) + " can be");
    if (!read)
        return engine::Result::failure(read.status(), "cannot read " + path);
    return GridImport::fromText(text, grid);
}

// A serial number of the layout itself (FNV-1a of its text), so that two imports of one grid
// share their id and two grids do not.
std::string layoutSerial(const IslandGrid& grid)
{
    uint32_t hash = 2166136261u;
    // The width goes in front so that it counts in the hash too. Unsigned bytes keep the xor to
    // the low eight bits, and the multiplication wraps at 32 bits as FNV-1a needs.
    for (unsigned char c : std::to_string(grid.width()) + "x" + grid.text({}, {})) {
        hash ^= c;
        hash *= 16777619u;
    }
    const char* digits = "0123456789ABCDEF";
    std::string serial;
    // Four bits at a time from the top give eight digits with leading zeros kept: 0x1F becomes
    // 0000001F.
    for (int shift = 28; shift >= 0; shift -= 4)
        serial += digits[(hash >> shift) & 15];
    return serial;
}

// UTC keeps the date independent of the machine's time zone. Ten characters and the terminator fit
// the buffer; if strftime returns 0, the date is empty.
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
    if (engine::Result parsed = parse(argc, argv, &options); !parsed)
        return ToolOptions::reportUsageError("kelvo-import", usage, parsed);
    IslandGrid grid(0, 0);
    engine::Result read = options.hasGameId ? GridImport::fromGameId(options.gameId, &grid)
                                            : readGridFile(options.gridFile, &grid);
    if (!read)
        return refuse(read.message());

    BridgesSolver solver(grid, options.workLimit);
    // Two solutions are enough to tell a unique puzzle from an ambiguous one, so the search need
    // go no further.
    SolveResult result = solver.solve(2);
    switch (result.verdict) {
    case SolveResult::Verdict::unique: break;
    case SolveResult::Verdict::none: return refuse("the puzzle has no solution");
    case SolveResult::Verdict::several:
        if (!options.allowAmbiguous)
            return refuse("the puzzle has several solutions (--allow-ambiguous writes the first)");
        break;
    // Running out of steps leaves uniqueness open. --allow-ambiguous accepts that, but not a run
    // without a solution, because solutions[0] is written below.
    case SolveResult::Verdict::stopped:
        if (!options.allowAmbiguous || result.solutions.empty())
            return refuse("the solver stopped at its work limit after " + std::to_string(result.work) + " steps" +
                          (result.solutions.empty() ? ", before it found a solution" : ", before it knew whether the solution is unique"));
        break;
    }
    PuzzleHeader& header = options.header;
    if (!options.serialGiven)
        header.serialNumber = layoutSerial(grid);
    // Composed after the serial number is settled, as the id depends on it. The id becomes the
    // guid.
    if (engine::Result named = ZTAppUtils::composePuzzleId(header.family, header.variant, header.serialNumber, &header.guid);
        !named)
        return refuse("the puzzle file made would be refused: " + named.message());
    header.creationDate = today();
    // The grade is asked for only when the solution is proved unique; otherwise the file carries
    // difficulty 0.
    header.difficulty = result.verdict == SolveResult::Verdict::unique ? solver.grade().difficulty : 0;
    std::string file = header.fileText(grid, solver.candidates(), result.solutions[0]);

    // Only a file that the core opens as it is leaves the tool.
    CheckReport report = PuzzleCheck(options.workLimit).checkText(file, options.out.empty() ? "-" : options.out);
    // Tested while the text is still in memory, so a refusal leaves an existing output file as it
    // was.
    if (!report.sound)
        return refuse("the puzzle file made would be refused: " + report.sound.message());
    if (options.out.empty()) {
        std::cout << file;
        // Buffered output may fail only when it is flushed, and that has to show in the exit
        // status.
        return std::cout.flush() ? 0 : 1;
    }
    if (!engine::FileUtils::shared().writeFileAtomically(options.out, file))
        return refuse("cannot write " + options.out);
    return 0;
}
