// The bridges board: island and crossing counts under every change path, the move rule, the
// group walk, errors, saved state, the save it fills, and puzzle data that does not hold together.
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "kelvo/ZTKelFormatData.h"
#include "kelvo/ZTKelFormatSave.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

// A 5 x 5 ring of eight islands with a middle bar (bridge 4, islands 3-4) that crosses the
// unjoined candidate 5 (islands 1-6).
//     0 . 1 . 2
//     . . . . .
//     3 . . . 4
//     . . . . .
//     5 . 6 . 7
struct PuzzleText {
    // Width and height must agree with rows: five rows of five tokens, where -1 is a cell without
    // an island. Tests replace or spoil members of this valid puzzle.
    int width = 5;
    int height = 5;
    // Entry k is the number of bridges island k needs. Island 3 needs 4: in the solution one goes
    // to island 0, two to island 4 and one to island 5.
    std::string source = "2 2 2 4 4 2 2 2";
    std::vector<std::string> rows = {"0 -1 1 -1 2", "-1 -1 -1 -1 -1", "3 -1 -1 -1 4", "-1 -1 -1 -1 -1", "5 -1 6 -1 7"};
    // Triples of two islands and a count. A count of 0, as in 1 6 0, lists a candidate that the
    // solution leaves unbuilt; the board still makes a bridge index for it.
    std::string solution = "0 1 1  1 2 1  0 3 1  2 4 1  3 4 2  1 6 0  3 5 1  4 7 1  5 6 1  6 7 1";
};

// Bridge indices of the ring puzzle, in solution order.
enum { B01, B12, B03, B24, B34, B16, B35, B47, B56, B67, BridgesCount };

// Turns the members into XML, so the data passes through fromXML as it would from a puzzle file.
// The values go in unchecked, because a spoiled puzzle must read without error here and be
// rejected later by the board's init.
ZTKelFormatData* readData(const PuzzleText& puzzle)
{
    std::ostringstream text;
    text << "<data><dimensions width=\"" << puzzle.width << "\" height=\"" << puzzle.height << "\"/><source>"
         << puzzle.source << "</source><placement>";
    for (size_t r = 0; r < puzzle.rows.size(); ++r)
        text << "<row y=\"" << r << "\">" << puzzle.rows[r] << "</row>";
    text << "</placement><solution>" << puzzle.solution << "</solution></data>";
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.str().c_str()));
    ZTKelFormatData* data = ZTKelFormatData::create();
    engine::Result read = data->fromXML(document.document_element());
    EXPECT_TRUE(read) << read.message();
    return data;
}

// Takes a flat text such as 0 1 1 3 4 2, which is bridge 0-1 once and 3-4 twice, and puts its
// tokens in a save without checking them. Impossible or incomplete triples are left for the board
// to deal with.
ZTKelFormatSave* savedBridges(const std::string& tokens, bool solved = false)
{
    ZTKelFormatSave* save = ZTKelFormatSave::create();
    save->setSolved(solved);
    engine::Array* list = ZTAppUtils::stringComponentsSeparatedByString(tokens, " ");
    save->getSolution()->addObjectsFromArray(list);
    return save;
}

std::string joined(const engine::Array* array)
{
    return ZTAppUtils::arrayComponentsJoinedByString(array, " ")->text();
}

// Copied into a std::set, so a comparison does not depend on the order in which the values were
// added.
std::set<int> valuesOf(const ZTGenModelIntSet* set)
{
    return std::set<int>(set->begin(), set->end());
}

class ZTKelModelBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this, so TearDown has to take it out before the fixture goes away.
        engine::setLogSink([this](engine::LogPriority priority, const std::string&, const std::string& message) {
            log.push_back({priority, message});
        });
        // The name is captured by value, so an observer records the event it was added for, and
        // events holds the names in the order of posting.
        for (const char* name : {NOTIFY_CELL_CHANGED, NOTIFY_CLEARED, NOTIFY_SOLVED})
            engine::NotificationCenter::shared().addObserver(
                &observer, name, [this, name](engine::Object*) { events.push_back(name); });
    }
    void TearDown() override
    {
        // Observers and sink go before the drain, so nothing released there can still write into
        // the fixture.
        engine::NotificationCenter::shared().removeAllObservers(&observer);
        engine::setLogSink(nullptr);
        engine::AutoreleasePool::shared().drain();
    }

    // Loads the puzzle into a new board held by the fixture. Events from loading are dropped so
    // that a test sees its own, but the log is kept, because the tests of saves and bad data look
    // for messages written by init. The result of init is true even for data it rejects.
    ZTKelModelBoard* open(const PuzzleText& puzzle = PuzzleText(), ZTKelFormatSave* save = nullptr)
    {
        board = ZTKelModelBoard::create();
        EXPECT_TRUE(board->init(readData(puzzle), save ? save : ZTKelFormatSave::create()));
        events.clear();
        return board;
    }

    // The same puzzle loaded afresh with the board's bridges as its save.
    ZTKelModelBoard* reloaded(const PuzzleText& puzzle = PuzzleText())
    {
        // Bridges with count 0 are written too and load as unbuilt. Start and end come from the
        // board's own map, so the text fits whatever puzzle is open.
        std::string tokens;
        for (int i = 0; i < board->getBridgesMap()->getBridgesCount(); ++i)
            tokens += std::to_string(board->getBridgesMap()->getBridgeStart(i)) + " " +
                      std::to_string(board->getBridgesMap()->getBridgeEnd(i)) + " " + std::to_string(board->bridgeCurrent(i)) + " ";
        ZTKelModelBoard* fresh = ZTKelModelBoard::create();
        // The save is marked unsolved even when the board is solved, so the fresh board has to
        // find that out from its bridges.
        fresh->init(readData(puzzle), savedBridges(tokens));
        return fresh;
    }

    // Counts kept through changes equal the counts of a board loaded with the same bridges.
    void expectCountsAsLoaded(const char* step)
    {
        // The reload uses the default puzzle, so this check fits the ring alone. It also needs a
        // board without crossing bridges: loading skips a bridge that crosses an earlier one, and
        // the two boards would differ. The steps of the change test remove the bar before they
        // build across it.
        ZTKelModelBoard* fresh = reloaded();
        for (int k = 0; k < board->getCellsCount(); ++k) {
            // Added up anew from the bridges that touch the island, as an independent check on the
            // count the board keeps.
            int sum = 0;
            for (int bridge : *board->getBridgesMap()->getIslandBridges(k))
                sum += board->bridgeCurrent(bridge);
            EXPECT_EQ(board->islandCurrent(k), sum) << step << ", island " << k;
            EXPECT_EQ(board->isIslandFilled(k), fresh->isIslandFilled(k)) << step << ", island " << k;
        }
        for (int i = 0; i < BridgesCount; ++i)
            EXPECT_EQ(board->canBridge(i), fresh->canBridge(i)) << step << ", bridge " << i;
        EXPECT_EQ(board->getIsFilled(), fresh->getIsFilled()) << step;
        EXPECT_EQ(board->getIsSolved(), fresh->getIsSolved()) << step;
    }

    // Matches part of a message at exactly the given priority, so a warning does not pass for an
    // error.
    bool logged(engine::LogPriority priority, const std::string& part) const
    {
        for (const auto& line : log)
            if (line.first == priority && line.second.find(part) != std::string::npos)
                return true;
        return false;
    }

    engine::RefPtr<ZTKelModelBoard> board;
    // The key under which the observers are added and later removed together.
    engine::Object observer;
    std::vector<std::string> events;
    std::vector<std::pair<engine::LogPriority, std::string>> log;
};

