// Opening a puzzle: documents, save ownership, identity, puzzle parse and their log lines; the
// main-puzzle pointer, the puzzle id and the play-time clock.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDirectory.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleFactory.h"
#include "support/PuzzleFile.h"

namespace {

// Genre-free documents and no board.
class HeaderOnlyFactory : public ZTGenPuzzleFactory {
public:
    // Without a board there is nothing to report a cleared or solved state, so the tests here deal
    // with documents, ids and the clock alone.
    ZTGenModelBoard* createModelBoard() override { return nullptr; }
    ZTGenFormatPuzzle* createFormatPuzzle() override { return ZTGenFormatPuzzle::create(); }
    ZTGenFormatSave* createFormatSave() override { return ZTGenFormatSave::create(); }
};

// The header alone, of the model "M1".
const std::string puzzleFile = [] {
    // The lambda is called on the spot, so the text is built once and can stay const.
    PuzzleFile file = PuzzleFile::header("Kel");
    file.model = "M1";
    return file.text();
}();
// The serial equals the puzzle's serial number, and that match is what makes the save belong to
// it.
const char* const ownSave =
    R"(<ssavn:save><header><time total="0"/><flags/><code serial="0042"/></header></ssavn:save>)";

// Opens puzzles from files written on the spot and compares the exact log lines. The tests share
// one temporary directory layout, pzf.xml and save.xml, and each opening rewrites or removes both.
class ZTGenPuzzleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set anew for each test, because one of them takes the shared factory away.
        ZTGenPuzzleFactory::setSharedFactory(engine::autoreleased(new HeaderOnlyFactory()));
        engine::setLogSink([this](engine::LogPriority priority, const std::string& tag, const std::string& message) {
            // The family name is the host's; without a host every tag lookup reports it missing.
            if (message.find("getFamilyName() not found") != std::string::npos)
                return;
            EXPECT_EQ(tag, ZTAppUtils::getLogTag());
            lines.push_back(std::string(1, engine::logPriorityLetter(priority)) + "/" + message);
        });
    }
    void TearDown() override
    {
        // The sink refers to this fixture, so it must not stay installed after the test.
        engine::setLogSink(nullptr);
        engine::Clock::release();
        engine::AutoreleasePool::shared().drain();
    }

    // Writes the file, or removes it for none; its path either way.
    std::string file(const char* name, const char* text)
    {
        std::string path = directory.file(name);
        if (text) {
            EXPECT_TRUE(engine::FileUtils::shared().writeFileAtomically(path, text));
        } else {
            // Removing the file matters when one test opens several times: a file left from the
            // last opening would be read again.
            engine::FileUtils::shared().removeFile(path);
        }
        return path;
    }
    // The puzzle's id; "(no id)" when it has none.
    static std::string idOf(const ZTGenPuzzle* puzzle)
    {
        std::string id;
        // A failed lookup and an empty id are told apart: failure gives "(no id)", while a
        // successful empty id gives "".
        return puzzle->getPuzzleId(&id) ? id : "(no id)";
    }
    ZTGenPuzzle* open(const char* pzf, const char* save)
    {
        // Both files are written or removed while the arguments are evaluated, so they are in
        // place before loading starts.
        return ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
            engine::String::create("KelStd0042"), engine::String::create(file("pzf.xml", pzf)),
            engine::String::create(file("save.xml", save)), engine::String::create("vol-3"), 40, 7));
    }

    TempDirectory directory;
    // Lines pile up across openings, so a test that opens in a loop clears them first.
    std::vector<std::string> lines;
};

TEST_F(ZTGenPuzzleTest, OpensTheNamedPuzzleWithItsOwnSave)
{
    ZTGenPuzzle* puzzle = open(puzzleFile.c_str(), ownSave);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), puzzle);
    EXPECT_EQ(lines, std::vector<std::string>{});
    // The three parts come from the file: Kel, Std and the model M1 that was put into its header.
    EXPECT_EQ(puzzle->getFamily()->text() + puzzle->getVariant()->text() + puzzle->getModel()->text(), "KelStdM1");
    EXPECT_EQ(puzzle->getSerialNumber()->text(), "0042");
    EXPECT_EQ(idOf(puzzle), "KelStd0042");
    // This returns the path the puzzle was opened from, not the serial number or the composed id.
    EXPECT_EQ(puzzle->getPzfID()->text(), directory.file("pzf.xml"));
    EXPECT_EQ(puzzle->getVolumeId()->text(), "vol-3");
    EXPECT_EQ(puzzle->getVolumeSize(), 40);
    EXPECT_EQ(puzzle->getPuzzleIndex(), 7);
    ASSERT_NE(puzzle->getHeader(), nullptr);
    EXPECT_EQ(puzzle->getHeader()->getCode()->getModel()->text(), "M1");
    // The file has a header and no more, so there is no data object, yet the opening logs nothing.
    EXPECT_EQ(puzzle->getData(), nullptr);
    EXPECT_STREQ(puzzle->getPuzzlePzf().first_child().name(), "puzzle");
    EXPECT_STREQ(puzzle->getPuzzleSave().document_element().name(), "ssavn:save");
    EXPECT_EQ(puzzle->getBoard(), nullptr);
    EXPECT_FALSE(puzzle->getIsNeedSave());
}

