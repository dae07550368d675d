// Hostile files through the real host's entries: each kind of damage in each of the four files of
// a puzzle ("pzf.xml", "save.xml", "queue.xml", "gui.xml"), opened and closed in bounded memory
// (counted by HeapCounter) with the other files kept as they were; the deepest data fragment a
// queue keeps; and a puzzle file carrying another puzzle's serial number.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "HeapCounter.h"
#include "PlayFixture.h"
#include "PuzzlePipeline.h"
#include "engine/platform/FileUtils.h"
#include "generic/model/ZTGenModelHistory.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

using Files = std::map<std::string, std::string>;

const char* const fileNames[] = {"pzf.xml", "save.xml", "queue.xml", "gui.xml"};

std::string repeated(const std::string& text, size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// Elements nested to the depth, empty at the bottom.
std::string nested(size_t depth)
{
    return repeated("<a>", depth) + repeated("</a>", depth);
}

// The text with the first occurrence of `at` preceded by the insert; the text itself when absent.
std::string insertedBefore(std::string text, const std::string& at, const std::string& insert)
{
    const size_t found = text.find(at);
    if (found != std::string::npos)
        text.insert(found, insert);
    return text;
}

// The save without what every closing changes: its time stamps and its play time.
std::string progressOf(const std::string& save)
{
    static const std::regex stamps(" (firstSave|lastSave|total)=\"[^\"]*\"");
    return std::regex_replace(save, stamps, "");
}

// The hostile kinds, each making the damaged file from the good one.
struct Kind {
    const char* name;
    std::function<std::string(const std::string& file, const std::string& good)> make;
};

const Kind kinds[] = {
    {"empty", [](const std::string&, const std::string&) { return std::string(); }},
    {"random bytes",
     [](const std::string&, const std::string&) {
         std::mt19937 random(24);
         std::string bytes(4096, '\0');
         for (char& byte : bytes)
             byte = static_cast<char>(random());
         return bytes;
     }},
    {"deep nesting at the root", [](const std::string&, const std::string&) { return nested(100000); }},
    {"deep nesting inside a kept fragment",
     [](const std::string& file, const std::string& good) {
         // Inside what the reader keeps of each: the header's properties, the save's data, a
         // node's data fragment, the view's scale.
         const std::map<std::string, std::string> at = {
             {"pzf.xml", "</properties>"}, {"save.xml", "</data>"}, {"queue.xml", "</data>"}, {"gui.xml", "</gui>"}};
         return insertedBefore(good, at.at(file), nested(100000));
     }},
    {"entity expansion",
     [](const std::string&, const std::string& good) {
         std::string doctype = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
         for (int level = 1; level <= 9; ++level)
             doctype += "<!ENTITY lol" + std::to_string(level) + " \"" +
                        repeated("&lol" + (level > 1 ? std::to_string(level - 1) : std::string()) + ";", 10) + "\">";
         doctype += "]>";
         // Before the root element, and a reference in its first attribute.
         const size_t root = good.find('<', good.find("?>") == std::string::npos ? 0 : good.find("?>"));
         std::string text = good;
         text.insert(root, doctype);
         return std::regex_replace(text, std::regex("=\"[^\"]*\""), "=\"&lol9;\"", std::regex_constants::format_first_only);
     }},
    {"numbers out of range",
     [](const std::string&, const std::string& good) {
         std::string text = std::regex_replace(good, std::regex("=\"-?[0-9][0-9.]*\""), "=\"99999999999999999999\"");
         return std::regex_replace(text, std::regex(">-?[0-9][0-9 -]*<"), ">-2147483649 1e39 2147483648<");
     }},
    {"huge counts",
     [](const std::string& file, const std::string& good) {
         const std::map<std::string, std::pair<std::string, std::string>> at = {
             {"pzf.xml", {"</properties>", "<numeric name=\"x\" value=\"1\"/>"}},
             {"save.xml", {"</header>", "<time total=\"1\"/>"}},
             {"queue.xml", {"</history>", "<node dataType=\"default\" cellIndex=\"0\" fromValue=\"0\" toValue=\"1\" "
                                          "class=\"CellHistoryNode\"/>"}},
             {"gui.xml", {"</gui>", "<Scale value=\"2\"/>"}}};
         const auto& [where, element] = at.at(file);
         return insertedBefore(good, where, repeated(element, 20000));
     }},
    {"a list longer than the puzzle's",
     [](const std::string& file, const std::string& good) {
         const std::map<std::string, std::pair<std::string, std::string>> edit = {
             {"pzf.xml", {"<solution>", "<solution>0 1 2 0 1 2 40 41 2 "}},
             {"save.xml", {"<solution>", "<solution>0 1 1 5 6 2 40 41 2 1 2 "}},
             {"queue.xml", {"</history>", "<node dataType=\"default\" cellIndex=\"400\" fromValue=\"0\" "
                                          "toValue=\"1\" class=\"CellHistoryNode\"/></history>"}},
             {"gui.xml", {"<Cursor", "<Cursor row=\"400\" col=\"400\"/><Cursor"}}};
         const auto& [from, to] = edit.at(file);
         std::string text = good;
         const size_t at = text.find(from);
         return at == std::string::npos ? text : text.replace(at, from.size(), to);
     }},
    {"a list shorter than the puzzle's",
     [](const std::string&, const std::string& good) {
         // Every token list and every element list cut to its first item.
         std::string text = std::regex_replace(good, std::regex(">(-?[0-9]+)( -?[0-9]+)+<"), ">$1<");
         return std::regex_replace(text, std::regex("(<node [^>]*/>)(\\s*<node [^>]*/>)+"), "$1");
     }},
};

class HostileFilesTest : public PlayFixture {
protected:
    static void SetUpTestSuite() { startSession(PlaySession::kSmallPhone); }
    void SetUp() override
    {
        if (good.empty())
            good = writtenAsTheCoreWrites();
    }

    // The files after an opening and a close of the puzzle with these files.
    Files openAndClose(const Files& files)
    {
        session.begin(0, files);
        session.pause();
        Files after;
        for (const char* name : fileNames)
            after[name] = PlaySession::readFile(session.getDataDir(0) + "/" + name);
        session.resume();
        return after;
    }

    // Progress on the first puzzle as the core writes it itself: a save, a queue and a view state.
    Files writtenAsTheCoreWrites()
    {
        const PuzzleDocuments progress =
            PuzzleDocuments::withProgress(PlaySession::readFile(std::string(KELVO_PUZZLES_DIR) + "/KelvoB0701.pzf.xml"));
        Files files = {{"pzf.xml", progress.pzf}, {"save.xml", *progress.save}, {"queue.xml", *progress.queue}};
        // The queue is written only when it changed: an undo and a redo make it the core's.
        session.begin(0, files);
        session.command("nativeUndo");
        session.command("nativeRedo");
        session.pause();
        for (const char* name : fileNames)
            files[name] = PlaySession::readFile(session.getDataDir(0) + "/" + name);
        session.resume();
        return files;
    }

    static Files good;
};

Files HostileFilesTest::good;

TEST_F(HostileFilesTest, TheGoodFilesReadBackAsTheyWereWritten)
{
    ASSERT_NE(good["queue.xml"].find("CellHistoryNode"), std::string::npos) << good["queue.xml"];
    ASSERT_NE(good["gui.xml"].find("<Scale"), std::string::npos) << good["gui.xml"];
    const Files after = openAndClose(good);
    EXPECT_EQ(after.at("pzf.xml"), good["pzf.xml"]);
    EXPECT_EQ(after.at("queue.xml"), good["queue.xml"]);
    EXPECT_EQ(after.at("gui.xml"), good["gui.xml"]);
    EXPECT_EQ(progressOf(after.at("save.xml")), progressOf(good["save.xml"]));
}

TEST_F(HostileFilesTest, EachKindInEachFileOpensInBoundedMemoryAndKeepsTheOthers)
{
    for (const char* damaged : fileNames) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " in " + damaged);
            Files files = good;
            files[damaged] = kind.make(damaged, good[damaged]);
            HeapCounter::resetPeak();
            const size_t before = HeapCounter::held();
            const Files after = openAndClose(files);
            // An opening holds a few MB; a file is held a few times over while it is read.
            const size_t most = (24u << 20) + 16 * files[damaged].size();
            EXPECT_LT(HeapCounter::peak() - before, most);
            std::vector<std::string> problems;
            session.check("after the close", problems);
            EXPECT_TRUE(problems.empty()) << problems.front();
            for (const char* name : fileNames) {
                const std::string& was = files[name];
                const std::string& is = after.at(name);
                if (name == std::string(damaged)) {
                    // Replaced or kept, never grown beyond a small multiple of what it holds.
                    EXPECT_LE(is.size(), 2 * std::max(was.size(), good[name].size()) + 512) << name;
                } else if (name == std::string("save.xml")) {
                    EXPECT_EQ(progressOf(is), progressOf(was)) << name;
                } else {
                    EXPECT_EQ(is, was) << name;
                }
            }
        }
    }
}

