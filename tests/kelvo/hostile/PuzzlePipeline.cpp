// PuzzlePipeline: the documents' files, the open-use-close-reopen sequence, and the board's
// invariants checked after every stage, with the checks of what the puzzle data allows.
#include "PuzzlePipeline.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "BoardInvariants.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "generic/format/ZTGenFormatRow.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "kelvo/ZTKelFormatData.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelPuzzleFactory.h"

namespace {

const char* const saveMarker = "\n#save\n";
const char* const queueMarker = "\n#queue\n";

std::string readFile(const std::string& path)
{
    std::string text;
    // A file that is not there reads as the empty text.
    static_cast<void>(engine::FileUtils::shared().getStringFromFile(path, &text));
    return text;
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// What a save and a queue must carry from one opening to the next.
struct BoardState {
    std::vector<int> bridges;
    bool solved = false;
    int historyLength = 0;
    int historyPosition = 0;
    long long playTime = 0;

    bool operator==(const BoardState& other) const
    {
        return bridges == other.bridges && solved == other.solved && historyLength == other.historyLength &&
               historyPosition == other.historyPosition && playTime == other.playTime;
    }
    std::string describe() const
    {
        std::ostringstream text;
        text << "bridges";
        for (int value : bridges)
            text << ' ' << value;
        text << ", solved " << solved << ", history " << historyPosition << '/' << historyLength << ", play time "
             << playTime;
        return text.str();
    }
};

// The islands joined by built bridges, by union-find over the bridges.
class IslandComponents {
public:
    explicit IslandComponents(const ZTKelModelBoard* board) : parent_(board->getCellsCount()), size_(parent_.size(), 1)
    {
        for (size_t island = 0; island < parent_.size(); ++island)
            parent_[island] = static_cast<int>(island);
        const ZTGenModelBridgesMap* map = board->getBridgesMap();
        for (int bridge = 0; bridge < map->getBridgesCount(); ++bridge) {
            int a = find(map->getBridgeStart(bridge)), b = find(map->getBridgeEnd(bridge));
            if (board->bridgeCurrent(bridge) > 0 && a >= 0 && b >= 0 && a != b) {
                parent_[a] = b;
                size_[b] += size_[a];
            }
        }
    }
    // The component's representative; -1 outside the islands.
    int find(int island)
    {
        if (island < 0 || island >= static_cast<int>(parent_.size()))
            return -1;
        while (parent_[island] != island)
            island = parent_[island] = parent_[parent_[island]];
        return island;
    }
    int size(int island)
    {
        const int root = find(island);
        return root < 0 ? 0 : size_[root];
    }

private:
    std::vector<int> parent_;
    std::vector<int> size_;
};

class PipelineRun {
public:
    PipelineRun(const PuzzleDocuments& documents, const std::string& directory)
        : documents_(documents), directory_(directory)
    {
    }

    PipelineReport run()
    {
        prepareFiles();
        open();
        report_.loaded = static_cast<bool>(puzzle_->getLoadResult());
        report_.bridges = board() ? board()->getBridgesMap()->getBridgesCount() : 0;
        placeQueue();
        report_.historyLength = historyLength();
        checkBoard("after opening");
        if (!board()) {
            closePuzzle();
            return report_;
        }
        initial_ = state();
        queryEverything();
        walkHistory(true);
        checkBoard("after undoing everything");
        walkHistory(false);
        checkBoard("after redoing everything");
        playMoves();
        checkBoard("after the moves");
        for (int step = 0; step < 3; ++step)
            board()->undo(false);
        board()->redo();
        checkBoard("after undo and redo");
        if (!closeAndReopen(NOTIFY_SYSTEM_APP_CLOSING, "after the moves")) {
            closePuzzle();
            return report_;
        }

        // A board without bridges (its puzzle data rejected) has no history and nothing to solve.
        const bool playable = board()->getBridgesMap()->getBridgesCount() > 0;
        board()->clear();
        checkBoard("after clear");
        expect(!playable || (board()->getIsCleared() && !board()->hasUndo()), "clear leaves a filled board or a history");
        board()->solve();
        checkBoard("after solve");
        expect(!playable || (board()->getIsSolved() && !board()->hasUndo() && !board()->hasRedo()),
               "solve leaves an unsolved board or a history");
        closeAndReopen(NOTIFY_SYSTEM_PUZZLE_CLOSING, "after solve");
        closePuzzle();
        return report_;
    }

private:
    ZTKelModelBoard* board() const { return dynamic_cast<ZTKelModelBoard*>(puzzle_->getBoard()); }
    // A board of rejected puzzle data keeps no history; it counts as an empty one.
    ZTGenModelHistory* history() const { return board() ? board()->getHistory() : nullptr; }
    int historyLength() const { return history() ? history()->getLength() : 0; }
    int historyPosition() const { return history() ? history()->getPosition() : 0; }
    std::string file(const char* name) const { return directory_ + "/" + name; }

    void expect(bool holds, const std::string& problem)
    {
        if (!holds)
            report_.problems.push_back(problem);
    }

    void prepareFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
        std::filesystem::create_directories(directory_, ignored);
        engine::FileUtils::shared().setWritablePath(directory_);
        writeFile(file("pzf.xml"), documents_.pzf);
        if (documents_.save)
            writeFile(file("save.xml"), *documents_.save);
        ZTKelPuzzleFactory::initSharedFactory();
    }

    void open()
    {
        puzzle_ = ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
            engine::String::create("KelvoB0701"), engine::String::create(file("pzf.xml")),
            engine::String::create(file("save.xml")), engine::String::create("vol"), 10, 3));
        // As the frame loop would: the previous puzzle's board and history go now.
        engine::AutoreleasePool::shared().drain();
    }

    // The board read the queue of the puzzle's data directory when it was made, and found none in
    // the fresh directory; the run's queue goes there now and is read the same way. Without a
    // host there is no data directory: the run then keeps the queue at a place of its own and
    // writes it itself on closing.
    void placeQueue()
    {
        queuePath_ = ZTGenModelHistory::getQueueFilePath();
        hostedQueue_ = !queuePath_.empty();
        if (!hostedQueue_)
            queuePath_ = file("queue.xml");
        std::error_code failed;
        std::filesystem::create_directories(std::filesystem::path(queuePath_).parent_path(), failed);
        // A puzzle id too long for the file system leaves the queue nowhere to be stored.
        queueStorable_ = !failed;
        if (documents_.queue && queueStorable_) {
            writeFile(queuePath_, *documents_.queue);
            // A hostile queue may well be refused; what counts is what the puzzle does after.
            if (history())
                static_cast<void>(history()->loadQueue(queuePath_));
        }
    }

    void closePuzzle()
    {
        ZTGenPuzzle::closePuzzle();
        puzzle_ = nullptr;
        ZTGenPuzzleFactory::setSharedFactory(nullptr);
        engine::AutoreleasePool::shared().drain();
    }

    BoardState state() const
    {
        BoardState state;
        ZTKelModelBoard* bridges = board();
        for (int bridge = 0; bridge < bridges->getBridgesMap()->getBridgesCount(); ++bridge)
            state.bridges.push_back(bridges->bridgeCurrent(bridge));
        state.solved = bridges->getIsSolved();
        state.historyLength = historyLength();
        state.historyPosition = historyPosition();
        state.playTime = puzzle_->getPlayTime();
        return state;
    }

    // What the save and the queue promise for the next opening.
    BoardState promisedState() const
    {
        BoardState promised = state();
        promised.playTime = board()->getIsCleared() ? 0 : std::min<long long>(INT_MAX, promised.playTime);
        return promised;
    }

    // False when the reopened puzzle has no board to go on with.
    bool closeAndReopen(const char* event, const std::string& stage)
    {
        // Only a puzzle that loaded and has a serial number to tie a save to it writes one.
        const bool writesSave = static_cast<bool>(puzzle_->getLoadResult()) && puzzle_->getSerialNumber();
        const std::string saveBefore = readFile(file("save.xml"));
        const bool saveExisted = engine::FileUtils::shared().isFileExist(file("save.xml"));
        const BoardState promised = promisedState();
        const bool queueChanged = history() && history()->getNeedsSave();
        // A puzzle that writes no save can still compose one, from whatever board it holds.
        if (!writesSave)
            expect(std::string(puzzle_->getSavedPuzzle().document_element().name()) == "ssavn:save",
                   "composing a save " + stage + " gives no save document");
        engine::NotificationCenter::shared().postNotification(event);
        if (!hostedQueue_ && queueStorable_ && queueChanged)
            static_cast<void>(history()->saveQueue(queuePath_));  // checkFiles looks at what was written
        checkFiles(writesSave, saveExisted, saveBefore, queueChanged, stage);

        BoardState opened = promised;
        // Nothing replaces the save of a puzzle that writes none: it reopens as it first opened.
        if (!writesSave) {
            opened.bridges = initial_.bridges;
            opened.solved = initial_.solved;
            opened.playTime = initial_.playTime;
        }
        open();
        if (!hostedQueue_ && queueStorable_ && history())
            static_cast<void>(history()->loadQueue(queuePath_));
        if (!board()) {
            expect(false, "reopening " + stage + " gives no board");
            return false;
        }
        BoardState reopened = state();
        // A queue with nowhere to be stored is not carried over.
        if (!queueStorable_) {
            reopened.historyLength = opened.historyLength;
            reopened.historyPosition = opened.historyPosition;
        }
        expect(reopened == opened, "reopening " + stage + " gives " + reopened.describe() + " for " + opened.describe());
        checkBoard("after reopening " + stage);
        return true;
    }

    void checkFiles(bool writesSave, bool saveExisted, const std::string& saveBefore, bool queueChanged,
                    const std::string& stage)
    {
        auto& files = engine::FileUtils::shared();
        const std::string save = readFile(file("save.xml"));
        if (!writesSave) {
            expect(files.isFileExist(file("save.xml")) == saveExisted && save == saveBefore,
                   "closing " + stage + " replaced the save of a puzzle that writes none");
        } else {
            pugi::xml_document document;
            expect(document.load_string(save.c_str()) && std::string(document.document_element().name()) == "ssavn:save",
                   "closing " + stage + " left a save that does not parse");
        }
        if (queueStorable_ && queueChanged) {
            pugi::xml_document document;
            expect(!history()->getNeedsSave() && document.load_string(readFile(queuePath_).c_str()) &&
                       std::string(document.document_element().name()) == "history",
                   "closing " + stage + " left the changed queue unwritten or unparsable");
        }
        for (const std::string& path : {file("save.xml"), queuePath_})
            expect(!files.isFileExist(path + ".tmp"), "closing " + stage + " left " + path + ".tmp behind");
    }

    // Every count the board keeps against the same count made from its bridges alone.
    void checkBoard(const std::string& stage)
    {
        ZTKelModelBoard* bridges = board();
        if (!bridges) {
            expect(!static_cast<bool>(puzzle_->getLoadResult()), stage + ": a loaded puzzle without a bridges board");
            return;
        }
        auto fail = [&](const std::string& what) { report_.problems.push_back(stage + ": " + what); };
        auto* data = dynamic_cast<ZTKelFormatData*>(puzzle_->getData());
        ZTGenModelBridgesMap* map = bridges->getBridgesMap();
        const int islands = bridges->getCellsCount();
        const int count = map->getBridgesCount();
        const int sourceTokens = data ? data->getSource()->count() : 0;
        const int solutionTokens = data ? data->getSolution()->count() : 0;
        if (islands > sourceTokens || count > solutionTokens / 3)
            fail("the board holds " + std::to_string(islands) + " islands and " + std::to_string(count) +
                 " bridges from " + std::to_string(sourceTokens) + " and " + std::to_string(solutionTokens) + " tokens");
        if (data && (bridges->getRowsCount() > std::max(0, data->getDimensions()->getHeight()) ||
                     bridges->getColsCount() > std::max(0, data->getDimensions()->getWidth())))
            fail("the grid is larger than the dimensions");
        if (static_cast<bool>(puzzle_->getLoadResult()) && islands == 0)
            fail("a loaded puzzle without islands");

        BoardInvariants::checkModel(bridges, stage, report_.problems);
    }

    // Every query on every index of the board and on the indices just outside it.
    void queryEverything()
    {
        ZTKelModelBoard* bridges = board();
        ZTGenModelBridgesMap* map = bridges->getBridgesMap();
        const int rows = std::min(bridges->getRowsCount(), BoardInvariants::kCheckedLimit);
        const int cols = std::min(bridges->getColsCount(), BoardInvariants::kCheckedLimit);
        const int islands = std::min(bridges->getCellsCount(), BoardInvariants::kCheckedLimit);
        const int count = std::min(map->getBridgesCount(), BoardInvariants::kCheckedLimit);
        auto around = [](int size) {
            std::set<int> indices{INT_MIN, -1, 0, size, size + 1, INT_MAX};
            for (int i = 0; i < size; ++i)
                indices.insert(i);
            return indices;
        };
        for (int row : around(rows)) {
            for (int col : around(cols)) {
                const int island = bridges->getCellIndex(row, col);
                const bool inside = row >= 0 && row < bridges->getRowsCount() && col >= 0 && col < bridges->getColsCount();
                if (!inside)
                    expect(island == bridges->nullIndex(), "a cell outside the grid holds an island");
                if (island >= 0) {
                    ZTGenModelPosition* place = bridges->getCellPosition(island);
                    expect(place->getRow() == row && place->getCol() == col, "an island's place differs from its cell");
                }
                map->getBridgesAt(row, col);
            }
        }
        IslandComponents components(bridges);
        for (int island : around(islands)) {
            const bool inside = island >= 0 && island < bridges->getCellsCount();
            bridges->getCellPosition(island);
            bridges->getCellsAroundCell(island, true, true, true);
            ZTGenModelIntSet* group = bridges->getBridgedIslandsForIsland(island);
            if (!inside) {
                expect(bridges->islandSolution(island) == bridges->nullValue() &&
                           bridges->islandCurrent(island) == bridges->nullValue() && !bridges->isIslandFilled(island) &&
                           !bridges->isIslandSolved(island) && map->getIslandBridges(island)->count() == 0,
                       "island " + std::to_string(island) + " outside the board answers as an island");
                continue;
            }
            bridges->isIslandSolved(island);
            expect(bridges->getCellIndex(bridges->getCellPosition(island)) == island,
                   "island " + std::to_string(island) + " has no place on the grid");
            bool same = group->count() == components.size(island);
            for (int member : *group)
                same = same && member >= 0 && member < bridges->getCellsCount() && components.find(member) == components.find(island);
            expect(same, "the group of island " + std::to_string(island) + " differs from the built bridges");
        }
        for (int bridge : around(count)) {
            const bool inside = bridge >= 0 && bridge < map->getBridgesCount();
            bridges->bridgeCurrentObject(bridge);
            bridges->bridgeSolutionObject(bridge);
            bridges->isBridgeSolved(bridge);
            if (!inside)
                expect(!bridges->canBridge(bridge) && map->getBridgeStart(bridge) == -1 && map->getBridgeEnd(bridge) == -1 &&
                           map->getBridgeCrossings(bridge)->count() == 0,
                       "bridge " + std::to_string(bridge) + " outside the board answers as a bridge");
            else
                expect(map->getBridgeIndex(map->getBridgeStart(bridge), map->getBridgeEnd(bridge)) == bridge,
                       "bridge " + std::to_string(bridge) + " is not found by its islands");
        }
        bridges->getErrorCells();
        bridges->setSelectedCell(rows, cols);
        bridges->getSelectedCell();
    }

    // Undoes (or redoes) step by step until nothing is left; each step must move the history.
    void walkHistory(bool isUndo)
    {
        ZTKelModelBoard* bridges = board();
        for (int steps = 0; steps <= historyLength() && (isUndo ? bridges->hasUndo() : bridges->hasRedo()); ++steps) {
            const int before = historyPosition(), length = historyLength();
            if (isUndo)
                bridges->undo(false);
            else
                bridges->redo();
            // Reaching the solution empties the history, which ends the walk as well.
            if (historyPosition() == before && historyLength() == length) {
                expect(false, std::string(isUndo ? "undo" : "redo") + " does not move the history");
                return;
            }
        }
    }

    // Builds on every candidate the move rule allows, as the view would, in groups and single
    // steps, and tries the host's indices outside the board, which must change nothing.
    void playMoves()
    {
        ZTKelModelBoard* bridges = board();
        const int count = std::min(bridges->getBridgesMap()->getBridgesCount(), BoardInvariants::kCheckedLimit);
        // The first half as one gesture's group, the second as single steps, the last reopening
        // the group before it.
        bridges->startHistoryGroup();
        for (int bridge = 0; bridge < count; ++bridge) {
            if (bridge == count / 2)
                bridges->endHistoryGroup();
            if (bridge == count - 1)
                bridges->openHistoryGroup();
            for (int value : {1, 2, bridge % 3}) {
                if (bridges->canBridge(bridge))
                    bridges->setBridgeCurrent(bridge, value);
            }
        }
        bridges->endHistoryGroup();
        const BoardState before = state();
        for (int bridge : {INT_MIN, -1, bridges->getBridgesMap()->getBridgesCount(), INT_MAX})
            bridges->setBridgeCurrent(bridge, 1);
        expect(state() == before, "a move outside the bridges changed the board");
    }

    const PuzzleDocuments& documents_;
    std::string directory_;
    ZTGenPuzzle* puzzle_ = nullptr;
    std::string queuePath_;
    bool hostedQueue_ = false;
    bool queueStorable_ = false;
    BoardState initial_;
    PipelineReport report_;
};