TEST_F(ZTGenPuzzleTest, BadDocumentsAreLoggedAndForeignSavesDropped)
{
    const std::string path = directory.file("pzf.xml");
    const std::string headerEmpty = "W/Puzzle PZF XML parse failed: generic/format/ZTGenFormatPuzzle::fromXML: header empty";
    // Logged when a save was read but does not belong to the puzzle; the save document is then
    // emptied.
    const std::string mismatch = "W/Save + Pzf mismatch. Removing saved data";
    // Letters in both cases in the serial number, so that a save differing just in case can be
    // tried against it.
    const char* lettered = R"(<p><header><serialNumber>Ab7</serialNumber><formatVersion major="1" minor="0"/>
        <code family="K" variant="S" model="M"/></header></p>)";
    // With the element missing altogether there is no serial number, which is not the same as an
    // empty one: even a save with an empty serial is then dropped.
    const char* noSerialNumber =
        R"(<p><header><formatVersion major="1" minor="0"/><code family="K" variant="S" model="M"/></header></p>)";
    // Lines are compared in order: the mismatch comes before the header warning, so ownership is
    // settled before the puzzle is parsed. A puzzle file cut short still yields the serial number
    // read before the break, so its own save is kept. Serials must match exactly, including case
    // and a trailing space. A save that is not XML has no root element to compare and is left
    // empty without a warning.
    struct Case {
        const char* name;
        const char* pzf;
        const char* save;
        std::vector<std::string> lines;
        bool saveKept;
    } cases[] = {
        {"missing puzzle file", nullptr, ownSave, {"E/File not found " + path, mismatch, headerEmpty}, false},
        {"puzzle file not XML", "no xml here", nullptr,
         {"E/ZTGenPuzzle::injectParams -> PZF file " + path + " load error. No document element found", headerEmpty},
         false},
        {"puzzle file cut short", "<puzzle><header><serialNumber>0042</serialNumber>", ownSave,
         {"E/ZTGenPuzzle::injectParams -> PZF file " + path + " load error. Start-end tags mismatch",
          "W/Puzzle PZF XML parse failed: generic/format/ZTGenFormatVersion::fromXML: major empty"},
         true},
        {"puzzle without header", "<puzzle/>", nullptr, {headerEmpty}, false},
        {"save of another puzzle", puzzleFile.c_str(), R"(<s><header><code serial="0043"/></header></s>)", {mismatch}, false},
        {"serial with a trailing space", puzzleFile.c_str(), R"(<s><header><code serial="0042 "/></header></s>)", {mismatch},
         false},
        {"serial differs in case only", lettered, R"(<s><header><code serial="AB7"/></header></s>)", {mismatch}, false},
        {"save without serial", puzzleFile.c_str(), R"(<s><header><code/></header></s>)", {mismatch}, false},
        {"save without header", puzzleFile.c_str(), "<s/>", {mismatch}, false},
        {"puzzle without serial number", noSerialNumber, R"(<s><header><code serial=""/></header></s>)", {mismatch},
         false},
        {"save cut short but own", puzzleFile.c_str(), R"(<s><header><time/><flags/><code serial="0042"/>)", {}, true},
        {"save not XML", puzzleFile.c_str(), "garbage", {}, false},
        {"no save file", puzzleFile.c_str(), nullptr, {}, false},
    };
    for (auto& c : cases) {
        lines.clear();
        ZTGenPuzzle* puzzle = open(c.pzf, c.save);
        EXPECT_EQ(lines, c.lines) << c.name;
        // A dropped save leaves a document without a root element, which converts to false.
        EXPECT_EQ(static_cast<bool>(puzzle->getPuzzleSave().document_element()), c.saveKept) << c.name;
        // Even a failed parse leaves a puzzle type object, so a null one does not signal a bad
        // file.
        EXPECT_NE(puzzle->getPuzzleType(), nullptr) << c.name;
    }
}