TEST_F(HostileFilesTest, TheDeepestKeptFragmentIsWrittenAtItsOwnSize)
{
    // A node whose data fragment nests 20,000 levels: once 400 MB written and 1 GB held.
    Files files = good;
    files["queue.xml"] = insertedBefore(good["queue.xml"], "</data>", nested(20000));
    ASSERT_GT(files["queue.xml"].size(), 140000u);
    HeapCounter::resetPeak();
    const size_t before = HeapCounter::held();
    session.begin(0, files);
    ASSERT_NE(session.model(), nullptr);
    const int length = session.model()->getHistory()->getLength();
    // A change makes the queue be written on the close.
    session.command("nativeUndo");
    session.pause();
    const size_t held = HeapCounter::peak() - before;
    session.resume();
    const std::string written = PlaySession::readFile(session.getDataDir(0) + "/queue.xml");
    EXPECT_EQ(length, 5);
    EXPECT_NE(written.find(repeated("<a>", 19999) + "<a/>" + repeated("</a>", 19999)), std::string::npos);
    EXPECT_LT(written.size(), files["queue.xml"].size() + 1024);
    // The file was held once at least while it was read: the count sees what is held.
    EXPECT_GT(held, files["queue.xml"].size());
    EXPECT_LT(held, 24u << 20) << held << " bytes held at most";

    // Beyond the bound the node goes, like a broken one, and the rest of the queue stays.
    files["queue.xml"] = insertedBefore(good["queue.xml"], "</data>", nested(60000));
    session.begin(0, files);
    ASSERT_NE(session.model(), nullptr);
    EXPECT_EQ(session.model()->getHistory()->getLength(), 4);
}

