// The open puzzle with the bridges factory: the board built from the puzzle file and the save,
// the clock under model events on a fixed clock, the exact save document, and writing it safely.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDirectory.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelPuzzleFactory.h"
#include "support/PuzzleFile.h"

namespace {

// The ring, or another data element.
std::string puzzleFile(const std::string& data = std::string())
{
    PuzzleFile file = ringPuzzle();
    file.data = data;
    return file.text();
}

// A solved save carries no solution element, so bridges is ignored for it. The member reference
// and the first-save time are distinctive values that a later save can be checked to have kept.
std::string saveFile(int total, bool solved, const std::string& bridges)
{
    return R"(<?xml version="1.0"?><ssavn:save><header><time firstSave="2020-01-01T00:00:00Z" lastSave="x" total=")" +
           std::to_string(total) + R"("/><flags solved=")" + (solved ? "true" : "false") +
           R"("/><code familyRef="Kel" variantRef="Std" memberRef="m7" serial="0042"/></header><data>)" +
           (solved ? "" : "<solution>" + bridges + "</solution>") + "</data></ssavn:save>";
}

// Each test writes its files, opens them with open(), acts on the board and posts closing events
// with close(). Time moves just when a test fixes the clock again, so play times and stamps can be
// compared exactly. Log lines and pause events are collected on the side.
class ZTGenPuzzleBoardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The factory supplies the board and format classes, so it must be in place before a
        // puzzle is opened.
        ZTKelPuzzleFactory::initSharedFactory();
        // Second 1000 is 00:16:40 on the first of January 1970, the base for the stamps expected
        // further down.
        engine::Clock::fix(1000);
        // Without a host there is no family name, hence no data directory and no queue file.
        engine::setLogSink([this](engine::LogPriority priority, const std::string&, const std::string& message) {
            if (message.find("getFamilyName() not found") == std::string::npos &&
                message.find("no data directory") == std::string::npos)
                lines.push_back(std::string(1, engine::logPriorityLetter(priority)) + "/" + message);
        });
        engine::NotificationCenter::shared().addObserver(&observer, NOTIFY_PAUSE_CHANGED,
                                                         [this](engine::Object*) { ++pauseEvents; });
    }
    void TearDown() override
    {
        ZTGenPuzzle::closePuzzle();
        engine::NotificationCenter::shared().removeAllObservers(&observer);
        // The sink captures this, so it must be taken away before the fixture is destroyed; the
        // same holds for the observer above.
        engine::setLogSink(nullptr);
        engine::Clock::release();
        engine::AutoreleasePool::shared().drain();
    }

    // Opens the puzzle file (empty: none on disk) with the save file (none: no save on disk); the
    // log lines are those of the opening.
    ZTGenPuzzle* open(const std::string& pzf, const char* save)
    {
        auto& files = engine::FileUtils::shared();
        if (pzf.empty()) {
            files.removeFile(directory.file("pzf.xml"));
        } else {
            EXPECT_TRUE(files.writeFileAtomically(directory.file("pzf.xml"), pzf));
        }
        // Passing null leaves an earlier save file where it is. A test that opens more than once
        // must remove the file itself if it wants none.
        if (save) {
            EXPECT_TRUE(files.writeFileAtomically(savePath(), save));
        }
        lines.clear();
        puzzle = ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
            engine::String::create("KelStd0042"), engine::String::create(directory.file("pzf.xml")),
            engine::String::create(savePath()), engine::String::create("vol"), 10, 3));
        return puzzle;
    }
    // The cast is unchecked and relies on the shared factory having made the board. It also needs
    // a puzzle that is open and has a board.
    ZTKelModelBoard* board() const { return static_cast<ZTKelModelBoard*>(puzzle->getBoard()); }
    std::string savePath() const { return directory.file("save.xml"); }
    std::string savedText() const
    {
        std::string text;
        // A file that is not there reads as the empty text.
        static_cast<void>(engine::FileUtils::shared().getStringFromFile(savePath(), &text));
        return text;
    }
    // This just posts the event. The puzzle stays open, so a test can post a second one and look
    // at the file again.
    void close(const char* event = NOTIFY_SYSTEM_PUZZLE_CLOSING)
    {
        engine::NotificationCenter::shared().postNotification(event);
    }

    TempDirectory directory;
    // Not owned here; the pointer is good until the next puzzle is opened or this one is closed.
    ZTGenPuzzle* puzzle = nullptr;
    // Carries no state; it is the identity under which the callback is registered and later
    // removed.
    engine::Object observer;
    int pauseEvents = 0;
    std::vector<std::string> lines;
};

