// The change history: queue operations, the "queue.xml" document it writes and reads back,
// lenient reading of stored or damaged queues, and its closing-event registrations.
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDirectory.h"
#include "generic/format/ZTGenObjectXml.h"
#include "generic/model/ZTGenModelCellHistoryNode.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelHistory.h"
#include "support/AutoreleaseFixture.h"

namespace {

using engine::Integer;

// Exercises the undo history through its public calls and through the text of the file it writes.
// The history is a list of nodes with a position that counts the applied ones: undo and redo move
// the position, and add cuts off whatever lies behind it. The helpers turn nodes into short
// strings so that a whole queue can be compared at once. The fixture gives each test its own queue
// file, which is written by hand or by saveQueue and read back with loadQueue. Later tests cover
// damaged documents, the need-to-save flag and the observer registrations.
ZTGenModelCellHistoryNode* change(int cell, int from, int to)
{
    return ZTGenModelCellHistoryNode::create(cell, Integer::create(from), Integer::create(to), nullptr);
}

// Yields -1000 for a null node or a node that is not a cell change, so a wrong result shows up as
// a failed comparison instead of a crash.
int cellOf(ZTGenModelHistoryNode* node)
{
    auto* cell = dynamic_cast<ZTGenModelCellHistoryNode*>(node);
    return cell ? cell->getCellIndex() : -1000;
}

// The cast also covers null: anything that is not an Integer, or is missing, gives -1000.
int numberOf(engine::Object* value)
{
    auto* integer = dynamic_cast<Integer*>(value);
    return integer ? integer->value() : -1000;
}

// Data type, then the cell fields of a cell node, as one readable line.
std::string describe(ZTGenModelHistoryNode* node)
{
    // A cell change from 0 to 1 at cell 4 reads "default 4 0 1", and a group marker reads just
    // "group_start". A missing from or to value is shown as "-", which keeps it apart from a
    // number.
    std::string text = node->getDataType() ? node->getDataType()->text() : "(none)";
    if (auto* cell = dynamic_cast<ZTGenModelCellHistoryNode*>(node)) {
        text += " " + std::to_string(cell->getCellIndex());
        text += cell->getFromValue() ? " " + std::to_string(numberOf(cell->getFromValue())) : " -";
        text += cell->getToValue() ? " " + std::to_string(numberOf(cell->getToValue())) : " -";
    }
    return text;
}

// Lists the whole queue, applied and undone nodes alike, without moving the position.
std::vector<std::string> describeQueue(ZTGenModelHistory* history)
{
    std::vector<std::string> lines;
    // peekAfter counts from the position, so subtracting the position turns i into an index from
    // the start. With three nodes and position 1 the offsets run -1, 0, 1.
    for (int i = 0; i < history->getLength(); ++i)
        lines.push_back(describe(history->peekAfter(i - history->getPosition())));
    return lines;
}

// Fixture with a temporary directory and one queue path in it, shared by the write, read and load
// helpers.
class ZTGenModelHistoryTest : public AutoreleaseFixture {
protected:
    std::string write(const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to a reader.
        std::ofstream(path) << text;
        return path;
    }
    std::string read() const
    {
        std::string text;
        // A file that is not there reads as the empty text.
        static_cast<void>(engine::FileUtils::shared().getStringFromFile(path, &text));
        return text;
    }
    // A queue read from the given document text.
    ZTGenModelHistory* loaded(const std::string& text)
    {
        // A failed load is recorded with EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        ZTGenModelHistory* history = ZTGenModelHistory::create();
        EXPECT_TRUE(history->loadQueue(write(text)));
        return history;
    }

