// The generic board through a small product board: grid and reverse maps, value changes and
// counts, selection, events, history groups and the undo and redo walks.
#include <climits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/TempDirectory.h"
#include "generic/format/ZTGenFormatSave.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelPosition.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "generic/model/OpenPuzzle.h"
#include "support/AutoreleaseFixture.h"

namespace {

using engine::Integer;
using engine::Object;

// A product board: the grid rows hold the given cell indices; the value cells hold the given
// solution and start empty (-1). It logs every change that reaches its override.
class TestBoard : public ZTGenModelBoard {
public:
    using ZTGenModelBoard::init;

    static TestBoard* create(const std::vector<std::vector<int>>& grid, const std::vector<int>& solution,
                             ZTGenFormatSave* save = nullptr)
    {
        return engine::createObject<TestBoard>(grid, solution, save);
    }
    // Fills three lists in parallel, so that one index means the same value cell in the solution,
    // the current values and the cleared values. The save is only handed to the base: the cells
    // start empty even when the save says solved.
    bool init(const std::vector<std::vector<int>>& grid, const std::vector<int>& solution, ZTGenFormatSave* puzzleSave)
    {
        if (!ZTGenModelBoard::init(nullptr, puzzleSave))
            return false;
        // Negative entries go through setCellIndex as well; the tests use them for places without
        // a value cell, such as the -1 in the middle of the 3 x 3 grid.
        for (int row = 0; row < static_cast<int>(grid.size()); ++row)
            for (int col = 0; col < static_cast<int>(grid[row].size()); ++col)
                setCellIndex(grid[row][col], row, col);
        for (int value : solution) {
            solutionValues->addObject(Integer::create(value));
            currentValues->addObject(Integer::create(emptyValue()));
            clearedValues->addObject(Integer::create(emptyValue()));
        }
        // Has to follow the filling of the lists, because the solved, filled, empty and error
        // answers rest on counts taken from them, which later changes adjust.
        calculateSolvedCellsCount();
        return true;
    }
    // The index is logged before the base decides whether to accept the change, so the list shows
    // what was asked for. Undo and redo must also arrive here, since a product board may do its
    // own work in this override.
    void setCellCurrentObject(int index, Object* value, bool recordHistory, ZTGenObjectXml* attachment) override
    {
        applied.push_back(index);
        ZTGenModelBoard::setCellCurrentObject(index, value, recordHistory, attachment);
    }
    void suppressEvents(bool suppressed) { eventsSuppressed = suppressed; }
    std::vector<int> values() const
    {
        std::vector<int> result;
        for (int i = 0; i < solutionValues->count(); ++i)
            result.push_back(getCellCurrent(i));
        return result;
    }

    std::vector<int> applied;
};

// Four value cells on a 2 x 2 grid, each solved by 1.
TestBoard* smallBoard()
{
    // With 1 as the solution everywhere, the values 2 and 0 used by the tests are wrong but
    // filled. That keeps the history alive, because a change that completes the solution empties
    // it.
    return TestBoard::create({{0, 1}, {2, 3}}, {1, 1, 1, 1});
}

// The Recorder subscribes to exactly these names, so an event left out of this list would pass
// unnoticed by every expectation on recorded events.
const char* const modelEvents[] = {
    NOTIFY_CELL_CHANGED, NOTIFY_SOLVED,     NOTIFY_CLEARED,  NOTIFY_SELECTED_CHANGED, NOTIFY_GROUP_START,
    NOTIFY_GROUP_END,    NOTIFY_UNDO_START, NOTIFY_UNDO_END, NOTIFY_REDO_START,       NOTIFY_REDO_END,
};

// Records the model events of one board: cell changes as "cell i: old>new" with the undo or redo
// flag the board shows meanwhile, selection as "selected i", the others by name.
class Recorder : public Object {
public:
    // The notification center is shared by all boards, and boards of earlier cases may still wait
    // in the autorelease pool. The observed board is therefore kept, and an event sent by another
    // one is recorded as a bad payload instead of being skipped.
    explicit Recorder(ZTGenModelBoard* observed) : board(observed)
    {
        for (const char* name : modelEvents)
            engine::NotificationCenter::shared().addObserver(this, name,
                                                             [this, name](Object* object) { record(name, object); });
    }
    // The handlers hold a bare pointer to this object, which the tests create on the stack.
    // Without the removal, the next event after the end of its scope would call into a dead
    // recorder.
    ~Recorder() override { engine::NotificationCenter::shared().removeAllObservers(this); }

    std::vector<std::string> events;

private:
    // Gives "none" for a null value and for an object that is not an Integer, so a missing value
    // differs from the empty value -1.
    static std::string number(Object* value)
    {
        auto* integer = dynamic_cast<Integer*>(value);
        return integer ? std::to_string(integer->value()) : "none";
    }
    void record(const char* name, Object* object)
    {
        auto* notification = dynamic_cast<ZTGenModelUpdateNotification*>(object);
        if (!notification || notification->getSender() != board || notification->getName()->text() != name) {
            events.push_back(std::string("bad payload of ") + name);
            return;
        }
        std::string text = name;
        if (text == NOTIFY_CELL_CHANGED) {
            text = "cell " + std::to_string(notification->getCellIndex()) + ": " +
                   number(notification->getOldValue()) + ">" + number(notification->getNewValue());
            // The flags are read while the event is being delivered, so the suffix proves that the
            // board raises them before posting and lowers them later.
            if (board->getIsInUndoUpdate())
                text += " undo";
            if (board->getIsInRedoUpdate())
                text += " redo";
        } else if (text == NOTIFY_SELECTED_CHANGED) {
            text = "selected " + std::to_string(notification->getCellIndex()) + " " +
                   number(notification->getOldValue()) + " " + number(notification->getNewValue());
        } else if (notification->getCellIndex() != -1 || notification->getOldValue() || notification->getNewValue()) {
            // Events other than cell and selection changes must carry the index -1 and no values;
            // any leftover shows up in the text and fails the comparison.
            text += " with a cell";
        }
        events.push_back(text);
    }

