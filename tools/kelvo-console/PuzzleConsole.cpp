// PuzzleConsole: parsing of command lines and the answers of each command.
// Depends on the open puzzle, the bridges board, the engine clock and the notification centre.
#include "PuzzleConsole.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

// A whole decimal int, nothing else; false for anything else.
bool parseInt(const std::string& text, int* value)
{
    // strtol sets errno on overflow but doesn't clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test, as strtol leaves end on its terminating zero and it would
    // pass as 0. The range test matters where long has 64 bits: 3000000000 is read without an
    // error there but doesn't fit an int. The lowest int is written as a subtraction because
    // 2147483648 is no 32-bit long.
    if (text.empty() || *end != '\0' || errno != 0 || number < -2147483647L - 1 || number > 2147483647L)
        return false;
    *value = static_cast<int>(number);
    return true;
}


// Null when no puzzle is open and also when the open puzzle's board is of another kind; run gives
// both the same answer.
ZTKelModelBoard* openBoard()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    return puzzle ? dynamic_cast<ZTKelModelBoard*>(puzzle->getBoard()) : nullptr;
}

// The text of the puzzle's file id is used as the path. run asks this before each command that
// would act on the board.
bool puzzleFileFound()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    return puzzle && engine::FileUtils::shared().isFileExist(puzzle->getPzfID()->text());
}

// Runs of spaces and tabs count as one gap, and a blank line gives no words.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