    // Must stay declared before path: members are initialised in declaration order, and path is
    // built from this directory.
    TempDirectory directory;
    std::string path = directory.file("queue.xml");
};

TEST_F(ZTGenModelHistoryTest, UndoRedoAndPeekWalkThePosition)
{
    // A new queue stands at position 0, where undo and redo both give null instead of failing.
    ZTGenModelHistory* history = ZTGenModelHistory::create();
    EXPECT_EQ(history->getPosition(), 0);
    EXPECT_EQ(history->undo(), nullptr);
    EXPECT_EQ(history->redo(), nullptr);
    for (int cell = 0; cell < 3; ++cell)
        history->add(change(cell, 0, 1));

    // Undo returns the node it steps back over: from position 3 it gives cell 2, then cell 1, and
    // stops at position 1. From there peek shows the last applied node and peekAfter(0) the one
    // that redo would return.
    EXPECT_EQ(cellOf(history->undo()), 2);
    EXPECT_EQ(cellOf(history->undo()), 1);
    EXPECT_EQ(history->getPosition(), 1);
    EXPECT_EQ(cellOf(history->peek()), 0);
    EXPECT_EQ(cellOf(history->peekAfter(0)), 1);
    EXPECT_EQ(cellOf(history->peekAfter(1)), 2);
    EXPECT_EQ(history->peekAfter(2), nullptr);
    // Position 1 plus INT_MAX does not fit an int, so extreme offsets have to give null without
    // depending on that sum.
    EXPECT_EQ(history->peekAfter(INT_MIN), nullptr);
    EXPECT_EQ(history->peekAfter(INT_MAX), nullptr);
    EXPECT_EQ(cellOf(history->redo()), 1);

    // The redo above left the position at 2, so two undos reach the start. There peek has nothing
    // before it, while the first node is still ahead for redo.
    history->undo();
    history->undo();
    EXPECT_EQ(history->peek(), nullptr);
    EXPECT_EQ(cellOf(history->peekAfter(0)), 0);
    EXPECT_TRUE(history->hasRedo());
    EXPECT_FALSE(history->hasUndo());
}

TEST_F(ZTGenModelHistoryTest, AddDropsTheUndoneNodes)
{
    // Four nodes with two undone leave position 2. Adding then drops cells 2 and 3 and appends
    // cell 9, so both length and position become 3 and nothing is left to redo.
    ZTGenModelHistory* history = ZTGenModelHistory::create();
    for (int cell = 0; cell < 4; ++cell)
        history->add(change(cell, 0, 1));
    history->undo();
    history->undo();
    history->add(change(9, 1, 2));
    EXPECT_EQ(history->getLength(), 3);
    EXPECT_EQ(history->getPosition(), 3);
    EXPECT_FALSE(history->hasRedo());
    EXPECT_EQ(describeQueue(history), (std::vector<std::string>{"default 0 0 1", "default 1 0 1", "default 9 1 2"}));

    history->reset();
    EXPECT_EQ(history->getLength(), 0);
    EXPECT_EQ(history->getPosition(), 0);
}

TEST_F(ZTGenModelHistoryTest, NeedsSaveFollowsEveryChangeOfTheQueue)
{
    // Each row prepares a queue, runs one step and expects the flag afterwards. A step that
    // changes nothing, such as redo at the end or trim without a tail, must leave a saved queue
    // clean. Moving the position counts as a change, since the position is stored too.
    struct Case {
        const char* name;
        int nodes;       // changes added before
        int undone;      // then undone
        bool saved;      // then written
        void (*step)(ZTGenModelHistory*);
        bool needsSave;
    } cases[] = {
        {"fresh queue", 0, 0, false, [](ZTGenModelHistory*) {}, false},
        {"reset of an empty queue", 0, 0, false, [](ZTGenModelHistory* h) { h->reset(); }, false},
        {"undo at the start", 0, 0, false, [](ZTGenModelHistory* h) { h->undo(); }, false},
        {"add", 0, 0, true, [](ZTGenModelHistory* h) { h->add(change(0, 0, 1)); }, true},
        {"undo", 1, 0, true, [](ZTGenModelHistory* h) { h->undo(); }, true},
        {"redo", 1, 1, true, [](ZTGenModelHistory* h) { h->redo(); }, true},
        {"redo at the end", 1, 0, true, [](ZTGenModelHistory* h) { h->redo(); }, false},
        {"trim of a tail", 2, 1, true, [](ZTGenModelHistory* h) { h->trim(); }, true},
        {"trim without a tail", 2, 0, true, [](ZTGenModelHistory* h) { h->trim(); }, false},
        {"reset", 2, 0, true, [](ZTGenModelHistory* h) { h->reset(); }, true},
        {"reset with everything undone", 2, 2, true, [](ZTGenModelHistory* h) { h->reset(); }, true},
    };
    for (auto& c : cases) {
        ZTGenModelHistory* history = ZTGenModelHistory::create();
        for (int i = 0; i < c.nodes; ++i)
            history->add(change(i, 0, 1));
        for (int i = 0; i < c.undone; ++i)
            history->undo();
        // Saving clears the flag, so that what is seen after the step comes from the step and not
        // from the preparation.
        if (c.saved) {
            EXPECT_TRUE(history->saveQueue(path)) << c.name;
        }
        // In this table each row that adds nodes also saves, so the flag is down before every
        // step.
        EXPECT_EQ(history->getNeedsSave(), c.nodes > 0 && !c.saved) << c.name;
        c.step(history);
        EXPECT_EQ(history->getNeedsSave(), c.needsSave) << c.name;
    }
}

TEST_F(ZTGenModelHistoryTest, WritesOneElementPerNodeWithTheAttributesInOrder)
{
    // Even an empty queue is written as a document, with a root element that has no children.
    ZTGenModelHistory* history = ZTGenModelHistory::create();
    EXPECT_TRUE(history->saveQueue(path));
    EXPECT_EQ(read(), "<?xml version=\"1.0\"?>\n<history position=\"0\" />\n");

    history->add(change(4, -1, 2));
    history->add(ZTGenModelHistoryNode::create(HISTORY_GROUP_START));
    // Undone nodes are saved as well: the position drops to 1 but both nodes are in the file, so a
    // redo is still possible after loading.
    history->undo();
    EXPECT_TRUE(history->saveQueue(path));
    EXPECT_EQ(read(), "<?xml version=\"1.0\"?>\n"
                      "<history position=\"1\">\n"
                      "\t<node dataType=\"default\" cellIndex=\"4\" fromValue=\"-1\" toValue=\"2\" "
                      "class=\"CellHistoryNode\" />\n"
                      "\t<node dataType=\"group_start\" class=\"HistoryNode\" />\n"
                      "</history>\n");
    // An empty path and a missing parent directory are both reported as writeError; the directory
    // is not created on the way.
    EXPECT_EQ(history->saveQueue("").status(), engine::Result::Status::writeError);
    EXPECT_EQ(history->saveQueue(directory.file("missing/queue.xml")).status(), engine::Result::Status::writeError);
}

TEST_F(ZTGenModelHistoryTest, SavedQueueReadsBackWithPositionMarkersAndAttachments)
{
    pugi::xml_document fragment;
    // The attachment mixes attributes, a nested element, an empty element and trailing text, so
    // that losing one of these on the way through the file is noticed.
    fragment.load_string("<data a=\"1\" b=\"two\"><bridge from=\"3\"><end/></bridge>text</data>");
    ZTGenObjectXml* attachment = ZTGenObjectXml::create(fragment.document_element());

    ZTGenModelHistory* history = ZTGenModelHistory::create();
    history->add(change(0, 0, 1));
    history->add(ZTGenModelHistoryNode::create(HISTORY_GROUP_START));
    history->add(ZTGenModelCellHistoryNode::create(7, Integer::create(INT_MIN), Integer::create(INT_MAX), attachment));
    history->add(ZTGenModelHistoryNode::create(HISTORY_GROUP_END));
    // Three undos leave position 1 of 4, so the file holds nodes on both sides of the position.
    history->undo();
    history->undo();
    history->undo();
    ASSERT_TRUE(history->saveQueue(path));
    // Kept so that the second save can be compared with it character for character.
    const std::string first = read();

    ZTGenModelHistory* back = ZTGenModelHistory::create();
    ASSERT_TRUE(back->loadQueue(path));
    EXPECT_EQ(back->getPosition(), 1);
    EXPECT_FALSE(back->getNeedsSave());
    // INT_MIN and INT_MAX have to survive the trip as exact numbers, without being clamped or
    // wrapped.
    EXPECT_EQ(describeQueue(back), (std::vector<std::string>{"default 0 0 1", "group_start",
                                                             "default 7 -2147483648 2147483647", "group_end"}));
    // A null cast means that the marker came back as a plain node and not as a cell change; that
    // the node exists is settled by the list above.
    EXPECT_TRUE(dynamic_cast<ZTGenModelCellHistoryNode*>(back->peekAfter(0)) == nullptr);
    EXPECT_EQ(describe(back->redo()), "group_start");
    auto* attached = dynamic_cast<ZTGenModelCellHistoryNode*>(back->redo());
    ASSERT_NE(attached, nullptr);
    ASSERT_NE(attached->getData(), nullptr);

    // The two redos moved the position from 1 to 3. It has to return to 1 before saving, because
    // the position is part of the text compared with the first file.
    back->undo();
    back->undo();
    ASSERT_TRUE(back->saveQueue(path));
    EXPECT_EQ(read(), first);
    EXPECT_NE(first.find("<data a=\"1\" b=\"two\">"), std::string::npos) << first;
    EXPECT_NE(first.find("<bridge from=\"3\">"), std::string::npos) << first;
    EXPECT_NE(first.find("text</data>"), std::string::npos) << first;
}

TEST_F(ZTGenModelHistoryTest, ReadingIsLenient)
{
    // Each row gives a document, the position expected after loading and the nodes that remain, as
    // describe prints them. A position below zero or above the node count ends at the count: 7
    // with three nodes gives 3, and -1 with one node gives 1. A missing or non-numeric position
    // gives 0. Class names are matched with their case, so "historynode" is skipped. Cell numbers
    // outside the int range stop at its nearest end.
    struct Case {
        const char* name;
        const char* document;
        int position;
        std::vector<std::string> nodes;
    } cases[] = {
        {"any root name, other children ignored",
         "<queue position='1'><node dataType='default' cellIndex='1' fromValue='2' toValue='3' class='CellHistoryNode'/>"
         "<entry dataType='x' class='HistoryNode'/>text<node dataType='group_end' class='HistoryNode'/></queue>",
         1, {"default 1 2 3", "group_end"}},
        {"no position", "<history><node dataType='a' class='HistoryNode'/></history>", 0, {"a"}},
        {"position beyond the nodes", "<history position='7'>" "<node dataType='a' class='HistoryNode'/>"
         "<node dataType='b' class='HistoryNode'/><node dataType='c' class='HistoryNode'/></history>", 3,
         {"a", "b", "c"}},
        {"position of the last node", "<history position='2'>" "<node dataType='a' class='HistoryNode'/>"
         "<node dataType='b' class='HistoryNode'/><node dataType='c' class='HistoryNode'/></history>", 2,
         {"a", "b", "c"}},
        {"position equal to the count", "<history position='1'><node dataType='a' class='HistoryNode'/></history>", 1,
         {"a"}},
        {"negative position", "<history position='-1'><node dataType='a' class='HistoryNode'/></history>", 1, {"a"}},
        {"huge position", "<history position='99999999999999'><node dataType='a' class='HistoryNode'/></history>", 1,
         {"a"}},
        {"hugely negative position",
         "<history position='-99999999999999'><node dataType='a' class='HistoryNode'/></history>", 1, {"a"}},
        {"position that is no number", "<history position='x'><node dataType='a' class='HistoryNode'/></history>", 0,
         {"a"}},
        {"position without nodes", "<history position='5'/>", 0, {}},
        // The position keeps counting the applied nodes: a skipped one before it moves it back.
        {"unknown and missing class skipped",
         "<history position='2'><node dataType='a' class='HistoryNode'/><node dataType='b' class='Other'/>"
         "<node dataType='c'/><node dataType='d' class='historynode'/><node dataType='e' class='HistoryNode'/>"
         "</history>",
         1, {"a", "e"}},
        {"skipped nodes after the position",
         "<history position='1'><node dataType='a' class='HistoryNode'/><node dataType='b' class='Other'/>"
         "<node dataType='c' class='HistoryNode'/></history>",
         1, {"a", "c"}},
        {"a skipped node at the position",
         "<history position='1'><node dataType='a' class='Other'/><node dataType='b' class='Other'/>"
         "<node dataType='c' class='HistoryNode'/></history>",
         0, {"c"}},
        {"every node applied, some skipped",
         "<history position='3'><node dataType='a' class='HistoryNode'/><node dataType='b' class='Other'/>"
         "<node dataType='c' class='HistoryNode'/></history>",
         2, {"a", "c"}},
        // A node missing a required attribute would replay a default (cell 0): it is skipped too.
        {"cell nodes missing a number skipped",
         "<history position='2'><node dataType='default' fromValue='4' toValue='1' class='CellHistoryNode'/>"
         "<node dataType='default' cellIndex='3' toValue='1' class='CellHistoryNode'/>"
         "<node dataType='default' cellIndex='3' fromValue='0' class='CellHistoryNode'/>"
         "<node dataType='default' cellIndex='5' fromValue='0' toValue='2' class='CellHistoryNode'/></history>",
         0, {"default 5 0 2"}},
        {"nodes without a data type skipped",
         "<history><node cellIndex='3' fromValue='4' toValue='5' class='CellHistoryNode'/>"
         "<node class='HistoryNode'/><node dataType='a' class='HistoryNode'/></history>",
         0, {"a"}},
        {"out-of-range numbers clamp",
         "<history><node dataType='default' cellIndex='-99999999999' fromValue='99999999999' toValue='-7' "
         "class='CellHistoryNode'/></history>",
         0, {"default -2147483648 2147483647 -7"}},
    };
    for (auto& c : cases) {
        ZTGenModelHistory* history = loaded(c.document);
        EXPECT_EQ(history->getPosition(), c.position) << c.name;
        EXPECT_EQ(describeQueue(history), c.nodes) << c.name;
        // Skipping nodes or correcting the position while reading does not count as a change, so
        // merely loading a damaged queue does not mark it for saving.
        EXPECT_FALSE(history->getNeedsSave()) << c.name;
    }
}

TEST_F(ZTGenModelHistoryTest, NodeReadersNameTheFirstMissingAttribute)
{
    // The cell flag picks which node class reads the element. Attributes are checked in the order
    // dataType, cellIndex, fromValue, toValue, and the first one missing is named: an element
    // lacking both cellIndex and fromValue reports cellIndex. A missing dataType is reported under
    // the plain node's name even when a cell node is reading.
    struct Case {
        const char* element;
        bool cell;
        bool ok;
        const char* error;
    } cases[] = {
        {"<node dataType='a'/>", false, true, ""},
        {"<node/>", false, false, "generic/model/ZTGenModelHistoryNode::initWithCoder: dataType empty"},
        {"<node dataType='default' cellIndex='1' fromValue='2' toValue='3'/>", true, true, ""},
        {"<node cellIndex='1' fromValue='2' toValue='3'/>", true, false,
         "generic/model/ZTGenModelHistoryNode::initWithCoder: dataType empty"},
        {"<node dataType='default' toValue='3'/>", true, false,
         "generic/model/ZTGenModelCellHistoryNode::initWithCoder: cellIndex empty"},
        {"<node dataType='default' cellIndex='1' toValue='3'/>", true, false,
         "generic/model/ZTGenModelCellHistoryNode::initWithCoder: fromValue empty"},
        {"<node dataType='default' cellIndex='1' fromValue='2'/>", true, false,
         "generic/model/ZTGenModelCellHistoryNode::initWithCoder: toValue empty"},
    };
    for (auto& c : cases) {
        pugi::xml_document document;
        document.load_string(c.element);
        engine::RefPtr<ZTGenModelHistoryNode> node =
            c.cell ? new ZTGenModelCellHistoryNode() : new ZTGenModelHistoryNode();
        // Gives back the reference that came with new, leaving the RefPtr to keep the node alive
        // until the end of the loop body.
        node->release();
        engine::Result read = node->initWithCoder(document.document_element());
        EXPECT_EQ(static_cast<bool>(read), c.ok) << c.element;
        // A successful read carries an empty message, so the rows that succeed are compared too.
        EXPECT_EQ(read.message(), c.error) << c.element;
    }
}

TEST_F(ZTGenModelHistoryTest, UnreadableFileLeavesTheQueueAndWarns)
{
    std::vector<std::string> lines;
    // Warnings alone are collected, so messages of other priorities cannot disturb the count
    // checked below.
    engine::setLogSink([&](engine::LogPriority priority, const std::string&, const std::string& message) {
        if (priority == engine::LogPriority::Warn)
            lines.push_back(message);
    });
    ZTGenModelHistory* history = ZTGenModelHistory::create();
    history->add(change(1, 0, 1));
    const char* const broken = "<history position='1'><node";
    pugi::xml_document document;
    // The expected reason comes from parsing the same broken text here, so the check follows the
    // wording of pugixml and not a copied string.
    const std::string reason = document.load_string(broken).description();
    // Whatever reaches stderr during the two failing loads is captured and dropped, which keeps
    // the test output readable.
    testing::internal::CaptureStderr();
    EXPECT_EQ(history->loadQueue(write(broken)).status(), engine::Result::Status::parseError);
    // A missing file is told apart from a broken one by its status, and it adds no warning: the
    // two loads together leave a single line.
    EXPECT_EQ(history->loadQueue(directory.file("absent.xml")).status(), engine::Result::Status::notFound);
    testing::internal::GetCapturedStderr();
    // The sink refers to the local vector, so it has to be taken off before the test returns.
    engine::setLogSink(nullptr);

    // Stops the test on a wrong count, because the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ZTGenModelHistory::init -> data file " + path + " load error. " + reason);
    // The change added before the failed loads is still there, and the broken file keeps its text.
    EXPECT_EQ(describeQueue(history), std::vector<std::string>{"default 1 0 1"});
    EXPECT_EQ(read(), broken);
}

TEST_F(ZTGenModelHistoryTest, LargeQueueLoadsWhole)
{
    // Cell numbers equal node indexes here, so the node before position 19999 must be cell 19998.
    // The last node stays undone, which shows that the position was read and not just set to the
    // count.
    std::string document = "<history position='19999'>";
    for (int i = 0; i < 20000; ++i)
        document += "<node dataType='default' cellIndex='" + std::to_string(i) +
                    "' fromValue='0' toValue='1' class='CellHistoryNode'/>";
    document += "</history>";
    ZTGenModelHistory* history = loaded(document);
    EXPECT_EQ(history->getLength(), 20000);
    EXPECT_EQ(history->getPosition(), 19999);
    EXPECT_EQ(cellOf(history->peek()), 19998);
}

TEST_F(ZTGenModelHistoryTest, WithoutAnOpenPuzzleNoFileIsReadOrWritten)
{
    engine::FileUtils::shared().setWritablePath(directory.path());
    // A readable queue file waits in the writable folder, so a load that reached it would show as
    // a length other than 0, and a save as changed text.
    write("<history position='1'><node dataType='a' class='HistoryNode'/></history>");
    EXPECT_EQ(ZTGenModelHistory::getQueueFilePath(), "");

    ZTGenModelHistory* history = ZTGenModelHistory::create();
    EXPECT_EQ(history->getLength(), 0);
    history->add(change(0, 0, 1));
    engine::NotificationCenter::shared().postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    // Neither the closing event nor this direct call may clear the flag, because the change has
    // not been written anywhere.
    history->save();
    EXPECT_TRUE(history->getNeedsSave());
    EXPECT_EQ(read(), "<history position='1'><node dataType='a' class='HistoryNode'/></history>");
}

TEST_F(ZTGenModelHistoryTest, ObservesBothClosingEventsUntilDestroyed)
{
    auto& center = engine::NotificationCenter::shared();
    // The center is shared, so other observers may be registered already. The counts taken before
    // creation are the baseline for the check after destruction.
    const int appObservers = center.observerCount(NOTIFY_SYSTEM_APP_CLOSING);
    const int puzzleObservers = center.observerCount(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    auto* history = ZTGenModelHistory::create();
    // Retaining and then draining the pool leaves this test as the owner, so the release below
    // destroys the history at that very line.
    history->retain();
    engine::AutoreleasePool::shared().drain();
    EXPECT_TRUE(center.isObserving(history, NOTIFY_SYSTEM_APP_CLOSING));
    EXPECT_TRUE(center.isObserving(history, NOTIFY_SYSTEM_PUZZLE_CLOSING));
    history->release();
    // The history is gone by now and its pointer may not be used, so the check compares counts
    // instead of calling isObserving.
    EXPECT_EQ(center.observerCount(NOTIFY_SYSTEM_APP_CLOSING), appObservers);
    EXPECT_EQ(center.observerCount(NOTIFY_SYSTEM_PUZZLE_CLOSING), puzzleObservers);
}

TEST_F(ZTGenModelHistoryTest, ClearHistoryForPuzzleRemovesOnlyThatPuzzlesFile)
{
    auto& files = engine::FileUtils::shared();
    files.setWritablePath(directory.path());
    // Two near misses sit beside the target: the history of another puzzle, and a file named like
    // the puzzle but without the ending.
    for (const char* name : {"KEL01.history", "KEL02.history", "KEL01"})
        std::ofstream(directory.file(name)) << "x";
    files.createDirectories(directory.file("sub"));
    std::ofstream(directory.file("sub/X.history")) << "x";

    // KEL03 has no file and the empty id names no puzzle, and both must pass quietly. Ids with a
    // slash must not lead into a folder: "sub/X" with the ending added would name the file written
    // above, which has to survive.
    for (const char* id : {"KEL01", "KEL03", "", "sub/X", "../sub/X"})
        ZTGenModelHistory::clearHistoryForPuzzle(id);
    EXPECT_FALSE(files.isFileExist(directory.file("KEL01.history")));
    EXPECT_TRUE(files.isFileExist(directory.file("KEL02.history")));
    EXPECT_TRUE(files.isFileExist(directory.file("KEL01")));
    EXPECT_TRUE(files.isFileExist(directory.file("sub/X.history")));
}

}  // namespace