    ZTGenModelBoard* board;
};

using Events = std::vector<std::string>;

// The data types of the queue, oldest first, with a "|" after the last applied node.
std::string queueOf(ZTGenModelBoard* board)
{
    // peekAfter() counts from the current position, where 0 is the next node to redo, so i minus
    // the position turns an index from the start into such an offset. With three nodes and
    // position 2 the offsets are -2, -1 and 0.
    ZTGenModelHistory* history = board->getHistory();
    std::vector<std::string> types;
    for (int i = 0; i < history->getLength(); ++i)
        types.push_back(history->peekAfter(i - history->getPosition())->getDataType()->text());
    // At position 0 no node has been applied, so the bar has no node to follow and comes first.
    // Two changes with one undone read "default| default".
    std::string text = history->getPosition() == 0 ? "|" : "";
    for (int i = 0; i < static_cast<int>(types.size()); ++i)
        text += (i > 0 ? " " : "") + types[i] + (i + 1 == history->getPosition() ? "|" : "");
    return text;
}

using ZTGenModelBoardTest = AutoreleaseFixture;

TEST_F(ZTGenModelBoardTest, UndoAndRedoPostTheirEventsAroundEachChange)
{
    using Step = std::function<void(TestBoard*)>;
    // The setup runs before the recorder exists, so the expected events are those of the action
    // alone, while the values show the combined result of both.
    struct Case {
        const char* name;
        Step setup;
        Step action;
        Events events;
        std::vector<int> values;
    } cases[] = {
        {"undo of a single change",
         [](TestBoard* b) { b->setCellCurrent(0, 2, true, nullptr); b->setCellCurrent(1, 2, true, nullptr); },
         [](TestBoard* b) { b->undo(false); },
         {NOTIFY_UNDO_START, "cell 1: 2>-1 undo", NOTIFY_UNDO_END},
         {2, -1, -1, -1}},
        {"undo of a closed group, newest change first",
         [](TestBoard* b) {
             // This change lies outside the group and must survive: one undo takes back cells 2
             // and 1 together and leaves cell 0 at 2.
             b->setCellCurrent(0, 2, true, nullptr);
             b->startHistoryGroup();
             b->setCellCurrent(1, 2, true, nullptr);
             b->setCellCurrent(2, 0, true, nullptr);
             b->endHistoryGroup();
         },
         [](TestBoard* b) { b->undo(false); },
         {NOTIFY_UNDO_START, NOTIFY_GROUP_START, "cell 2: 0>-1 undo", "cell 1: 2>-1 undo", NOTIFY_GROUP_END,
          NOTIFY_UNDO_END},
         {2, -1, -1, -1}},
        {"nested groups undo as one step",
         [](TestBoard* b) {
             // The inner group has no undo step of its own. A single undo walks back over both
             // pairs of markers, and the group events are posted once around the three changes,
             // not once per level.
             b->startHistoryGroup();
             b->setCellCurrent(0, 2, true, nullptr);
             b->startHistoryGroup();
             b->setCellCurrent(1, 2, true, nullptr);
             b->endHistoryGroup();
             b->setCellCurrent(2, 2, true, nullptr);
             b->endHistoryGroup();
         },
         [](TestBoard* b) { b->undo(false); },
         {NOTIFY_UNDO_START, NOTIFY_GROUP_START, "cell 2: 2>-1 undo", "cell 1: 2>-1 undo", "cell 0: 2>-1 undo",
          NOTIFY_GROUP_END, NOTIFY_UNDO_END},
         {-1, -1, -1, -1}},
        {"redo of a single change",
         [](TestBoard* b) { b->setCellCurrent(3, 0, true, nullptr); b->undo(false); },
         [](TestBoard* b) { b->redo(); },
         {NOTIFY_REDO_START, "cell 3: -1>0 redo", NOTIFY_REDO_END},
         {-1, -1, -1, 0}},
        {"redo of a closed group, oldest change first",
         [](TestBoard* b) {
             b->startHistoryGroup();
             b->setCellCurrent(1, 2, true, nullptr);
             b->setCellCurrent(2, 0, true, nullptr);
             b->endHistoryGroup();
             b->undo(false);
         },
         [](TestBoard* b) { b->redo(); },
         {NOTIFY_REDO_START, NOTIFY_GROUP_START, "cell 1: -1>2 redo", "cell 2: -1>0 redo", NOTIFY_GROUP_END,
          NOTIFY_REDO_END},
         {-1, 2, 0, -1}},
        {"undo with nothing to undo", [](TestBoard*) {}, [](TestBoard* b) { b->undo(false); }, {}, {-1, -1, -1, -1}},
        {"redo with nothing to redo", [](TestBoard* b) { b->setCellCurrent(0, 2, true, nullptr); },
         [](TestBoard* b) { b->redo(); }, {}, {2, -1, -1, -1}},
        {"undo of an empty closed group from a stored queue",
         [](TestBoard* b) {
             // The markers are added to the history directly, because startHistoryGroup() followed
             // by endHistoryGroup() would leave none behind. Such a pair holds no change, so the
             // undo posts nothing, not even its start event.
             b->getHistory()->add(ZTGenModelHistoryNode::create(HISTORY_GROUP_START));
             b->getHistory()->add(ZTGenModelHistoryNode::create(HISTORY_GROUP_END));
         },
         [](TestBoard* b) { b->undo(false); }, {}, {-1, -1, -1, -1}},
    };
    for (auto& c : cases) {
        TestBoard* board = smallBoard();
        c.setup(board);
        Recorder recorder(board);
        c.action(board);
        EXPECT_EQ(recorder.events, c.events) << c.name;
        EXPECT_EQ(board->values(), c.values) << c.name;
        // A flag left standing would mark later changes as part of an undo, a redo or a group, so
        // all three must be down once the walk has ended.
        EXPECT_FALSE(board->getIsInUndoUpdate() || board->getIsInRedoUpdate() || board->getIsInGroupUpdate()) << c.name;
    }
}

TEST_F(ZTGenModelBoardTest, UndoAndRedoChangeCellsThroughTheProductBoard)
{
    TestBoard* board = smallBoard();
    board->setCellCurrent(2, 0, true, nullptr);
    board->setCellCurrent(2, 2, true, nullptr);
    // Drops the entries of the two changes above, leaving just the cells touched by undo and redo.
    board->applied.clear();
    board->undo(false);
    board->undo(false);
    board->redo();
    // Cell 2 goes from 2 to 0, from 0 to -1 and back to 0, one call of the override for each step.
    // One of the two nodes is then applied, hence the bar after the first.
    EXPECT_EQ(board->applied, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(board->values(), (std::vector<int>{-1, -1, 0, -1}));
    EXPECT_EQ(queueOf(board), "default| default");
}

TEST_F(ZTGenModelBoardTest, UndoWithTrimDropsTheUndoneStep)
{
    TestBoard* board = smallBoard();
    board->setCellCurrent(0, 2, true, nullptr);
    board->startHistoryGroup();
    board->setCellCurrent(1, 2, true, nullptr);
    board->setCellCurrent(2, 2, true, nullptr);
    board->endHistoryGroup();
    // Trimming removes the undone step from the queue, where a plain undo keeps it for a redo.
    // Here the step is the whole group, so four nodes go: two markers and two changes.
    board->undo(true);
    EXPECT_EQ(queueOf(board), "default|");
    EXPECT_FALSE(board->hasRedo());
    EXPECT_EQ(board->values(), (std::vector<int>{2, -1, -1, -1}));
}

TEST_F(ZTGenModelBoardTest, GroupsAddAndRemoveTheirMarkers)
{
    using Step = std::function<void(TestBoard*)>;
    struct Case {
        const char* name;
        Step steps;
        std::string queue;
        Events events;
        // Each case ends with a single undo, and these are the values it must leave. They show how
        // far one step reaches, which the marker names alone do not prove.
        std::vector<int> valuesAfterUndo;
    } cases[] = {
        {"an empty group leaves no marker",
         [](TestBoard* b) { b->setCellCurrent(0, 2, true, nullptr); b->startHistoryGroup(); b->endHistoryGroup(); },
         "default|", {"cell 0: -1>2", NOTIFY_GROUP_START, NOTIFY_GROUP_END}, {-1, -1, -1, -1}},
        {"a closed group",
         [](TestBoard* b) { b->startHistoryGroup(); b->setCellCurrent(0, 2, true, nullptr); b->endHistoryGroup(); },
         "group_start default group_end|", {NOTIFY_GROUP_START, "cell 0: -1>2", NOTIFY_GROUP_END}, {-1, -1, -1, -1}},
        {"nested groups post for the outermost only",
         [](TestBoard* b) {
             b->startHistoryGroup();
             // The second start adds a marker but posts no event; its end likewise. Observers thus
             // see one group, while the queue keeps both levels.
             b->startHistoryGroup();
             b->setCellCurrent(0, 2, true, nullptr);
             b->endHistoryGroup();
             b->endHistoryGroup();
         },
         "group_start group_start default group_end group_end|",
         {NOTIFY_GROUP_START, "cell 0: -1>2", NOTIFY_GROUP_END}, {-1, -1, -1, -1}},
        {"open reopens the last closed group",
         [](TestBoard* b) {
             b->setCellCurrent(3, 2, true, nullptr);
             b->startHistoryGroup();
             b->setCellCurrent(0, 2, true, nullptr);
             b->endHistoryGroup();
             // Reopening takes the end marker off the queue and posts no new start event, so the
             // next change joins the old group. The end event is posted a second time when the
             // group closes again. The undo then resets cells 0 and 1 together and leaves cell 3
             // at 2.
             b->openHistoryGroup();
             b->setCellCurrent(1, 2, true, nullptr);
             b->endHistoryGroup();
         },
         "default group_start default default group_end|",
         {"cell 3: -1>2", NOTIFY_GROUP_START, "cell 0: -1>2", NOTIFY_GROUP_END, "cell 1: -1>2", NOTIFY_GROUP_END},
         {-1, -1, -1, 2}},
        {"open after a change starts a group",
         [](TestBoard* b) {
             b->setCellCurrent(0, 2, true, nullptr);
             // The newest node is a plain change and not an end marker, so there is no group to
             // reopen and a new one begins. The change of cell 0 stays outside it and survives the
             // undo.
             b->openHistoryGroup();
             b->setCellCurrent(1, 2, true, nullptr);
             b->endHistoryGroup();
         },
         "default group_start default group_end|", {"cell 0: -1>2", NOTIFY_GROUP_START, "cell 1: -1>2", NOTIFY_GROUP_END},
         {2, -1, -1, -1}},
        {"end without an open group adds no marker",
         [](TestBoard* b) {
             b->setCellCurrent(0, 2, true, nullptr);
             b->setCellCurrent(1, 2, true, nullptr);
             // With changes in the history but no open group, the end event is still posted though
             // no marker is added, so the undo takes back cell 1 alone. On an empty history, as in
             // the next case, not even the event comes.
             b->endHistoryGroup();
         },
         "default default|", {"cell 0: -1>2", "cell 1: -1>2", NOTIFY_GROUP_END}, {2, -1, -1, -1}},
        {"end on an empty history", [](TestBoard* b) { b->endHistoryGroup(); }, "|", {}, {-1, -1, -1, -1}},
    };
    for (auto& c : cases) {
        TestBoard* board = smallBoard();
        Recorder recorder(board);
        c.steps(board);
        EXPECT_EQ(queueOf(board), c.queue) << c.name;
        EXPECT_EQ(recorder.events, c.events) << c.name;
        EXPECT_FALSE(board->getIsInGroupUpdate()) << c.name;
        board->undo(false);
        EXPECT_EQ(board->values(), c.valuesAfterUndo) << c.name;
    }
}

TEST_F(ZTGenModelBoardTest, UndoStaysInsideAnOpenGroup)
{
    TestBoard* board = smallBoard();
    board->setCellCurrent(0, 2, true, nullptr);
    board->startHistoryGroup();
    board->setCellCurrent(1, 2, true, nullptr);
    board->setCellCurrent(2, 2, true, nullptr);
    EXPECT_TRUE(board->getIsInGroupUpdate());

    Recorder recorder(board);
    // Within an open group each undo takes back one change and posts no group events. The third
    // call meets the start marker and does nothing, so the change of cell 0, made before the
    // group, is out of reach until the group is closed.
    board->undo(false);
    board->undo(false);
    board->undo(false);
    EXPECT_EQ(recorder.events, (Events{NOTIFY_UNDO_START, "cell 2: 2>-1 undo", NOTIFY_UNDO_END, NOTIFY_UNDO_START,
                                       "cell 1: 2>-1 undo", NOTIFY_UNDO_END}));
    EXPECT_EQ(board->values(), (std::vector<int>{2, -1, -1, -1}));
    // Position 2 of 4: the first change and the start marker count as applied, and the two undone
    // changes wait for a redo.
    EXPECT_EQ(queueOf(board), "default group_start| default default");

    // Closing the emptied group drops its marker; the change before it is the next step.
    board->endHistoryGroup();
    EXPECT_EQ(queueOf(board), "default|");
    board->undo(false);
    EXPECT_EQ(board->values(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(ZTGenModelBoardTest, StoredQueuesWithStrayOrDamagedNodesAreWalkedSafely)
{
    // Each case loads a queue from XML and walks it. The start values have to fit the position: at
    // position 3 the changes before it count as made, so their cells already hold 2; at position 0
    // they are still empty.
    struct Case {
        const char* name;
        const char* nodes;
        int position;
        std::vector<int> start;
        const char* walk;  // u for undo, r for redo
        Events events;
        std::vector<int> values;
    } cases[] = {
        {"a stray start marker is passed over",
         "<node dataType='default' cellIndex='0' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
         "<node dataType='group_start' class='HistoryNode'/>"
         "<node dataType='default' cellIndex='1' fromValue='-1' toValue='2' class='CellHistoryNode'/>",
         3, {2, 2, -1, -1}, "uu",
         {NOTIFY_UNDO_START, "cell 1: 2>-1 undo", NOTIFY_UNDO_END, NOTIFY_UNDO_START, "cell 0: 2>-1 undo",
          NOTIFY_UNDO_END},
         {-1, -1, -1, -1}},
        {"a stray end marker is passed over",
         "<node dataType='default' cellIndex='0' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
         "<node dataType='group_end' class='HistoryNode'/>"
         "<node dataType='default' cellIndex='1' fromValue='-1' toValue='2' class='CellHistoryNode'/>",
         0, {-1, -1, -1, -1}, "rr",
         {NOTIFY_REDO_START, "cell 0: -1>2 redo", NOTIFY_REDO_END, NOTIFY_REDO_START, "cell 1: -1>2 redo",
          NOTIFY_REDO_END},
         {2, 2, -1, -1}},
        {"an end marker without a start takes the rest of the queue",
         "<node dataType='default' cellIndex='0' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
         "<node dataType='default' cellIndex='1' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
         "<node dataType='group_end' class='HistoryNode'/>",
         3, {2, 2, -1, -1}, "uu",
         {NOTIFY_UNDO_START, NOTIFY_GROUP_START, "cell 1: 2>-1 undo", "cell 0: 2>-1 undo", NOTIFY_GROUP_END,
          NOTIFY_UNDO_END},
         {-1, -1, -1, -1}},
        {"changes outside the value cells are ignored",
         "<node dataType='default' cellIndex='2' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
         "<node dataType='default' cellIndex='-5' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
         "<node dataType='default' cellIndex='4' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
         "<node dataType='default' cellIndex='99999999999' fromValue='-1' toValue='2' class='CellHistoryNode'/>",
         4, {-1, -1, 2, -1}, "uuuuu",
         {NOTIFY_UNDO_START, NOTIFY_UNDO_END, NOTIFY_UNDO_START, NOTIFY_UNDO_END, NOTIFY_UNDO_START, NOTIFY_UNDO_END,
          NOTIFY_UNDO_START, "cell 2: 2>-1 undo", NOTIFY_UNDO_END},
         {-1, -1, -1, -1}},
        {"plain nodes of another type change nothing",
         "<node dataType='default' class='HistoryNode'/><node dataType='other' class='HistoryNode'/>", 2,
         {-1, -1, -1, -1}, "uurr", {}, {-1, -1, -1, -1}},
    };
    TempDirectory directory;
    for (auto& c : cases) {
        TestBoard* board = smallBoard();
        // Set without recording, so the values are in place and the history is left to the queue
        // loaded below. Entries of -1 equal what the cell already holds and are ignored.
        for (int i = 0; i < static_cast<int>(c.start.size()); ++i)
            board->setCellCurrent(i, c.start[i], false, nullptr);
        const std::string path = directory.file("queue.xml");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before loadQueue() reads it. Each case overwrites the file of the previous
        // one.
        std::ofstream(path) << "<history position='" << c.position << "'>" << c.nodes << "</history>";
        ASSERT_TRUE(board->getHistory()->loadQueue(path)) << c.name;
        Recorder recorder(board);
        // The walk may hold more steps than the queue, as in "uuuuu" over four nodes. The first
        // three undos there meet cells outside 0 to 3 and post an empty start and end pair, the
        // fourth resets cell 2, and the fifth finds nothing and posts nothing.
        for (const char* step = c.walk; *step; ++step) {
            if (*step == 'u')
                board->undo(false);
            else
                board->redo();
        }
        EXPECT_EQ(recorder.events, c.events) << c.name;
        EXPECT_EQ(board->values(), c.values) << c.name;
    }
}

TEST_F(ZTGenModelBoardTest, ReachingTheSolutionEmptiesTheHistory)
{
    TestBoard* board = TestBoard::create({{0, 1}}, {1, 1});
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(1, 2, true, nullptr);
    // Leaves one step in each direction, so the solving change below has both an undo and a redo
    // to remove.
    board->undo(false);
    EXPECT_TRUE(board->hasUndo());
    EXPECT_TRUE(board->hasRedo());

    Recorder recorder(board);
    // Observers of the solving change (the change notifier) already find the history empty.
    std::vector<bool> stepsSeen;
    engine::RefPtr<Object> observer = engine::autoreleased(new Object());
    // The handler refers to local variables, so it has to be removed before they go out of scope,
    // which happens right after the one change it watches.
    engine::NotificationCenter::shared().addObserver(observer, NOTIFY_CELL_CHANGED, [&](Object*) {
        stepsSeen.push_back(board->hasUndo() || board->hasRedo());
    });
    board->setCellCurrent(1, 1, true, nullptr);
    engine::NotificationCenter::shared().removeAllObservers(observer);
    EXPECT_EQ(stepsSeen, std::vector<bool>{false});
    EXPECT_TRUE(board->getIsSolved());
    EXPECT_FALSE(board->hasUndo());
    EXPECT_FALSE(board->hasRedo());
    EXPECT_EQ(board->getHistory()->getLength(), 0);
    // An empty history alone does not make the board cleared, since its cells are filled. The
    // solving change also posts no solved event, just the change of the cell.
    EXPECT_FALSE(board->getIsCleared());
    EXPECT_EQ(recorder.events, Events{"cell 1: -1>1"});
}

TEST_F(ZTGenModelBoardTest, ClearAndSolveEmptyTheHistoryAndPostOneEvent)
{
    struct Case {
        const char* name;
        void (ZTGenModelBoard::*action)();
        Events events;
        std::vector<int> values;
        bool solved;
        bool cleared;
    } cases[] = {
        {"clear", &ZTGenModelBoard::clear, {NOTIFY_CLEARED}, {-1, -1, -1, -1}, false, true},
        {"solve", &ZTGenModelBoard::solve, {NOTIFY_SOLVED}, {1, 1, 1, 1}, true, false},
    };
    for (auto& c : cases) {
        TestBoard* board = smallBoard();
        board->setCellCurrent(0, 2, true, nullptr);
        board->setCellCurrent(1, 1, true, nullptr);
        board->undo(false);
        // Clearing or solving has to end this open group too; otherwise later changes would still
        // be taken as part of it.
        board->startHistoryGroup();
        Recorder recorder(board);
        (board->*c.action)();
        // The cells change without events of their own, so an observer must refresh the whole
        // board on the one event.
        EXPECT_EQ(recorder.events, c.events) << c.name;
        EXPECT_EQ(board->values(), c.values) << c.name;
        EXPECT_FALSE(board->hasUndo() || board->hasRedo() || board->getIsInGroupUpdate()) << c.name;
        EXPECT_EQ(board->getIsSolved(), c.solved) << c.name;
        EXPECT_EQ(board->getIsFilled(), c.solved) << c.name;
        EXPECT_EQ(board->getIsCleared(), c.cleared) << c.name;
        // Recording works again afterwards: after solving, this wrong value in cell 2 takes the
        // solved state away, and in both cases it can be undone.
        board->setCellCurrent(2, 2, true, nullptr);
        EXPECT_EQ(board->getIsSolved(), false) << c.name;
        EXPECT_TRUE(board->hasUndo()) << c.name;
    }
}

TEST_F(ZTGenModelBoardTest, IgnoredChangesLeaveEverythingAsItWas)
{
    struct Case {
        const char* name;
        int index;
        Object* value;
    } cases[] = {
        {"the value already held", 0, Integer::create(2)},
        {"a negative index", -1, Integer::create(1)},
        {"the first index beyond the value cells", 4, Integer::create(1)},
        {"the smallest index", INT_MIN, Integer::create(1)},
        {"no value", 1, nullptr},
    };
    for (auto& c : cases) {
        TestBoard* board = smallBoard();
        board->setCellCurrent(0, 2, true, nullptr);
        Recorder recorder(board);
        // Calls the object version directly, because an int could not express the missing value of
        // the last case.
        board->setCellCurrentObject(c.index, c.value, true, nullptr);
        EXPECT_EQ(recorder.events, Events{}) << c.name;
        EXPECT_EQ(board->values(), (std::vector<int>{2, -1, -1, -1})) << c.name;
        EXPECT_EQ(queueOf(board), "default|") << c.name;
        EXPECT_FALSE(board->getIsEmpty()) << c.name;
    }
}

// An empty cell is not an error, so {1, 3, -1} has one error against the solution {1, 2, 3}. A
// filled board may still be wrong: {2, 3, 4} is filled with three errors.
TEST_F(ZTGenModelBoardTest, CountsFollowEachChange)
{
    struct Case {
        std::vector<int> values;
        bool solved, filled, empty;
        int errors;
    } cases[] = {
        {{-1, -1, -1}, false, false, true, 0},
        {{1, -1, -1}, false, false, false, 0},
        {{1, 3, -1}, false, false, false, 1},
        {{2, 3, 4}, false, true, false, 3},
        {{1, 2, 4}, false, true, false, 1},
        {{1, 2, 3}, true, true, false, 0},
    };
    for (auto& c : cases) {
        // Reached through a detour, so each count is adjusted in both directions.
        TestBoard* board = TestBoard::create({{0, 1, 2}}, {1, 2, 3});
        for (int i = 0; i < 3; ++i) {
            // 5 is wrong in every cell of this solution. Each cell thus goes from empty to wrong
            // and then to its final value, so in the first row the error and filled counts must
            // come back to zero.
            board->setCellCurrent(i, 5, false, nullptr);
            board->setCellCurrent(i, c.values[i], false, nullptr);
        }
        std::string name = ::testing::PrintToString(c.values);
        EXPECT_EQ(board->getIsSolved(), c.solved) << name;
        EXPECT_EQ(board->getIsFilled(), c.filled) << name;
        EXPECT_EQ(board->getIsEmpty(), c.empty) << name;
        EXPECT_EQ(board->getErrorsInPuzzle(), c.errors) << name;
        EXPECT_EQ(board->getErrorCells()->count(), c.errors) << name;
    }
}

TEST_F(ZTGenModelBoardTest, ClearedNeedsAnEmptyHistoryToo)
{
    TestBoard* board = smallBoard();
    EXPECT_TRUE(board->getIsCleared());
    board->setCellCurrent(0, 2, true, nullptr);
    board->undo(false);
    EXPECT_TRUE(board->getIsEmpty());
    // The undone change still waits for a redo, so the history is not empty although every cell
    // is.
    EXPECT_FALSE(board->getIsCleared());
}

TEST_F(ZTGenModelBoardTest, SelectionPostsOnlyWhenItMoves)
{
    TestBoard* board = TestBoard::create({{0, 1}, {-4, 3}}, {1, 1, 1, 1});
    Recorder recorder(board);
    // The selection starts at the null position, so this call moves nothing and posts nothing. The
    // same holds for the second call on row 0, column 1, although it passes a position object.
    board->setSelectedCell(-1, -1);
    board->setSelectedCell(0, 1);
    board->setSelectedCell(ZTGenModelPosition::create(0, 1));
    board->setSelectedCell(1, 0);
    board->setSelectedCell(5, 5);
    // The event carries the grid's index: -4 is passed on as stored, and a place outside the grid
    // gives INT_MIN, which is -2147483648. That last selection falls back to the null position.
    EXPECT_EQ(recorder.events, (Events{"selected 1 -1 -1", "selected -4 -1 -1", "selected -2147483648 -1 -1"}));
    EXPECT_TRUE(board->getSelectedCell()->isEqual(ZTGenModelPosition::nullPosition()));
    board->setSelectedCell(1, 1);
    EXPECT_TRUE(board->getSelectedCell()->isEqualToPosition(1, 1));
    EXPECT_EQ(board->getSelectedCellIndex(), 3);
}

TEST_F(ZTGenModelBoardTest, GridAndReverseMapsAnswerOnlyForStoredPlaces)
{
    // A 3 x 3 grid without a cell in the middle.
    TestBoard* board = TestBoard::create({{0, 1, 2}, {3, -1, 4}, {5, 6, 7}}, std::vector<int>(8, 1));
    EXPECT_EQ(board->getRowsCount(), 3);
    EXPECT_EQ(board->getColsCount(), 3);
    // The -1 stored in the middle comes back as it is, while a place outside the grid gives
    // INT_MIN, so callers can tell a hole from no place at all.
    struct Place {
        int row, col, index;
    } places[] = {{0, 0, 0}, {1, 1, -1}, {2, 2, 7}, {-1, 0, INT_MIN}, {3, 0, INT_MIN},
                  {0, 3, INT_MIN}, {0, -1, INT_MIN}, {INT_MAX, INT_MAX, INT_MIN}};
    for (auto& p : places) {
        EXPECT_EQ(board->getCellIndex(p.row, p.col), p.index) << p.row << "," << p.col;
        EXPECT_EQ(board->getCellIndex(ZTGenModelPosition::create(p.row, p.col)), p.index) << p.row << "," << p.col;
    }
    EXPECT_EQ(board->getCellIndex(nullptr), INT_MIN);

    EXPECT_TRUE(board->getCellPosition(7)->isEqualToPosition(2, 2));
    // The -1 stored in the grid gets no reverse entry, so looking it up gives the null position
    // just as an unknown index does.
    for (int index : {8, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(board->getCellPosition(index), ZTGenModelPosition::nullPosition()) << index;
    EXPECT_EQ(board->getCellIndexOffset(1, 1, 0), -1);
    EXPECT_EQ(board->getCellIndexOffset(-1, 0, 0), INT_MIN);
    // Cell 7 sits at row 2, column 2, and adding INT_MAX to 2 does not fit an int. The answer must
    // still be INT_MIN, not the index of some wrapped place.
    EXPECT_EQ(board->getCellIndexOffset(INT_MAX, INT_MAX, 7), INT_MIN);
    EXPECT_EQ(board->getCellIndexOffset(INT_MIN, 0, 7), INT_MIN);
    EXPECT_EQ(board->getCellIndexOffset(0, 0, 8), INT_MIN);

    // The order is fixed: the cell itself, then down, right, up, left, then down-right, down-left,
    // up-right, up-left. Places outside the grid keep their slot as INT_MIN: cell 4 at the right
    // edge has 7 below, nothing to the right, 2 above and the hole -1 to the left. An unknown cell
    // gives an empty list.
    struct Around {
        int index;
        bool orthogonal, diagonal, self;
        std::vector<int> cells;
    } arounds[] = {
        {0, true, true, true, {0, 3, 1, INT_MIN, INT_MIN, -1, INT_MIN, INT_MIN, INT_MIN}},
        {4, true, false, false, {7, INT_MIN, 2, -1}},
        {4, false, true, true, {4, INT_MIN, 6, INT_MIN, 1}},
        {3, false, false, true, {3}},
        {-1, true, true, true, {}},
        {8, true, true, true, {}},
    };
    for (auto& a : arounds) {
        std::vector<int> cells;
        for (Object* cell : *board->getCellsAroundCell(a.index, a.orthogonal, a.diagonal, a.self))
            cells.push_back(static_cast<Integer*>(cell)->value());
        EXPECT_EQ(cells, a.cells) << a.index;
    }
}

// A product board that numbers its grid apart from its value cells, as the bridges board does:
// three cells in the grid, one value cell.
class SeparateSpacesBoard : public TestBoard {
public:
    static SeparateSpacesBoard* create()
    {
        // The vector types are spelled out because a bare braced list gives a template nothing to
        // deduce its parameter from.
        return engine::createObject<SeparateSpacesBoard>(std::vector<std::vector<int>>{{0, 1, 2}}, std::vector<int>{1},
                                                         nullptr);
    }
    // The grid operations take their limit from this count, while the value operations use the
    // length of the solution, which is 1 here.
    int getCellsCount() const override { return 3; }
};

TEST_F(ZTGenModelBoardTest, GridOperationsCountGridCellsAndValueOperationsValueCells)
{
    SeparateSpacesBoard* board = SeparateSpacesBoard::create();
    std::vector<int> around;
    for (Object* cell : *board->getCellsAroundCell(2, true, false, true))
        around.push_back(static_cast<Integer*>(cell)->value());
    EXPECT_EQ(around, (std::vector<int>{2, INT_MIN, INT_MIN, INT_MIN, 1}));
    EXPECT_EQ(board->getCellsAroundCell(3, true, true, true)->count(), 0);

    Recorder recorder(board);
    // Cells 1 and 2 exist in the grid but have no value, so these changes are dropped without an
    // event, a history step or an error.
    board->setCellCurrent(1, 1, true, nullptr);
    board->setCellCurrent(2, 1, true, nullptr);
    EXPECT_EQ(recorder.events, Events{});
    EXPECT_FALSE(board->hasUndo());
    EXPECT_EQ(board->getErrorsInPuzzle(), 0);
    board->setCellCurrent(0, 3, true, nullptr);
    EXPECT_EQ(board->getErrorsInPuzzle(), 1);
    EXPECT_TRUE(board->getIsFilled());
    board->setCellCurrent(0, 1, true, nullptr);
    EXPECT_TRUE(board->getIsSolved());
}

TEST_F(ZTGenModelBoardTest, SetCellIndexPadsTheGridAndRefusesImpossiblePlaces)
{
    TestBoard* board = TestBoard::create({}, {});
    // Row 2 is reached by adding empty rows before it, and its columns 0 to 2 are padded with
    // INT_MIN. The column count is that of row 0, so it stays 0 until a cell is set there.
    board->setCellIndex(5, 2, 3);
    EXPECT_EQ(board->getRowsCount(), 3);
    EXPECT_EQ(board->getColsCount(), 0);
    EXPECT_EQ(board->getCellIndex(2, 3), 5);
    for (auto place : {std::make_pair(0, 0), std::make_pair(2, 0), std::make_pair(2, 4)})
        EXPECT_EQ(board->getCellIndex(place.first, place.second), INT_MIN) << place.first << "," << place.second;
    EXPECT_TRUE(board->getCellPosition(5)->isEqualToPosition(2, 3));
    EXPECT_EQ(board->getCellPosition(4), ZTGenModelPosition::nullPosition());

    // Setting column 1 of row 0 pads column 0 and brings the column count to 2, although row 2 is
    // four wide.
    board->setCellIndex(1, 0, 1);
    board->setCellIndex(6, 2, 3);
    board->setCellIndex(-7, 1, 0);
    EXPECT_EQ(board->getColsCount(), 2);
    EXPECT_EQ(board->getCellIndex(0, 1), 1);
    EXPECT_EQ(board->getCellIndex(2, 3), 6);
    EXPECT_EQ(board->getCellIndex(1, 0), -7);
    EXPECT_TRUE(board->getCellPosition(6)->isEqualToPosition(2, 3));
    // The replaced index keeps its reverse entry; the grid no longer points to it.
    EXPECT_TRUE(board->getCellPosition(5)->isEqualToPosition(2, 3));

    // An index, row or column of 65536 is refused, as are larger indices and negative rows or
    // columns. Each call must leave the grid as it was, where growing it to fit would take a great
    // deal of memory.
    for (auto hostile : {std::vector<int>{INT_MAX, 0, 0}, {1 << 16, 0, 0}, {1, -1, 0}, {1, 0, -1},
                         {1, 1 << 16, 0}, {1, 0, 1 << 16}, {1, INT_MIN, INT_MIN}}) {
        board->setCellIndex(hostile[0], hostile[1], hostile[2]);
        EXPECT_EQ(board->getRowsCount(), 3);
        EXPECT_EQ(board->getCellIndex(0, 0), INT_MIN);
    }
    EXPECT_EQ(board->getCellPosition(1 << 16), ZTGenModelPosition::nullPosition());
}

TEST_F(ZTGenModelBoardTest, SuppressedEventsReachNoObserver)
{
    TestBoard* board = smallBoard();
    Recorder recorder(board);
    board->suppressEvents(true);
    board->setCellCurrent(0, 2, true, nullptr);
    board->undo(false);
    board->setSelectedCell(0, 0);
    board->clear();
    board->dispatchEvent(NOTIFY_SOLVED);
    EXPECT_EQ(recorder.events, Events{});
    board->suppressEvents(false);
    // Events held back while the flag was up are not delivered later: just the two posted from
    // here on arrive.
    board->dispatchEvent(NOTIFY_SOLVED);
    // Posts the event without touching the cell; the missing new value reaches the observer as
    // null and is recorded as "none".
    board->dispatchEvent(NOTIFY_CELL_CHANGED, 2, Integer::create(3), nullptr);
    EXPECT_EQ(recorder.events, (Events{NOTIFY_SOLVED, "cell 2: 3>none"}));
}

// A save counts when its play time is above zero or it is marked solved. A negative time such as
// -3 does not count by itself.
TEST_F(ZTGenModelBoardTest, HasSaveWithPlayTimeOrTheSolvedFlag)
{
    struct Case {
        bool saveGiven;
        int total;
        bool solved;
        bool hasSave;
    } cases[] = {
        {false, 0, false, false}, {true, 0, false, false}, {true, 0, true, true},   {true, 1, false, true},
        {true, -3, false, false}, {true, -3, true, true},  {true, INT_MAX, false, true},
    };
    for (auto& c : cases) {
        ZTGenFormatSave* save = c.saveGiven ? ZTGenFormatSave::create() : nullptr;
        if (save) {
            save->setTotal(c.total);
            save->setSolved(c.solved);
        }
        EXPECT_EQ(TestBoard::create({{0}}, {1}, save)->hasSave(), c.hasSave)
            << c.saveGiven << " " << c.total << " " << c.solved;
    }
}

// Keeps null apart from empty text: null stands for a reference that is absent, "" for one that is
// present but empty.
engine::String* text(const char* value)
{
    return value ? engine::String::create(value) : nullptr;
}

// The quotes make an empty text show as '' and a missing one as none.
std::string textOf(engine::String* value)
{
    return value ? "'" + value->text() + "'" : "none";
}

TEST_F(ZTGenModelBoardTest, UpdateFillsTheNewSaveFromTheOldOneThePuzzleAndTheBoard)
{
    // A reference is taken from the old save when present, even if empty, and otherwise from the
    // open puzzle, whose id "Kel0042" gives the serial "0042". The first save time is kept in the
    // cases where the old save has play time; at a total of 0 without the solved flag it is
    // replaced by the current time.
    struct Case {
        const char* name;
        bool puzzleOpen;
        const char *family, *variant, *member, *serial, *firstSave;
        int total;
        bool solved;
        // family, variant, member, serial, first save of the new save
        std::vector<std::string> expected;
    } cases[] = {
        {"a first save takes the puzzle's header", true, nullptr, nullptr, nullptr, nullptr, nullptr, 0, false,
         {"'Kel'", "''", "none", "'0042'", "'2024-03-01T17:05:09Z'"}},
        {"a later save keeps the old one's references", true, "F", "V", "M", "S", "2020-01-01T00:00:00Z", 30, true,
         {"'F'", "'V'", "'M'", "'S'", "'2020-01-01T00:00:00Z'"}},
        {"empty references are references", true, "", "", "", "", "", 5, false,
         {"''", "''", "''", "''", "''"}},
        {"an old save without play time gives a new first save", true, "F", "V", nullptr, "S",
         "2020-01-01T00:00:00Z", 0, false, {"'F'", "'V'", "none", "'S'", "'2024-03-01T17:05:09Z'"}},
        {"without an open puzzle nothing falls back", false, nullptr, nullptr, nullptr, nullptr, nullptr, 0, false,
         {"none", "none", "none", "none", "'2024-03-01T17:05:09Z'"}},
    };
    TempDirectory directory;
    for (auto& c : cases) {
        // The puzzle is opened 65 seconds before the moment of saving, which is why its play time
        // is at least 65. The second value, 1709312709, is 2024-03-01T17:05:09Z, the time expected
        // in the new save.
        engine::Clock::fix(1709312709 - 65);
        ZTGenPuzzle* puzzle = c.puzzleOpen ? openPuzzle(directory.path(), "Kel") : nullptr;
        engine::Clock::fix(1709312709);
        ZTGenFormatSave* oldSave = ZTGenFormatSave::create();
        oldSave->setFamilyRef(text(c.family));
        oldSave->setVariantRef(text(c.variant));
        oldSave->setMemberRef(text(c.member));
        oldSave->setSerial(text(c.serial));
        oldSave->setFirstSave(text(c.firstSave));
        oldSave->setLastSave(text("2021-01-01T00:00:00Z"));
        oldSave->setTotal(c.total);
        oldSave->setSolved(c.solved);
        TestBoard* board = TestBoard::create({{0, 1}}, {1, 1}, oldSave);
        EXPECT_EQ(board->hasSave(), c.total > 0 || c.solved) << c.name;
        // The new save takes its solved flag from the board, which starts empty whatever the old
        // save says, so the board is really solved here.
        if (c.solved)
            board->solve();

        ZTGenFormatSave* newSave = ZTGenFormatSave::create();
        board->update(newSave);
        // The board adopts the new save in place of the old one, so a further update would start
        // from these values.
        EXPECT_EQ(board->getSave(), newSave) << c.name;
        EXPECT_EQ((std::vector<std::string>{textOf(newSave->getFamilyRef()), textOf(newSave->getVariantRef()),
                                            textOf(newSave->getMemberRef()), textOf(newSave->getSerial()),
                                            textOf(newSave->getFirstSave())}),
                  c.expected)
            << c.name;
        EXPECT_EQ(textOf(newSave->getLastSave()), "'2024-03-01T17:05:09Z'") << c.name;
        EXPECT_EQ(newSave->getSolved(), c.solved) << c.name;
        if (puzzle) {
            EXPECT_GE(newSave->getTotal(), 65) << c.name;
            EXPECT_EQ(newSave->getTotal(), puzzle->getPlayTime()) << c.name;
            closePuzzle();
        } else {
            EXPECT_EQ(newSave->getTotal(), 0) << c.name;
        }
        // A puzzle left open would supply its header to the next case, and the last one needs none
        // to be open.
        ASSERT_EQ(ZTGenPuzzle::mainPuzzle(), nullptr);
    }
    // The clock is shared by the whole process, so it must not stay fixed for the tests that
    // follow.
    engine::Clock::release();
}

}  // namespace