// The text after the marker up to the next marker or the end; none without the marker.
std::optional<std::string> section(const std::string& text, const std::string& marker)
{
    size_t start = text.find(marker);
    if (start == std::string::npos)
        return std::nullopt;
    start += marker.size();
    size_t end = std::min(text.find(saveMarker, start), text.find(queueMarker, start));
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

PuzzleDocuments PuzzleDocuments::fromText(const std::string& text)
{
    PuzzleDocuments documents;
    documents.pzf = text.substr(0, std::min(text.find(saveMarker), text.find(queueMarker)));
    documents.save = section(text, saveMarker);
    documents.queue = section(text, queueMarker);
    return documents;
}

std::string PuzzleDocuments::toText() const
{
    return pzf + (save ? saveMarker + *save : "") + (queue ? queueMarker + *queue : "");
}

PuzzleDocuments PuzzleDocuments::withProgress(const std::string& pzf)
{
    pugi::xml_document puzzle;
    puzzle.load_string(pzf.c_str());
    pugi::xml_node header = puzzle.document_element().child("header");
    pugi::xml_node code = header.child("code");
    std::istringstream solution(puzzle.document_element().child("data").child("solution").text().get());

    // The first three candidates carry their solution's bridges (one at least); the queue built
    // the first two in one group (the first with data attached), then the third, which was undone.
    std::ostringstream built, nodes;
    auto groupMarker = [](const std::string& type) { return "<node dataType=\"" + type + "\" class=\"HistoryNode\"/>"; };
    nodes << groupMarker("group_start");
    int a, b, count;
    for (int bridge = 0; bridge < 3 && solution >> a >> b >> count; ++bridge) {
        const int value = std::max(count, 1);
        if (bridge < 2)
            built << a << ' ' << b << ' ' << value << ' ';
        nodes << "<node dataType=\"default\" cellIndex=\"" << bridge << "\" fromValue=\"0\" toValue=\"" << value
              << "\" class=\"CellHistoryNode\">" << (bridge == 0 ? "<data><gesture from=\"0\" to=\"1\"/></data>" : "")
              << "</node>" << (bridge == 1 ? groupMarker("group_end") : "");
    }
    PuzzleDocuments documents;
    documents.pzf = pzf;
    documents.save = std::string("<?xml version=\"1.0\"?><ssavn:save xmlns:ssavn=\"www.zentoria.com/xsd/puzzle/save\">") +
                     "<header><time firstSave=\"2026-01-01T00:00:00Z\" lastSave=\"2026-01-02T00:00:00Z\" total=\"75\"/>" +
                     "<flags solved=\"false\"/><code familyRef=\"" + code.attribute("family").value() +
                     "\" variantRef=\"" + code.attribute("variant").value() + "\" memberRef=\"m1\" serial=\"" +
                     header.child("serialNumber").text().get() + "\"/></header><data><solution>" + built.str() +
                     "</solution></data></ssavn:save>";
    documents.queue = "<?xml version=\"1.0\"?><history position=\"4\">" + nodes.str() + "</history>";
    return documents;
}

PipelineReport runPipeline(const PuzzleDocuments& documents, const std::string& directory)
{
    return PipelineRun(documents, directory).run();
}
