// The change history of the open puzzle: "queue.xml" in the puzzle's data directory, read when a
// board is made and written on the closing events only when the queue changed.
#include <string>

#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDirectory.h"
#include "generic/model/OpenPuzzle.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelHistory.h"

namespace {

// Checks how a change history reaches and leaves its file on disk, with a real puzzle directory
// inside a temporary one. SetUp makes the directory and opens the puzzle; a test then places a
// file for the board to read, or changes a history and posts a closing notification, and compares
// the file's text. The notifications are the only thing that makes these tests' histories write.
// This sample holds two nodes at position 1, so one step can be undone and one redone.
const char* const storedQueue =
    "<history position='1'>"
    "<node dataType='default' cellIndex='0' fromValue='-1' toValue='2' class='CellHistoryNode'/>"
    "<node dataType='default' cellIndex='1' fromValue='-1' toValue='2' class='CellHistoryNode'/></history>";

class ZTGenModelHistoryDataDirTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestHost::start()); }
    void SetUp() override
    {
        TestHost::reset();
        files.setWritablePath(directory.path());
        ASSERT_TRUE(files.createDirectories(dataDir));
        openPuzzle(dataDir, "KelStd");
    }
    void TearDown() override
    {
        // The puzzle closes while objects left to the pool are still alive; draining first could
        // free them too early.
        closePuzzle();
        engine::AutoreleasePool::shared().drain();
    }
    std::string queue() const
    {
        std::string text;
        // A file that is not there reads as the empty text.
        static_cast<void>(files.getStringFromFile(queuePath, &text));
        return text;
    }

    engine::FileUtils& files = engine::FileUtils::shared();
    TempDirectory directory;
    // Members are initialised in the order they are declared, so this must stay below directory
    // and above queuePath.
    const std::string dataDir = directory.path() + "/kelvo/puzzles/KelStd00/KelStd0042";
    const std::string queuePath = dataDir + "/queue.xml";
};

TEST_F(ZTGenModelHistoryDataDirTest, ANewBoardStartsWithTheStoredQueue)
{
    EXPECT_EQ(ZTGenModelHistory::getQueueFilePath(), queuePath);
    // The file has to be on disk before init, which is when the history is read.
    EXPECT_TRUE(files.writeFileAtomically(queuePath, storedQueue));
    engine::RefPtr<ZTGenModelBoard> board = engine::autoreleased(new ZTGenModelBoard());
    ASSERT_TRUE(board->init(nullptr, nullptr));
    EXPECT_TRUE(board->hasUndo());
    EXPECT_TRUE(board->hasRedo());
    EXPECT_EQ(board->getHistory()->getLength(), 2);
    EXPECT_EQ(board->getHistory()->getPosition(), 1);
    // Reading the stored queue is not a change; otherwise the next closing event would write it
    // back for nothing.
    EXPECT_FALSE(board->getHistory()->getNeedsSave());
}

TEST_F(ZTGenModelHistoryDataDirTest, ClosingWritesTheQueueOnlyWhenItChanged)
{
    auto& center = engine::NotificationCenter::shared();
    ZTGenModelHistory* history = ZTGenModelHistory::create();
    // A fresh history has nothing to save, so no file appears.
    center.postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_FALSE(files.isFileExist(queuePath));

    history->add(ZTGenModelCellHistoryNode::create(3, engine::Integer::create(0), engine::Integer::create(1), nullptr));
    center.postNotification(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    const std::string written = queue();
    EXPECT_NE(written.find("<history position=\"1\">"), std::string::npos) << written;
    EXPECT_NE(written.find("cellIndex=\"3\""), std::string::npos) << written;
    EXPECT_FALSE(history->getNeedsSave());

    // The marker text replaces the file without the history knowing. An event that wrote despite
    // no change would overwrite it.
    EXPECT_TRUE(files.writeFileAtomically(queuePath, "untouched"));
    center.postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(queue(), "untouched");

    // Undoing moves the position from 1 to 0, and that alone is enough to need a save.
    history->undo();
    center.postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_NE(queue().find("<history position=\"0\">"), std::string::npos) << queue();
    EXPECT_FALSE(files.isFileExist(queuePath + ".tmp"));
}

TEST_F(ZTGenModelHistoryDataDirTest, AHistoryOutlivingItsPuzzleWritesIntoItsOwnDirectory)
{
    // The reference keeps this history alive after the next puzzle has been opened.
    engine::RefPtr<ZTGenModelHistory> history = ZTGenModelHistory::create();
    history->add(ZTGenModelCellHistoryNode::create(3, engine::Integer::create(0), engine::Integer::create(1), nullptr));
    const std::string nextDir = directory.path() + "/kelvo/puzzles/KelAlt00/KelAlt0042";
    ASSERT_TRUE(files.createDirectories(nextDir));
    // Another puzzle is open from here on. A history that looked up its path at the time of
    // writing would put the file into nextDir.
    openPuzzle(nextDir, "KelAlt");

    engine::NotificationCenter::shared().postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_NE(queue().find("cellIndex=\"3\""), std::string::npos) << queue();
    EXPECT_FALSE(files.isFileExist(nextDir + "/queue.xml"));
}

}  // namespace