TEST_F(ZTKelModelBoardTest, LoadsIslandsAsGridCellsAndCandidatesAsValueCells)
{
    open();
    EXPECT_EQ(board->getCellsCount(), 8);
    EXPECT_EQ(board->getRowsCount(), 5);
    EXPECT_EQ(board->getColsCount(), 5);
    // The row comes first: row 4, column 2 is island 6, while column 4, row 2 would be island 4.
    EXPECT_EQ(board->getCellIndex(4, 2), 6);
    // A cell without an island gives a negative index.
    EXPECT_LT(board->getCellIndex(1, 1), 0);
    EXPECT_EQ(board->getBridgesMap()->getBridgesCount(), BridgesCount);
    // The pair may be given in either order; the solution lists it as 3 4.
    EXPECT_EQ(board->getBridgesMap()->getBridgeIndex(4, 3), B34);
    EXPECT_EQ(valuesOf(board->getBridgesMap()->getBridgeCrossings(B34)), std::set<int>{B16});
    EXPECT_EQ(board->bridgeSolution(B34), 2);
    EXPECT_EQ(board->bridgeCurrent(B34), 0);
    EXPECT_EQ(board->islandSolution(3), 4);
    EXPECT_EQ(board->islandCurrent(3), 0);
    // Islands run from 0 to 7, so 8 and -1 lie just outside and give the null value instead of
    // another island's count.
    EXPECT_EQ(board->islandSolution(8), board->nullValue());
    EXPECT_EQ(board->islandCurrent(-1), board->nullValue());
    EXPECT_TRUE(board->getIsCleared());
    EXPECT_FALSE(board->getIsFilled());
    EXPECT_TRUE(log.empty());
}

TEST_F(ZTKelModelBoardTest, TwoIslandsJoinedOnceAreFilledAndSolvedWithAnEmptyHistory)
{
    PuzzleText pair;
    pair.width = 3;
    pair.height = 1;
    pair.source = "1 1";
    pair.rows = {"0 -1 1"};
    pair.solution = "0 1 1";
    open(pair);
    board->setBridgeCurrent(0, 1);
    EXPECT_TRUE(board->isIslandFilled(0));
    EXPECT_TRUE(board->isIslandFilled(1));
    EXPECT_TRUE(board->getIsFilled());
    EXPECT_TRUE(board->getIsSolved());
    // Finishing the puzzle leaves the history empty, so the move that solved it cannot be undone.
    EXPECT_FALSE(board->hasUndo());
    EXPECT_FALSE(board->hasRedo());
    // A move that solves the board posts the cell change alone; NOTIFY_SOLVED comes from solve(),
    // as the next test shows.
    EXPECT_EQ(events, std::vector<std::string>{NOTIFY_CELL_CHANGED});
}

