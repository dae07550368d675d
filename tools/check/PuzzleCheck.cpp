// PuzzleCheck: the file read by the core's own reader and puzzle check, the board built by the
// core's own bridges board, then the shared solver on the same islands and the file's pairs.
// On pugixml, the bridges readers and board, and the difficulty table.
#include "PuzzleCheck.h"

#include <map>

#include <pugixml.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "generic/format/ZTGenFormatDifficulty.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelPosition.h"
#include "kelvo/ZTKelFormatData.h"
#include "kelvo/ZTKelFormatPuzzle.h"
#include "kelvo/ZTKelFormatSave.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

// Faults found here share the status invalid; a failure passed on from the core keeps its own.
engine::Result fault(const std::string& why)
{
    return engine::Result::failure(engine::Result::Status::invalid, why);
}

// A null string reads as empty text, so callers treat a missing field and an empty one alike.
std::string textOf(const engine::String* text)
{
    return text ? text->text() : std::string();
}

// The pairs (0, 1) and (2, 5) give "0 1, 2 5"; no pairs give the empty text.
std::string pairsText(const std::vector<std::pair<int, int>>& pairs)
{
    std::string text;
    for (const auto& [a, b] : pairs)
        text += (text.empty() ? "" : ", ") + std::to_string(a) + " " + std::to_string(b);
    return text;
}

// What the core's board holds once it opened the data: its islands on a plain grid.
IslandGrid gridOf(const ZTKelModelBoard* board, const ZTKelFormatData* data)
{
    // Islands are added in the order of the board's cells. The pair lookup in checkText depends on
    // this, since it compares the board's bridge ends with the solver's island numbers.
    IslandGrid grid(data->getDimensions()->getWidth(), data->getDimensions()->getHeight());
    for (int k = 0; k < board->getCellsCount(); ++k) {
        ZTGenModelPosition* place = board->getCellPosition(k);
        grid.addIsland(place->getRow(), place->getCol(), board->islandSolution(k));
    }
    return grid;
}

void listHeader(const ZTGenFormatHeader* header, CheckReport* report)
{
    // A difficulty of 0 counts as missing, whether or not the file wrote it.
    const std::pair<const char*, bool> fields[] = {
        {"guid", !textOf(header->getGuid()).empty()},
        {"serialNumber", !textOf(header->getSerialNumber()).empty()},
        {"builderVersion", !textOf(header->getBuilderVersion()).empty()},
        {"creationDate", !textOf(header->getCreationDate()).empty()},
        {"name", !textOf(header->getName()).empty()},
        {"difficulty", header->getDifficulty() != 0},
    };
    for (const auto& [name, present] : fields)
        (present ? report->headerPresent : report->headerMissing).push_back(name);
    report->headerDifficulty = header->getDifficulty();
}

// The header faults that keep a player's progress from being saved: no serial number, or no
// puzzle id as the core composes it.
engine::Result identityCheck(const ZTGenFormatHeader* header)
{
    // This test comes first so that a missing serial number gets a message that tells its
    // consequence.
    if (textOf(header->getSerialNumber()).empty())
        return fault("the header has no serialNumber, so no progress on the puzzle is ever saved");
    // The composed id is dropped; only whether it could be composed matters.
    std::string id;
    return ZTAppUtils::composePuzzleId(textOf(header->getCode()->getFamily()), textOf(header->getCode()->getVariant()),
                                       textOf(header->getSerialNumber()), &id);
}

}  // namespace

engine::Result CheckReport::accepted() const
{
    // A fault goes before the verdict. After an early return from checkText the verdict is still
    // its default none, which would wrongly read as a puzzle without a solution.
    if (!sound)
        return sound;
    switch (verdict) {
    case SolveResult::Verdict::unique: return engine::Result::success();
    case SolveResult::Verdict::several: return fault("the puzzle has several solutions");
    case SolveResult::Verdict::none: return fault("the puzzle has no solution");
    case SolveResult::Verdict::stopped: break;
    }
    return fault("the solver stopped at its work limit before it knew whether the solution is unique");
}

CheckReport PuzzleCheck::checkFile(const std::string& path) const
{
    std::string text;
    // The size limit goes along with the call, so the reader itself can report tooLarge.
    engine::Result read = engine::FileUtils::shared().getStringFromFile(path, &text, maxFileSize);
    if (read)
        return checkText(text, path);
    CheckReport report;
    // Two failures get a wording of their own and the rest pass unchanged. The shift turns bytes
    // into MiB: 16 << 20 is reported as 16.
    if (read.status() == engine::Result::Status::notFound)
        report.sound = fault("File not found " + path);
    else if (read.status() == engine::Result::Status::tooLarge)
        report.sound = fault("the file is larger than " + std::to_string(maxFileSize >> 20) + " MiB");
    else
        report.sound = read;
    return report;
}