TEST_F(HostileFilesTest, APuzzleFileOfAnotherSerialTouchesOnlyTheFolderItWasFoundIn)
{
    // KelvoB0701's folder holds its own progress, but a puzzle file whose serial number makes the
    // id KelvoB1001, a puzzle that has progress of its own in its folder.
    const std::filesystem::path own = session.getDataDir(0);
    const std::filesystem::path other = own.parent_path().parent_path() / "KelvoB10" / "KelvoB1001";
    const Files others = {{"save.xml", "<other save/>"},
                          {"queue.xml", "<history position=\"1\"><node dataType=\"default\" cellIndex=\"0\" "
                                        "fromValue=\"0\" toValue=\"1\" class=\"CellHistoryNode\"/></history>"},
                          {"gui.xml", "<other view/>"}};
    std::filesystem::create_directories(other);
    for (const auto& [name, contents] : others)
        ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomically((other / name).string(), contents)) << name;
    Files files = good;
    const std::string serial = "<serialNumber>0701</serialNumber>";
    ASSERT_NE(files["pzf.xml"].find(serial), std::string::npos);
    files["pzf.xml"].replace(files["pzf.xml"].find(serial), serial.size(), "<serialNumber>1001</serialNumber>");

    session.begin(0, files);
    ASSERT_NE(session.model(), nullptr);
    // Its own queue, and its own save dropped as another puzzle's, as ever.
    EXPECT_EQ(session.model()->getHistory()->getLength(), 5);
    EXPECT_TRUE(session.model()->getIsCleared() || session.model()->getIsEmpty());
    // The host's id is not the file's: the entries answer as for no puzzle.
    session.command("nativeUndo");
    EXPECT_EQ(session.model()->getHistory()->getLength(), 5);
    // A move on the board itself records a change in its own queue.
    session.model()->setCellCurrent(0, 1, true, nullptr);
    session.pause();
    session.resume();
    for (const auto& [name, contents] : others)
        EXPECT_EQ(PlaySession::readFile((other / name).string()), contents) << name;
    const std::string queue = PlaySession::readFile(own.string() + "/queue.xml");
    EXPECT_NE(queue, good["queue.xml"]);
    EXPECT_NE(queue.find("cellIndex=\"0\" fromValue=\"0\" toValue=\"1\""), std::string::npos) << queue;
    EXPECT_NE(PlaySession::readFile(own.string() + "/gui.xml").find("<Scale"), std::string::npos);
}

TEST_F(HostileFilesTest, AStoredViewStaysPutOverManyReopenings)
{
    // A view off every limit, and one of a pinched scale pushed against its limit: each is brought
    // inside the limits when it is read, and to the six digits of its file by the reopening after
    // (the limit moves with the scale's rounding); from then on it stays.
    const char* const views[] = {
        "<gui><Scale value=\"7.5\"/><Position x=\"-4000\" y=\"123.456\"/><Cursor row=\"3\" col=\"2\"/></gui>",
        "<gui><Scale value=\"1.5782345\"/><Position x=\"-4000\" y=\"4000\"/><Cursor row=\"0\" col=\"1\"/></gui>"};
    for (const char* view : views) {
        SCOPED_TRACE(view);
        Files files = good;
        files["gui.xml"] = view;
        session.begin(0, files);
        std::vector<std::string> problems;
        session.closeAndReopen("first reopening", problems);
        session.closeAndReopen("second reopening", problems);
        const engine::PointF first = session.view()->getPosition();
        const std::string written = PlaySession::readFile(session.getDataDir(0) + "/gui.xml");
        for (int cycle = 0; cycle < 40; ++cycle)
            session.closeAndReopen("reopening " + std::to_string(cycle), problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        session.pause();
        session.resume();
        EXPECT_EQ(PlaySession::readFile(session.getDataDir(0) + "/gui.xml"), written);
        EXPECT_NEAR(session.view()->getPosition().x, first.x, 1e-4);
        EXPECT_NEAR(session.view()->getPosition().y, first.y, 1e-4);
    }
}

}  // namespace