// Builds the table that run looks commands up in: the number of arguments and the function to
// call. Since run checks that number and the open board first, the functions here index their
// arguments and use the board without testing either.
PuzzleConsole::PuzzleConsole()
{
    // Stops at the first argument that is no number and answers with the error itself. The numbers
    // before it are already in values by then, so a caller must drop them on false.
    auto ints = [](const Arguments& arguments, std::ostream& out, std::vector<int>* values) {
        for (const std::string& argument : arguments) {
            int value = 0;
            if (!parseInt(argument, &value)) {
                out << "error: not a number: " << argument << "\n";
                return false;
            }
            values->push_back(value);
        }
        return true;
    };
    // Turns a function on a board and ints into a command. It is captured by copy because the
    // command outlives this constructor, and the board is looked up when the command runs, not
    // when the table is built.
    auto onBoard = [ints](std::function<void(ZTKelModelBoard*, const std::vector<int>&, std::ostream&)> run) {
        return [ints, run](const Arguments& arguments, std::ostream& out) {
            std::vector<int> values;
            if (ints(arguments, out, &values))
                run(openBoard(), values, out);
        };
    };
    // For commands that take no numbers and have no answer of their own: "ok" says that the call
    // was made, not that it changed anything.
    auto simple = [onBoard](std::function<void(ZTKelModelBoard*)> run) {
        return onBoard([run](ZTKelModelBoard* board, const std::vector<int>&, std::ostream& out) {
            run(board);
            out << "ok\n";
        });
    };
    auto paused = [](bool pause) {
        return [pause](const Arguments&, std::ostream& out) {
            ZTGenPuzzle::mainPuzzle()->setPlayTimePaused(pause);
            out << "ok\n";
        };
    };

    commands_["print"] = {0, onBoard([](ZTKelModelBoard* board, const std::vector<int>&, std::ostream& out) {
                              out << boardText(board);
                          })};
    // The closure keeps this, so the console has to stay where it was constructed for as long as
    // its commands are run.
    commands_["state"] = {0, [this](const Arguments&, std::ostream& out) { state(out); }};
    commands_["bridges"] = {0, [this](const Arguments&, std::ostream& out) { bridges(out); }};
    // Takes a bridge's index and its new value, where join takes two islands and the value.
    // Neither checks the range of the value here.
    commands_["set"] = {2, onBoard([](ZTKelModelBoard* board, const std::vector<int>& v, std::ostream& out) {
                            board->setCellCurrent(v[0], v[1], true, nullptr);
                            out << "ok\n";
                        })};
    commands_["join"] = {3, onBoard([](ZTKelModelBoard* board, const std::vector<int>& v, std::ostream& out) {
                             // "join 3 7 2" looks up the bridge between islands 3 and 7, then sets
                             // it to 2 just as set would. A negative index means the two have no
                             // bridge, and the board must not be called with it.
                             int bridge = board->getBridgesMap()->getBridgeIndex(v[0], v[1]);
                             if (bridge < 0) {
                                 out << "error: no bridge between islands " << v[0] << " and " << v[1] << "\n";
                                 return;
                             }
                             board->setCellCurrent(bridge, v[2], true, nullptr);
                             out << "ok\n";
                         })};
    commands_["can"] = {1, onBoard([](ZTKelModelBoard* board, const std::vector<int>& v, std::ostream& out) {
                            out << (board->canBridge(v[0]) ? 1 : 0) << "\n";
                        })};
    commands_["group"] = {1, onBoard([](ZTKelModelBoard* board, const std::vector<int>& v, std::ostream& out) {
                              out << board->getBridgedIslandsForIsland(v[0])->description() << "\n";
                          })};
    commands_["undo"] = {0, simple([](ZTKelModelBoard* board) { board->undo(false); })};
    commands_["redo"] = {0, simple([](ZTKelModelBoard* board) { board->redo(); })};
    commands_["clear"] = {0, simple([](ZTKelModelBoard* board) { board->clear(); })};
    commands_["solve"] = {0, simple([](ZTKelModelBoard* board) { board->solve(); })};
    // Reads its argument as text and not through onBoard, because a time may have a fraction and
    // may exceed an int.
    commands_["time"] = {1, [](const Arguments& arguments, std::ostream& out) {
                             double seconds = 0;
                             if (!PuzzleConsole::parseSeconds(arguments[0], &seconds)) {
                                 out << "error: not a time: " << arguments[0] << "\n";
                                 return;
                             }
                             engine::Clock::fix(seconds);
                             out << "ok\n";
                         }};
    // Only posts the notification; the console goes on reading commands afterwards.
    commands_["close"] = {0, [](const Arguments&, std::ostream& out) {
                              engine::NotificationCenter::shared().postNotification(NOTIFY_SYSTEM_PUZZLE_CLOSING);
                              out << "ok\n";
                          }};
    // The empty function is the mark by which run knows that the console should end.
    commands_["quit"] = {0, nullptr};
    commands_["pause"] = {0, paused(true)};
    commands_["resume"] = {0, paused(false)};
}

bool PuzzleConsole::parseSeconds(const std::string& text, double* seconds)
{
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    // The range is written as a negated "inside" test so that "nan", which strtod accepts, fails
    // too: each comparison with it is false. Infinity and overflowing numbers fail the upper
    // bound. On failure *seconds keeps its value.
    if (text.empty() || *end != '\0' || !(number >= 0 && number <= maxSeconds))
        return false;
    *seconds = number;
    return true;
}

bool PuzzleConsole::run(const std::string& line, std::ostream& out)
{
    Arguments words = wordsOf(line);
    // Past this point there is at least the command's name, so words.size() - 1 can't wrap around.
    if (words.empty())
        return true;
    auto command = commands_.find(words[0]);
    if (command == commands_.end()) {
        out << "error: unknown command: " << words[0] << "\n";
    } else if (words.size() - 1 != command->second.arguments) {
        out << "error: " << words[0] << " takes " << command->second.arguments << " arguments\n";
    } else if (!command->second.run) {
        // Tested before the board, so quit works with no puzzle open; tested after the count, so
        // "quit 1" is an error and doesn't end the console.
        return false;
    } else if (!openBoard()) {
        out << "error: no bridges puzzle is open\n";
    } else if (!puzzleFileFound()) {
        // The board of a puzzle that is not there is no board to answer for.
        out << "error: puzzle file not found: " << ZTGenPuzzle::mainPuzzle()->getPzfID()->text() << "\n";
    } else {
        command->second.run(Arguments(words.begin() + 1, words.end()), out);
    }
    // Lets a program at the other end of a pipe read the answer before it sends the next command.
    out.flush();
    // Each command is one frame of the engine: what it autoreleased goes now.
    engine::AutoreleasePool::shared().drain();
    return true;
}