TEST_F(ZTKelModelBoardTest, CountsFollowEveryChangePathWithOneEventEach)
{
    open();
    struct Step {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> events;
    };
    const std::vector<std::string> changed = {NOTIFY_CELL_CHANGED};
    // The steps share one board and build on each other. The refused ones (same value, index past
    // the end, 3, -1, a string) post nothing and enter no history: the undo after them takes B01
    // from 2 back to 0, and the next undo takes the bar from 2 to 1.
    const std::vector<Step> steps = {
        {"build the bar", [this] { board->setBridgeCurrent(B34, 1); }, changed},
        {"double the bar", [this] { board->setBridgeCurrent(B34, 2); }, changed},
        {"fill island 0", [this] { board->setBridgeCurrent(B01, 2); }, changed},
        {"same value again", [this] { board->setBridgeCurrent(B01, 2); }, {}},
        {"out of range", [this] { board->setBridgeCurrent(BridgesCount, 1); }, {}},
        {"three bridges", [this] { board->setBridgeCurrent(B12, 3); }, {}},
        {"minus one bridge", [this] { board->setBridgeCurrent(B12, -1); }, {}},
        {"not an integer", [this] { board->setCellCurrentObject(B12, engine::String::create("1"), true, nullptr); }, {}},
        {"undo", [this] { board->undo(false); }, changed},
        {"undo the double", [this] { board->undo(false); }, changed},
        {"redo", [this] { board->redo(); }, changed},
        {"remove the bar", [this] { board->setBridgeCurrent(B34, 0); }, changed},
        {"build across", [this] { board->setBridgeCurrent(B16, 1); }, changed},
        {"clear", [this] { board->clear(); }, {NOTIFY_CLEARED}},
        {"build again", [this] { board->setBridgeCurrent(B35, 2); }, changed},
        {"solve", [this] { board->solve(); }, {NOTIFY_SOLVED}},
        {"undo after solve", [this] { board->undo(false); }, {}},
        {"edit the solved board", [this] { board->setBridgeCurrent(B34, 0); }, changed},
        {"undo that edit", [this] { board->undo(false); }, changed},
    };
    for (const Step& step : steps) {
        // Cleared per step and compared before the counts, so an expectation covers that step and
        // not the reload in the count check.
        events.clear();
        step.run();
        EXPECT_EQ(events, step.events) << step.name;
        expectCountsAsLoaded(step.name);
    }
    // solve() leaves nothing to undo, so the first undo after it does nothing. Setting the bar
    // from 2 to 0 is a new edit with its own history, and undoing it brings back the 2 and with it
    // the solved state.
    EXPECT_TRUE(board->getIsSolved());
}

// A product step that keeps the board quiet around its own changes.
class QuietBoard : public ZTKelModelBoard {
public:
    void setBridgeQuietly(int bridge, int count)
    {
        // Holds events back until the function returns. The clear() after the change is needed to
        // show that the end of setBridgeCurrent does not turn them on again too early.
        EventSuppression quiet(*this);
        setBridgeCurrent(bridge, count);
        clear();
    }
};

TEST_F(ZTKelModelBoardTest, SuppressionAroundAChangeNestsInsideTheBoardsOwn)
{
    engine::RefPtr<QuietBoard> quiet = engine::autoreleased(new QuietBoard());
    ASSERT_TRUE(quiet->init(readData(PuzzleText()), ZTKelFormatSave::create()));
    events.clear();
    quiet->setBridgeQuietly(B34, 1);
    EXPECT_TRUE(events.empty());
    // The quiet clear() left the bar at 0, so this is a real change, and its event shows that the
    // suppression has ended.
    quiet->setBridgeCurrent(B34, 2);
    EXPECT_EQ(events, std::vector<std::string>{NOTIFY_CELL_CHANGED});
}

TEST_F(ZTKelModelBoardTest, MoveRuleFollowsCrossingsAndFilledIslands)
{
    open();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> bridges;  // bridge, value, applied in order
        std::map<int, bool> canBridge;
    };
    // Islands 0 and 1 take 2 bridges each. With B01 at 2 both are full, so B03 is refused at
    // island 0 and B12 at island 1, while B01 stays allowed because it is built. With B01 at 1
    // both have room for one more. Indices outside the bridges give false.
    const std::vector<Case> cases = {
        {"empty board", {}, {{B34, true}, {B16, true}, {-1, false}, {BridgesCount, false}}},
        {"the bar blocks the candidate it crosses", {{B34, 1}}, {{B16, false}, {B34, true}}},
        {"a double bar blocks it too", {{B34, 2}}, {{B16, false}}},
        {"taking the bar away frees it", {{B34, 1}, {B34, 0}}, {{B16, true}}},
        {"a filled island allows only its built bridges", {{B01, 2}}, {{B01, true}, {B03, false}, {B12, false}}},
        {"a partly filled island allows everything", {{B01, 1}}, {{B03, true}, {B12, true}}},
    };
    for (const Case& c : cases) {
        // One board serves the whole table, so a case has to start by removing the bridges of the
        // one before.
        board->clear();
        for (auto [bridge, value] : c.bridges)
            board->setBridgeCurrent(bridge, value);
        for (auto [bridge, expected] : c.canBridge)
            EXPECT_EQ(board->canBridge(bridge), expected) << c.name << ", bridge " << bridge;
    }
}