TEST_F(ZTGenPuzzleTest, EmptySerialNumberMatchesAnEmptySerial)
{
    // Here the element is present but empty on the puzzle's side and the serial is empty on the
    // save's side. Two empty texts match, so the save stays.
    ZTGenPuzzle* puzzle = open(
        R"(<p><header><serialNumber/><formatVersion major="1" minor="0"/><code family="K" variant="S" model="M"/>
           </header></p>)",
        R"(<s><header><time/><flags/><code serial=""/></header></s>)");
    EXPECT_EQ(lines, std::vector<std::string>{});
    EXPECT_TRUE(puzzle->getPuzzleSave().document_element());
    EXPECT_EQ(puzzle->getSerialNumber()->text(), "");
}

TEST_F(ZTGenPuzzleTest, PuzzleIdJoinsPartsUpToAHundredCharactersEach)
{
    // 100 characters is the longest part accepted. The limit holds for each part and not for the
    // sum, so an id of 300 characters passes, while one part of 101 leaves no id.
    const std::string hundred(100, 'f');
    // An empty id in a row means that the call must fail. A missing part adds nothing: a variant
    // alone gives "V" and a serial number alone gives "9".
    struct Case {
        std::string code;
        std::string serialNumber;
        std::string id;
    } cases[] = {
        {R"(family="Kel" variant="Std")", "<serialNumber>9</serialNumber>", "KelStd9"},
        {"family=\"" + hundred + "\" variant=\"" + hundred + "\"", "<serialNumber>" + hundred + "</serialNumber>",
         hundred + hundred + hundred},
        {"family=\"" + hundred + "x\" variant=\"v\"", "<serialNumber>9</serialNumber>", ""},
        {R"(family="K" variant="V")", "<serialNumber>" + hundred + "9</serialNumber>", ""},
        {R"(variant="V")", "", "V"},
        {"", "<serialNumber>9</serialNumber>", "9"},
    };
    for (auto& c : cases) {
        std::string text = "<p><header>" + c.serialNumber + "<code " + c.code + "/></header></p>";
        ZTGenPuzzle* puzzle = open(text.c_str(), nullptr);
        // The starting text shows that a failed call empties the string and does not leave the old
        // one.
        std::string id = "untouched";
        engine::Result named = puzzle->getPuzzleId(&id);
        EXPECT_EQ(static_cast<bool>(named), !c.id.empty()) << text;
        EXPECT_EQ(id, c.id) << text;
    }
    // With no header at all the getters give null, not empty texts.
    ZTGenPuzzle* puzzle = open("<p/>", nullptr);
    EXPECT_EQ(puzzle->getFamily(), nullptr);
    EXPECT_EQ(puzzle->getSerialNumber(), nullptr);
}

TEST_F(ZTGenPuzzleTest, APuzzleWithoutAHostIdHasNoDataDirectory)
{
    // The file's own id, too long to compose, names nothing; the data directory would be the host
    // id's in any case (the puzzle files of two ids in one folder: the hostile files' tests).
    const std::string text = "<p><header><serialNumber>9</serialNumber><code family=\"" + std::string(101, 'f') +
                             "\" variant=\"v\"/></header></p>";
    ZTGenPuzzle* puzzle = ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
        engine::String::create(""), engine::String::create(file("pzf.xml", text.c_str())),
        engine::String::create(file("save.xml", nullptr)), engine::String::create("vol-3"), 40, 7));
    ASSERT_TRUE(puzzle);
    std::string id = "untouched";
    EXPECT_EQ(puzzle->getPuzzleId(&id).message(),
              "the family, variant or serialNumber is longer than 100 characters, so the puzzle has no id and no data "
              "directory");
    // Drops the lines logged while opening, so the check below sees just those of getDataDir.
    lines.clear();
    std::string dir = "untouched";
    EXPECT_FALSE(puzzle->getDataDir(&dir));
    // Unlike getPuzzleId, a failing getDataDir leaves the string as it was.
    EXPECT_EQ(dir, "untouched");
    // Asked for the directory of the empty id, the one place that tells why there is none says so.
    EXPECT_EQ(lines, std::vector<std::string>{"E/getDataDir: no family name, no data directory for puzzle \"\""});
}