TEST_F(ZTGenPuzzleBoardTest, BoardComesFromThePuzzleFileAndTheSave)
{
    // The solution is a list of triples, two cell indices and a bridge count: 0 1 1 is one bridge
    // between cells 0 and 1, and 3 4 2 is two between cells 3 and 4.
    open(puzzleFile(), saveFile(25, false, "0 1 1 3 4 2").c_str());
    ASSERT_NE(dynamic_cast<ZTKelModelBoard*>(puzzle->getBoard()), nullptr);
    EXPECT_EQ(board()->getCellsCount(), 8);
    EXPECT_EQ(board()->bridgeCurrent(B01), 1);
    EXPECT_EQ(board()->bridgeCurrent(B34), 2);
    // The clock has not moved since opening, so the play time is exactly the saved total.
    EXPECT_EQ(puzzle->getPlayTime(), 25);
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    // Putting the saved bridges on the board must not count as a change by the player.
    EXPECT_FALSE(puzzle->getIsNeedSave());
    EXPECT_TRUE(puzzle->getLoadResult());
}

TEST_F(ZTGenPuzzleBoardTest, WithoutASaveTheBoardStartsFromDefaults)
{
    open(puzzleFile(), nullptr);
    // A save object exists even with no file behind it, with a total of 0 and no serial, so it can
    // be read without a null check.
    EXPECT_EQ(puzzle->getSaveType()->getTotal(), 0);
    EXPECT_EQ(puzzle->getSaveType()->getSerial(), nullptr);
    EXPECT_TRUE(board()->getIsCleared());
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ZTGenPuzzleBoardTest, SolvedSaveOpensSolvedWithItsTotalAndTheClockStopped)
{
    open(puzzleFile(), saveFile(42, true, "").c_str());
    // The empty data element gives a warning but does not stop the opening; the solved flag alone
    // is enough to show the board solved.
    EXPECT_EQ(lines, std::vector<std::string>{"W/Puzzle Save XML parse failed: kelvo/ZTKelFormatSave::fromXML: solution empty"});
    EXPECT_TRUE(puzzle->getIsSolved());
    EXPECT_TRUE(board()->getIsSolved());
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    // 4000 seconds pass and none is added, since a solved puzzle opens with its clock stopped.
    engine::Clock::fix(5000);
    EXPECT_EQ(puzzle->getPlayTime(), 42);
}

TEST_F(ZTGenPuzzleBoardTest, ClockFollowsRestartRevealEditAndSolving)
{
    open(puzzleFile(), saveFile(10, false, "").c_str());
    // One row of a running story: each step starts from the state the last one left, so rows
    // cannot be moved or dropped alone. The count of pause events is a running total.
    struct Step {
        const char* name;
        double at;
        std::function<void()> run;
        long long playTime;
        bool paused;
        int pauseEvents;
    };
    // Opened at 1000 with a total of 10, the puzzle reads 10 + 5 = 15 at 1005. After the reveal
    // the first edit starts at 1 second at 1100, so solving at 1110 gives 1 + 10 = 11. Restarting
    // at 1400 and pausing at 1410 gives 21. When the clock goes back from 1500 to 1400, the
    // stretch of -100 counts as 0. Stops caused by revealing or solving post no pause event, while
    // edits that restart the clock and real changes through setPlayTimePaused do.
    const std::vector<Step> steps = {
        {"running from the saved total", 1005, [] {}, 15, false, 0},
        {"a change keeps it running", 1005, [this] { board()->setBridgeCurrent(B01, 1); }, 15, false, 0},
        {"restart zeroes it", 1010, [this] { board()->clear(); }, 0, false, 0},
        {"and it keeps running", 1012, [] {}, 2, false, 0},
        {"revealing zeroes and stops it", 1012, [this] { board()->solve(); }, 0, true, 0},
        {"stopped while revealed", 1100, [] {}, 0, true, 0},
        {"the first edit after it starts at one second", 1100, [this] { board()->setBridgeCurrent(B34, 0); }, 1, false, 1},
        {"and runs", 1103, [] {}, 4, false, 1},
        {"the player solving adds the stretch once and stops it", 1110,
         [this] { board()->setBridgeCurrent(B34, 2); }, 11, true, 1},
        {"stopped once solved", 1300, [] {}, 11, true, 1},
        {"pausing a solved puzzle adds nothing", 1300, [this] { puzzle->setPlayTimePaused(true); }, 11, true, 1},
        {"editing a solved board restarts it", 1400, [this] { board()->setBridgeCurrent(B01, 2); }, 11, false, 2},
        {"pausing adds the stretch", 1410, [this] { puzzle->setPlayTimePaused(true); }, 21, true, 3},
        {"resuming", 1500, [this] { puzzle->setPlayTimePaused(false); }, 21, false, 4},
        {"a clock set back counts nothing", 1400, [] {}, 21, false, 4},
        {"nor when pausing", 1400, [this] { puzzle->setPlayTimePaused(true); }, 21, true, 5},
        {"solving while stopped adds nothing", 1600, [this] { board()->setBridgeCurrent(B01, 1); }, 21, true, 5},
    };
    for (const Step& step : steps) {
        // Time is set before the action runs, because the action itself may start or stop a
        // stretch at that moment.
        engine::Clock::fix(step.at);
        step.run();
        EXPECT_EQ(puzzle->getPlayTime(), step.playTime) << step.name;
        EXPECT_EQ(puzzle->getPlayTimePaused(), step.paused) << step.name;
        EXPECT_EQ(pauseEvents, step.pauseEvents) << step.name;
    }
}