TEST_F(ZTKelModelBoardTest, GroupWalkFollowsBuiltBridgesOnly)
{
    open();
    // An island without built bridges is a group of one.
    EXPECT_EQ(valuesOf(board->getBridgedIslandsForIsland(7)), std::set<int>{7});
    // Bridges 0-1, 1-2 and 2-4 form a chain and 6-7 a separate pair. Single and double bridges
    // join alike, and the walk gives the same set from either end of the chain.
    board->setBridgeCurrent(B01, 1);
    board->setBridgeCurrent(B12, 2);
    board->setBridgeCurrent(B24, 1);
    board->setBridgeCurrent(B67, 1);
    EXPECT_EQ(valuesOf(board->getBridgedIslandsForIsland(0)), (std::set<int>{0, 1, 2, 4}));
    EXPECT_EQ(valuesOf(board->getBridgedIslandsForIsland(4)), (std::set<int>{0, 1, 2, 4}));
    EXPECT_EQ(valuesOf(board->getBridgedIslandsForIsland(6)), (std::set<int>{6, 7}));
    // Taking out the middle link cuts islands 2 and 4 off from 0 and 1.
    board->setBridgeCurrent(B12, 0);
    EXPECT_EQ(valuesOf(board->getBridgedIslandsForIsland(0)), (std::set<int>{0, 1}));
    board->solve();
    EXPECT_EQ(board->getBridgedIslandsForIsland(5)->count(), 8);
    // A number outside the islands is a group of its own, on a board where every island is joined.
    EXPECT_EQ(valuesOf(board->getBridgedIslandsForIsland(-1)), std::set<int>{-1});
    const int beyond = board->getCellsCount();
    EXPECT_EQ(valuesOf(board->getBridgedIslandsForIsland(beyond)), std::set<int>{beyond});
}

TEST_F(ZTKelModelBoardTest, ErrorsCountBridgesAboveTheirSolutionOnly)
{
    open();
    board->setBridgeCurrent(B34, 1);  // solution 2: too few is no error
    EXPECT_EQ(board->getErrorsInPuzzle(), 0);
    board->setBridgeCurrent(B01, 2);  // solution 1
    // The bar is still built and this bridge crosses it: setBridgeCurrent stores the value without
    // asking canBridge, so callers have to apply the move rule themselves.
    board->setBridgeCurrent(B16, 1);  // solution 0
    // B01 holds 2 for 1 and B16 holds 1 for 0, which makes two errors; the bar's 1 for 2 is not
    // among them. The size of the excess does not matter, as bridges are counted and not their
    // surplus.
    EXPECT_EQ(board->getErrorsInPuzzle(), 2);
    // Island 0 has its full 2, but both come from B01 instead of one each from B01 and B03, so a
    // filled island need not be a solved one.
    EXPECT_FALSE(board->isIslandSolved(0));
    board->solve();
    EXPECT_EQ(board->getErrorsInPuzzle(), 0);
    EXPECT_TRUE(board->isIslandSolved(0));
}