// Control runs from the XML parse through the core's reader and puzzle check to the board and the
// solver. A failure before the board is built returns at once and leaves the later fields at their
// defaults; a fault found after that still lets the solver run, so the report is filled.
CheckReport PuzzleCheck::checkText(const std::string& text, const std::string& path) const
{
    CheckReport report;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        report.sound = fault("ZTGenPuzzle::injectParams -> PZF file " + path + " load error. " + parsed.description());
        return report;
    }
    engine::RefPtr<ZTKelFormatPuzzle> reader = ZTKelFormatPuzzle::create();
    auto* data = static_cast<ZTKelFormatData*>(reader->getData());
    // The puzzle check runs only on data that was read, and the message tells which of the two
    // steps refused it.
    if (engine::Result read = reader->fromXML(document.document_element()); !read)
        report.sound = fault("Puzzle PZF XML parse failed: " + read.message());
    else if (engine::Result checked = ZTKelModelBoard::checkPuzzleData(data); !checked)
        report.sound = fault("Puzzle data rejected: " + checked.message());
    if (!report.sound) {
        engine::AutoreleasePool::shared().drain();
        return report;
    }

    engine::RefPtr<ZTKelModelBoard> board = ZTKelModelBoard::create();
    board->init(data, ZTKelFormatSave::create());
    report.opened = board->getCellsCount() > 0;
    listHeader(reader->getHeader(), &report);
    // The grid comes from the opened board rather than from the XML, so the solver judges what the
    // core made of the file.
    IslandGrid grid = gridOf(board.get(), data);
    BridgesSolver solver(grid, workLimit_);
    // The position in this list is the common index below: fileSolution, listed and each solution
    // of the solver hold one entry per candidate.
    const std::vector<Candidate>& candidates = solver.candidates();
    report.candidates = static_cast<int>(candidates.size());

    // The file's pairs as the core's bridge map holds them; the puzzle check made sure that each
    // is one of the board's candidates.
    std::map<std::pair<int, int>, int> candidateOf;
    // The key keeps the order of the two ends, so a bridge is found only when its start is the
    // candidate's a and its end the candidate's b.
    for (int i = 0; i < report.candidates; ++i)
        candidateOf[{candidates[i].a, candidates[i].b}] = i;
    // A candidate the file does not list counts as 0 bridges.
    std::vector<int> fileSolution(candidates.size(), 0);
    // Kept apart from the counts, so that a pair listed with 0 bridges is not taken for a missing
    // one.
    std::vector<char> listed(candidates.size(), 0);
    const ZTGenModelBridgesMap* map = board->getBridgesMap();
    for (int bridge = 0; bridge < map->getBridgesCount(); ++bridge) {
        auto found = candidateOf.find({map->getBridgeStart(bridge), map->getBridgeEnd(bridge)});
        if (found == candidateOf.end())
            continue;
        fileSolution[found->second] = board->bridgeSolution(bridge);
        listed[found->second] = 1;
    }
    for (int i = 0; i < report.candidates; ++i)
        if (!listed[i])
            report.missingPairs.push_back({candidates[i].a, candidates[i].b});

    // The loop ends at the first bad island. Islands count from 0 here, so a 9 on the fifth one
    // reads "island 4 shows 9, outside 1 to 8".
    for (int k = 0; k < grid.islandsCount() && report.sound; ++k) {
        int number = grid.islands()[k].number;
        if (number < 1 || number > 8)
            report.sound = fault("island " + std::to_string(k) + " shows " + std::to_string(number) + ", outside 1 to 8");
    }
    // Worked out even after an earlier fault, because solutionValid is reported apart from sound.
    // The guards on report.sound below keep the first fault from being overwritten.
    std::string violation = solver.violation(fileSolution);
    report.solutionValid = violation.empty();
    if (report.sound && !violation.empty())
        report.sound = fault("the file's solution is wrong: " + violation);
    // A solution can be right and still end here, as a pair left out counts as 0 bridges in the
    // check above.
    if (report.sound && !report.missingPairs.empty())
        report.sound = fault("the solution list misses the candidate pairs " + pairsText(report.missingPairs));
    if (report.sound)
        report.sound = identityCheck(reader->getHeader());

    // Two solutions are enough to tell unique from several, so the search need not go on to a
    // third.
    SolveResult result = solver.solve(2);
    report.verdict = result.verdict;
    report.work = result.work;
    // The test for empty guards the index. With several solutions this can be false for a valid
    // file, when the solver comes upon another one first.
    report.solutionMatches = !result.solutions.empty() && result.solutions[0] == fileSolution;
    // Keeps the first solution that differs from the file's; when the file's own is not among
    // those found, that is simply the first.
    for (const std::vector<int>& solution : result.solutions)
        if (result.verdict == SolveResult::Verdict::several && solution != fileSolution && report.otherSolution.empty())
            report.otherSolution = grid.text(candidates, solution);
    // Any other verdict leaves the grade at its default.
    if (result.verdict == SolveResult::Verdict::unique)
        report.grade = solver.grade();
    // Comes last, after the final use of the reader's header and the board; the report holds its
    // own values.
    engine::AutoreleasePool::shared().drain();
    return report;
}

std::string PuzzleCheck::difficultyName(int level)
{
    // The level is used directly as an index into the names, so the range has to be tested before
    // the lookup.
    if (level < ZTGenFormatDifficulty::getMinValue() || level > ZTGenFormatDifficulty::getMaxValue())
        return std::string();
    // An entry that is not a string becomes null in the cast and then the empty text.
    return textOf(dynamic_cast<engine::String*>(ZTGenFormatDifficulty::getNames()->objectAtIndex(level)));
}

const char* PuzzleCheck::verdictName(SolveResult::Verdict verdict)
{
    switch (verdict) {
    case SolveResult::Verdict::none: return "none";
    case SolveResult::Verdict::unique: return "unique";
    case SolveResult::Verdict::several: return "several";
    case SolveResult::Verdict::stopped: return "stopped";
    }
    // Reached only by a value outside the enumeration. Every result is a string literal, so
    // callers may keep the pointer.
    return "";
}