TEST_F(ZTGenPuzzleBoardTest, OwnBoardsEventsMarkTheSaveNeededAndComposingClearsIt)
{
    open(puzzleFile(), nullptr);
    // Another board's events are none of this puzzle's business.
    ZTKelModelBoard* other = ZTKelModelBoard::create();
    // The second board shares the puzzle's data and save, so nothing but the sender tells its
    // events apart from those of the puzzle's own board.
    other->init(board()->getData(), puzzle->getSaveType());
    other->solve();
    EXPECT_FALSE(puzzle->getIsNeedSave());
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    board()->setBridgeCurrent(B01, 1);
    EXPECT_TRUE(puzzle->getIsNeedSave());
    // Composing the document is enough to clear the flag; no closing event is involved.
    puzzle->getSavedPuzzle();
    EXPECT_FALSE(puzzle->getIsNeedSave());
    board()->clear();
    EXPECT_TRUE(puzzle->getIsNeedSave());
}

// A first save as written at the stamp: tab-indented, the header, then "data" holding the line
// given, or an empty "data" for none.
std::string firstSave(const std::string& stamp, int total, bool solved, const char* data)
{
    // The text is compared whole, so attribute order, the space before each closing slash and the
    // last newline all matter. A first save bears the same stamp twice.
    return "<?xml version=\"1.0\"?>\n"
           "<ssavn:save xmlns:ssavn=\"www.zentoria.com/xsd/puzzle/save\">\n"
           "\t<header>\n"
           "\t\t<time firstSave=\"" + stamp + "\" lastSave=\"" + stamp + "\" total=\"" + std::to_string(total) + "\" />\n"
           "\t\t<flags solved=\"" + (solved ? "true" : "false") + "\" />\n"
           "\t\t<code familyRef=\"Kel\" variantRef=\"Std\" memberRef=\"\" serial=\"0042\" />\n"
           "\t</header>\n" +
           (data ? std::string("\t<data>\n\t\t") + data + "\n\t</data>\n" : "\t<data />\n") + "</ssavn:save>\n";
}

TEST_F(ZTGenPuzzleBoardTest, SaveDocumentIsWrittenExactly)
{
    struct Case {
        const char* name;
        std::function<void()> play;
        std::string document;
    };
    // Each row is played on a puzzle freshly opened at second 1000. Stamps follow from the clock:
    // 1030 seconds are 17 minutes and 10 seconds, hence 00:17:10, and the play time is 1030 - 1000
    // = 30.
    const std::vector<Case> cases = {
        {"two bridges after half a minute",
         [this] {
             // The later pair is set first, yet the document lists 0 1 before 3 4, so the order of
             // play does not show in the save.
             board()->setBridgeCurrent(B34, 2);
             board()->setBridgeCurrent(B01, 1);
             engine::Clock::fix(1030);
         },
         firstSave("1970-01-01T00:17:10Z", 30, false, "<solution>0 1 1 3 4 2</solution>")},
        {"a bridge built and taken away",
         [this] {
             board()->setBridgeCurrent(B01, 1);
             // Taking the bridge away leaves an empty solution element, which is not the same as
             // the empty mark of a cleared board.
             board()->setBridgeCurrent(B01, 0);
             engine::Clock::fix(1001);
         },
         firstSave("1970-01-01T00:16:41Z", 1, false, "<solution></solution>")},
        {"cleared board",
         [this] {
             board()->setBridgeCurrent(B34, 2);
             engine::Clock::fix(1020);
             // Ten seconds pass after this, yet the total written for a cleared board is 0.
             board()->clear();
             engine::Clock::fix(1030);
         },
         firstSave("1970-01-01T00:17:10Z", 0, false, "<empty />")},
        {"revealed solution",
         [this] {
             engine::Clock::fix(1010);
             // A revealed board is saved as solved with no play time, and its data element is
             // empty because a solved save holds no solution.
             board()->solve();
         },
         firstSave("1970-01-01T00:16:50Z", 0, true, nullptr)},
    };
    for (const Case& c : cases) {
        engine::Clock::fix(1000);
        // The previous row left its save behind, and opening without a save does not delete it.
        // Without this line the second row would load the first row's bridges and keep its first
        // stamp.
        engine::FileUtils::shared().removeFile(savePath());
        open(puzzleFile(), nullptr);
        c.play();
        close();
        EXPECT_EQ(savedText(), c.document) << c.name;
        // A finished write leaves no temporary file next to the save.
        EXPECT_FALSE(engine::FileUtils::shared().isFileExist(savePath() + ".tmp")) << c.name;
    }
}