// Reached only through run, which has made sure that the puzzle and its board are there.
void PuzzleConsole::state(std::ostream& out) const
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    ZTKelModelBoard* board = openBoard();
    out << "solved=" << board->getIsSolved() << " filled=" << board->getIsFilled() << " cleared=" << board->getIsCleared()
        << " errors=" << board->getErrorsInPuzzle() << " undo=" << board->hasUndo() << " redo=" << board->hasRedo()
        << " time=" << puzzle->getPlayTime() << " islands=" << board->getCellsCount()
        << " bridges=" << board->getBridgesMap()->getBridgesCount() << "\n";
}

void PuzzleConsole::bridges(std::ostream& out) const
{
    ZTKelModelBoard* board = openBoard();
    const ZTGenModelBridgesMap* map = board->getBridgesMap();
    // The first number on each line is the index that set takes; then come the two islands, the
    // current value and the solution's.
    for (int bridge = 0; bridge < map->getBridgesCount(); ++bridge)
        out << bridge << " " << map->getBridgeStart(bridge) << " " << map->getBridgeEnd(bridge) << " "
            << board->bridgeCurrent(bridge) << " " << board->bridgeSolution(bridge) << "\n";
}

// Fills the grid with islands and water first, then draws the built bridges over the water between
// their islands.
std::string PuzzleConsole::boardText(const ZTKelModelBoard* board)
{
    std::vector<std::vector<std::string>> cells(board->getRowsCount());
    for (int row = 0; row < board->getRowsCount(); ++row) {
        for (int col = 0; col < board->getColsCount(); ++col) {
            int island = board->getCellIndex(row, col);
            cells[row].push_back(island >= 0 ? std::to_string(board->islandSolution(island)) : ".");
        }
    }
    const ZTGenModelBridgesMap* map = board->getBridgesMap();
    for (int bridge = 0; bridge < map->getBridgesCount(); ++bridge) {
        int value = board->bridgeCurrent(bridge);
        if (value <= 0)
            continue;
        ZTGenModelPosition* start = board->getCellPosition(map->getBridgeStart(bridge));
        ZTGenModelPosition* end = board->getCellPosition(map->getBridgeEnd(bridge));
        const bool horizontal = start->getRow() == end->getRow();
        // Any value above 1 is drawn as a double bridge.
        const char* mark = horizontal ? (value == 1 ? "-" : "=") : (value == 1 ? "|" : "\"");
        // The difference of the two comparisons is the direction as -1, 0 or 1: from row 4 to row
        // 1 it is 0 - 1 = -1.
        int dRow = (end->getRow() > start->getRow()) - (end->getRow() < start->getRow());
        int dCol = (end->getCol() > start->getCol()) - (end->getCol() < start->getCol());
        // A slanting pair could step past its end without meeting it, and the loop below would not
        // stop.
        if (dRow != 0 && dCol != 0)
            continue;
        // Starts one step past the first island and stops at the second, so both keep their
        // numbers: from column 1 to column 4 of a row, columns 2 and 3 are marked.
        for (int row = start->getRow() + dRow, col = start->getCol() + dCol; row != end->getRow() || col != end->getCol();
             row += dRow, col += dCol)
            if (row >= 0 && row < static_cast<int>(cells.size()) && col >= 0 && col < static_cast<int>(cells[row].size()))
                cells[row][col] = mark;
    }
    std::string text;
    for (const auto& row : cells) {
        for (const std::string& cell : row)
            text += cell;
        text += "\n";
    }
    return text;
}