TEST_F(ZTKelModelBoardTest, SavedStateLoads)
{
    struct Case {
        const char* name;
        std::string tokens;
        bool solved;
        std::map<int, int> built;  // bridges above 0; all others are 0
        const char* warning;
    };
    // A solved save's own tokens are ignored. Of the seven tokens the last makes no triple and is
    // dropped, and 4 3 finds the same bridge as 3 4. A bad triple costs just itself: after 0 7 1
    // the next one, 1 0 2, still loads. Of two crossing bridges the one listed first stays.
    const std::vector<Case> cases = {
        {"solved save takes the solution", "0 1 2", true,
         {{B01, 1}, {B12, 1}, {B03, 1}, {B24, 1}, {B34, 2}, {B35, 1}, {B47, 1}, {B56, 1}, {B67, 1}}, nullptr},
        {"seven tokens load two bridges", "0 1 1 4 3 2 6", false, {{B01, 1}, {B34, 2}}, nullptr},
        {"a pair that is no candidate is skipped", "0 7 1 1 0 2", false, {{B01, 2}}, "Saved bridge 0 7 1 is no candidate pair"},
        {"an impossible count is skipped", "0 1 3 0 3 -1 1 2 1", false, {{B12, 1}}, "Saved bridge 0 1 3 holds no possible"},
        {"a bridge crossing a saved one is skipped", "3 4 1 1 6 2", false, {{B34, 1}}, "Saved bridge 1 6 2 crosses"},
        {"no save", "", false, {}, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared before open, because the warnings are written while init takes in the save.
        log.clear();
        open(PuzzleText(), savedBridges(c.tokens, c.solved));
        for (int i = 0; i < BridgesCount; ++i)
            EXPECT_EQ(board->bridgeCurrent(i), c.built.count(i) ? c.built.at(i) : 0) << c.name << ", bridge " << i;
        EXPECT_EQ(board->getIsSolved(), c.solved) << c.name;
        if (c.warning)
            EXPECT_TRUE(logged(engine::LogPriority::Warn, c.warning)) << c.name;
        else
            EXPECT_TRUE(log.empty()) << c.name;
        // This loads a second board, so the event check after it also shows that loading bridges
        // posts nothing. The log is checked before it, out of reach of messages from the reload.
        expectCountsAsLoaded(c.name);
        EXPECT_TRUE(events.empty()) << c.name;
    }
}

TEST_F(ZTKelModelBoardTest, UpdateWritesTheBuiltBridgesInBridgeOrder)
{
    open();
    // Built out of index order, with the bar put up and taken down again. The save still lists B01
    // before B47 and leaves out the bar, which is back at 0.
    board->setBridgeCurrent(B47, 2);
    board->setBridgeCurrent(B01, 1);
    board->setBridgeCurrent(B34, 1);
    board->setBridgeCurrent(B34, 0);
    ZTKelFormatSave* save = ZTKelFormatSave::create();
    board->update(save);
    EXPECT_EQ(joined(save->getSolution()), "0 1 1 4 7 2");
    // The board adopts the save it has just filled as its own.
    EXPECT_EQ(board->getSave(), save);
}

// Each case spoils the ring puzzle in one way.
struct BadCase {
    const char* name;
    // Changes the case's own copy of the ring puzzle, so one case does not spoil the next.
    std::function<void(PuzzleText&)> spoil;
    // The text that follows the common prefix of the logged error.
    const char* problem;
};

TEST_F(ZTKelModelBoardTest, PuzzleDataThatDoesNotHoldTogetherOpensWithoutIslandsAndBridges)
{
    // With islands 0 to 7, island 8 is the first unknown one; a ninth source entry creates it
    // without a cell. Two numbers alone make no triple, hence no pair. The pair 1 0 repeats 0 1,
    // since order does not count. Raised to 1, bridge 1 6 runs down column 2 and meets the bar in
    // row 2. The huge height is refused against the five rows that are there.
    const std::vector<BadCase> cases = {
        {"fewer rows", [](PuzzleText& p) { p.rows.pop_back(); }, "the placement holds 4 rows for a height of 5"},
        {"height far beyond the rows", [](PuzzleText& p) { p.height = 2000000000; }, "the placement holds 5 rows for a height of 2000000000"},
        {"short row", [](PuzzleText& p) { p.rows[3] = "-1 -1 -1"; }, "placement row 3 holds 3 cells for a width of 5"},
        {"no island", [](PuzzleText& p) { p.source = " "; }, "the source lists no island"},
        {"no pair", [](PuzzleText& p) { p.solution = "0 1"; }, "the solution lists no pair of islands"},
        {"zero width", [](PuzzleText& p) { p.width = 0; }, "the dimensions 0 x 5 hold no cell"},
        {"negative height", [](PuzzleText& p) { p.height = -5; }, "the dimensions 5 x -5 hold no cell"},
        {"placement names an unknown island", [](PuzzleText& p) { p.rows[1] = "-1 8 -1 -1 -1"; },
         "placement row 1 column 1 names island 8 of 8"},
        {"island without a place", [](PuzzleText& p) { p.source += " 1"; }, "island 8 has no place on the grid"},
        {"island placed twice", [](PuzzleText& p) { p.rows[1] = "-1 -1 -1 -1 7"; }, "island 7 is placed twice"},
        {"solution names an unknown island", [](PuzzleText& p) { p.solution += " 7 9 1"; },
         "the solution pairs islands 7 and 9 of 8"},
        {"solution names a negative island", [](PuzzleText& p) { p.solution = "-1 0 1"; },
         "the solution pairs islands -1 and 0 of 8"},
        {"pair off every line", [](PuzzleText& p) { p.solution += " 0 4 0"; },
         "the solution pair 0 4 shares neither row nor column"},
        {"pair over an island", [](PuzzleText& p) { p.solution += " 0 2 0"; }, "the solution pair 0 2 passes over island 1"},
        {"island with itself", [](PuzzleText& p) { p.solution += " 5 5 0"; }, "the solution pairs island 5 with itself"},
        {"pair twice", [](PuzzleText& p) { p.solution += " 1 0 1"; }, "the solution lists the pair 1 0 twice"},
        {"three bridges", [](PuzzleText& p) { p.solution.replace(p.solution.find("3 4 2"), 5, "3 4 3"); },
         "the solution pair 3 4 holds 3 bridges"},
        {"crossing solution", [](PuzzleText& p) { p.solution.replace(p.solution.find("1 6 0"), 5, "1 6 1"); },
         "the solution bridge 1 6 crosses another one at row 2 column 2"},
    };
    for (const BadCase& c : cases) {
        PuzzleText puzzle;
        c.spoil(puzzle);
        log.clear();
        // These saved bridges would fit the unspoiled ring, so the empty board below shows that a
        // rejected puzzle drops its save's bridges as well.
        open(puzzle, savedBridges("0 1 1 3 4 2"));
        EXPECT_TRUE(logged(engine::LogPriority::Error, std::string("Puzzle data rejected: ") + c.problem)) << c.name;
        EXPECT_EQ(board->getCellsCount(), 0) << c.name;
        EXPECT_EQ(board->getRowsCount(), 0) << c.name;
        EXPECT_EQ(board->getBridgesMap()->getBridgesCount(), 0) << c.name;
        // The board answers with empty data instead of the rejected data, so a size read from
        // there agrees with the empty grid.
        EXPECT_EQ(board->getData()->getDimensions()->getHeight(), 0) << c.name;
        // A rejected puzzle has no history object, so code that takes it from the board must
        // expect null. The undo below has to work without one.
        EXPECT_EQ(board->getHistory(), nullptr) << c.name;
        EXPECT_FALSE(board->getIsSolved()) << c.name;
        EXPECT_FALSE(board->getIsFilled()) << c.name;
        // Everything the views and the saving ask of a board still answers safely.
        EXPECT_FALSE(board->canBridge(0)) << c.name;
        // Island 0 does not exist on this board, so it is a group of its own, like the numbers
        // outside the islands in the group test.
        EXPECT_EQ(board->getBridgedIslandsForIsland(0)->count(), 1) << c.name;
        EXPECT_EQ(board->getErrorsInPuzzle(), 0) << c.name;
        board->setBridgeCurrent(0, 1);
        board->undo(false);
        board->solve();
        board->clear();
        ZTKelFormatSave* save = ZTKelFormatSave::create();
        board->update(save);
        EXPECT_EQ(save->getSolution()->count(), 0) << c.name;
    }
}

}  // namespace