TEST_F(ZTGenPuzzleBoardTest, LaterSavesCarryTheFirstStampAndTheOldSavesReferences)
{
    open(puzzleFile(), saveFile(25, false, "0 1 1").c_str());
    engine::Clock::fix(1010);
    // The saved 25 seconds and the 10 since opening make 35, and second 1010 is 00:16:50. The
    // first stamp comes from the old save, not from the clock.
    close(NOTIFY_SYSTEM_APP_CLOSING);
    std::string first = savedText();
    EXPECT_NE(first.find("<time firstSave=\"2020-01-01T00:00:00Z\" lastSave=\"1970-01-01T00:16:50Z\" total=\"35\" />"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("memberRef=\"m7\""), std::string::npos) << first;
    // A second closing event right after writes the same document again.
    close();
    // Adding the running stretch to the total again would show 45 here instead of 35.
    EXPECT_EQ(savedText(), first);
}

TEST_F(ZTGenPuzzleBoardTest, SaveThatCannotBeWrittenLeavesTheOldSaveIntact)
{
    const std::string old = saveFile(25, false, "0 1 1");
    open(puzzleFile(), old.c_str());
    board()->setBridgeCurrent(B34, 2);
    // The temporary file cannot be made, as when the process dies before the new save is whole.
    ASSERT_EQ(mkdir((savePath() + ".tmp").c_str(), 0755), 0);
    close();
    EXPECT_EQ(savedText(), old);
    // Exactly one line is expected, so opening was silent and the failed write was reported once.
    EXPECT_EQ(lines, std::vector<std::string>{"E/ZTGenPuzzle::onPuzzleClosed -> save file " + savePath() + " write error"});
    // Once the way is free the next closing event replaces it whole.
    rmdir((savePath() + ".tmp").c_str());
    // The bridges set before the failure are still on the board, so the retry saves them too.
    close();
    EXPECT_NE(savedText().find("<solution>0 1 1 3 4 2</solution>"), std::string::npos);
}

TEST_F(ZTGenPuzzleBoardTest, PuzzleThatDidNotLoadWholeNeverReplacesTheSave)
{
    const std::string old = saveFile(25, false, "0 1 1");
    using Status = engine::Result::Status;
    // Each row breaks the puzzle at a later stage: reading the XML, reading its data element, then
    // building the board from it. The old save must survive every one.
    const struct Case {
        const char* name;
        std::string pzf;
        Status status;  // the first reason the puzzle did not load
        const char* message;
    } cases[] = {
        {"puzzle file not XML", "<puzzle><header>", Status::parseError, "Start-end tags mismatch"},
        {"puzzle file without solution",
         puzzleFile(R"(<data><dimensions width="1" height="1"/><source>0</source><placement><row>0</row></placement></data>)"),
         Status::missing, "kelvo/ZTKelFormatData::fromXML: solution empty"},
        {"puzzle data that does not hold together",
         [] {
             PuzzleFile taller = ringPuzzle();
             // Just the height changes and the other fields stay as ringPuzzle made them, so the
             // file reads well but its parts no longer agree.
             taller.height = 9;
             return taller.text();
         }(),
         Status::invalid, "the board holds no cells"},
    };
    for (const auto& [name, pzf, status, message] : cases) {
        // The old save is written afresh for each row, so a loss in one row does not carry over to
        // the next.
        open(pzf, old.c_str());
        EXPECT_EQ(puzzle->getLoadResult().status(), status) << name;
        EXPECT_EQ(puzzle->getLoadResult().message(), message) << name;
        close();
        EXPECT_EQ(savedText(), old) << name;
    }
    // No puzzle file exists this time. The null save leaves the last row's save on disk, and that
    // is what the check below finds.
    open("", nullptr);
    close();
    EXPECT_EQ(savedText(), old) << "missing puzzle file";
}

}  // namespace