TEST_F(ZTGenPuzzleTest, ParamsWithoutPathsStillOpen)
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(nullptr, nullptr, nullptr, nullptr, 0, -1));
    // A default name stands in for the missing path here, while the log line below still shows the
    // path as empty.
    EXPECT_EQ(puzzle->getPzfID()->text(), "pzf.xml");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "E/File not found ",
                         "W/Puzzle PZF XML parse failed: generic/format/ZTGenFormatPuzzle::fromXML: header empty"}));
    EXPECT_EQ(puzzle->getVolumeId(), nullptr);
    // An empty id, not "(no id)": the lookup succeeds even though there is nothing to join.
    EXPECT_EQ(idOf(puzzle), "");
}

TEST_F(ZTGenPuzzleTest, WithoutAFactoryThePuzzleOpensUnparsed)
{
    // The fixture installed a factory, so it has to be taken away before opening.
    ZTGenPuzzleFactory::setSharedFactory(nullptr);
    ZTGenPuzzle* puzzle = open(puzzleFile.c_str(), nullptr);
    EXPECT_EQ(puzzle->getPuzzleType(), nullptr);
    EXPECT_EQ(puzzle->getHeader(), nullptr);
    EXPECT_EQ(puzzle->getData(), nullptr);
    // The id does not depend on the parsed puzzle type, so it is there even though nothing was
    // parsed.
    EXPECT_EQ(idOf(puzzle), "KelStd0042");
}

TEST_F(ZTGenPuzzleTest, OpeningTheNextPuzzleReleasesThePreviousOne)
{
    engine::RefPtr<ZTGenPuzzle> first = open(puzzleFile.c_str(), nullptr);
    // One reference is the test's own and the other is held for the main puzzle.
    EXPECT_EQ(first->retainCount(), 2u);
    ZTGenPuzzle* second = open(puzzleFile.c_str(), nullptr);
    EXPECT_NE(second, first.get());
    // Opening the second puzzle gave up the reference to the first, which leaves the test's own.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), second);
    // Destroying the old puzzle last must not reset the main pointer, which already names the
    // second one.
    first.reset();
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), second);
}

// Counts pause notifications and checks that they carry no object. It derives from engine::Object
// so that its member function can be registered as an observer.
class PauseCounter : public engine::Object {
public:
    void onPauseChanged(engine::Object* object)
    {
        ++posts;
        EXPECT_EQ(object, nullptr);
    }
    int posts = 0;
};

TEST_F(ZTGenPuzzleTest, ClockCountsWholeSecondsWhileRunning)
{
    engine::Clock::fix(0);  // the clock of a freshly opened puzzle starts at second 0
    ZTGenPuzzle* puzzle = open(puzzleFile.c_str(), nullptr);
    engine::RefPtr<PauseCounter> counter = engine::autoreleased(new PauseCounter());
    engine::NotificationCenter::shared().addObserver(counter.get(), &PauseCounter::onPauseChanged, NOTIFY_PAUSE_CHANGED);

    // Each time is cut to whole seconds before subtracting. Resumed at 30.6 and read at 42.5, the
    // stretch is 42 - 30 = 12, so 7 becomes 19; the plain difference of 11.9 would give 18.
    // Pausing at 21.0 while paused and resuming at 43.0 while running change nothing and post
    // nothing. Pausing at 50.0 gives 7 + 20 = 27.
    struct Step {
        double at;
        int pause;  // -1: leave the clock alone
        bool paused;
        int64_t playTime;
        int posts;
    } steps[] = {
        {5.9, -1, false, 5, 0}, {7.2, 1, true, 7, 1},    {20.0, -1, true, 7, 1},  {21.0, 1, true, 7, 1},
        {30.6, 0, false, 7, 2}, {42.5, -1, false, 19, 2}, {43.0, 0, false, 20, 2}, {50.0, 1, true, 27, 3},
        {60.0, -1, true, 27, 3},
    };
    for (auto& step : steps) {
        // The clock moves first, so pausing or resuming takes effect at the time given in the row.
        engine::Clock::fix(step.at);
        if (step.pause >= 0)
            puzzle->setPlayTimePaused(step.pause == 1);
        EXPECT_EQ(puzzle->getPlayTimePaused(), step.paused) << "at " << step.at;
        EXPECT_EQ(puzzle->getPlayTime(), step.playTime) << "at " << step.at;
        EXPECT_EQ(counter->posts, step.posts) << "at " << step.at;
    }
    // No board to tell whether it is cleared or solved: resuming marks nothing for saving.
    EXPECT_FALSE(puzzle->getIsNeedSave());
    // The counter is released at the end of the test, so it must leave the notification center
    // before that.
    engine::NotificationCenter::shared().removeAllObservers(counter.get());
}

}  // namespace
