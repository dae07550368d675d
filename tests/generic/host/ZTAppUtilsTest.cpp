// Application utilities on the whole test host: the data directory, the family name once told,
// device facts, toasts and the memory queries.
#include "TestHostFixture.h"
#include "engine/platform/FileUtils.h"
#include "generic/host/ZTAppUtils.h"

namespace {

using ZTAppUtilsTest = TestHostFixture<TestHost::Variant::Full>;
using Calls = std::vector<std::string>;

// The volume directory is the id without its last two characters, or the whole id when it has
// fewer than two: "KEL001" gives "KEL0" and "a" gives "a". For "ab" nothing is left, so the path
// keeps an empty volume and a double slash. Dots inside a longer name are accepted, as in "a..b"
// with its volume "a.".
TEST_F(ZTAppUtilsTest, DataDirectoryIsWritablePathFamilyVolumeAndId)
{
    engine::FileUtils::shared().setWritablePath("/data/files/");
    struct Case {
        const char* id;
        const char* directory;
    } cases[] = {
        {"KEL001", "/data/files/kelvo/puzzles/KEL0/KEL001"},
        {"KV12345678", "/data/files/kelvo/puzzles/KV123456/KV12345678"},
        {"abc", "/data/files/kelvo/puzzles/a/abc"},
        {"ab", "/data/files/kelvo/puzzles//ab"},
        {"a", "/data/files/kelvo/puzzles/a/a"},
        {"a..b", "/data/files/kelvo/puzzles/a./a..b"},
        {".x12", "/data/files/kelvo/puzzles/.x/.x12"},
    };
    for (auto& c : cases) {
        std::string directory;
        EXPECT_TRUE(ZTAppUtils::getDataDir(c.id, &directory)) << c.id;
        EXPECT_EQ(directory, c.directory) << c.id;
    }
    EXPECT_EQ(log.take(), Calls{});
}

TEST_F(ZTAppUtilsTest, AnIdThatCouldLeaveItsDirectoryGivesNoDirectory)
{
    engine::FileUtils::shared().setWritablePath("/data/files/");
    // "..01" and ".01" fall because of their volume, which would be ".." and "." once two
    // characters are dropped. The literal with the zero byte is split so that its digits do not
    // join the octal escape, and the length 6 is given because plain C text would end after "KEL".
    const std::string ids[] = {"", ".", "..", "a/b", "KEL/01", "/abc", "ab/", "a\\b", std::string("KEL\0" "01", 6),
                               "..01", ".01", "../../x"};
    for (const std::string& id : ids) {
        std::string directory = "untouched";
        engine::Result found = ZTAppUtils::getDataDir(id, &directory);
        EXPECT_FALSE(found) << id;
        EXPECT_EQ(directory, "untouched") << id;
        // c_str() stops at the zero byte, so that id is expected in the message as "KEL".
        const std::string line = "getDataDir: puzzle id \"" + std::string(id.c_str()) + "\" cannot name a directory";
        EXPECT_EQ(found.message().c_str(), line) << id;
        EXPECT_EQ(log.take(), Calls{"E/kelvo: " + line});
    }
}

TEST_F(ZTAppUtilsTest, FamilyNameOnceToldIsKeptWithoutAskingAgain)
{
    EXPECT_STREQ(ZTAppUtils::getFamilyName()->c_str(), "kelvo");
    // An earlier test may already have fetched the name, so whether the call above reached the
    // host is left open and its record is discarded.
    TestHost::takeCalls();
    TestHost::setAnswer("GenAppUtils.getFamilyName", "other");
    EXPECT_STREQ(ZTAppUtils::getFamilyName()->c_str(), "kelvo");
    EXPECT_STREQ(ZTAppUtils::getLogTag(), "kelvo");
    EXPECT_EQ(TestHost::takeCalls(), Calls{});
}

// The smaller side becomes the width, so "1920 1080" and "1080 1920" give the same size; a zero
// side is kept.
TEST_F(ZTAppUtilsTest, DeviceSizeIsAlwaysPortrait)
{
    struct Case {
        const char* host;
        engine::SizeF size;
    } cases[] = {
        {"1920 1080", {1080, 1920}},
        {"1080 1920", {1080, 1920}},
        {"768 768", {768, 768}},
        {"0 2048", {0, 2048}},
    };
    for (auto& c : cases) {
        TestHost::setAnswer("GenAppUtils.getDeviceSize", c.host);
        EXPECT_EQ(ZTAppUtils::getDeviceSize(), c.size) << c.host;
    }
}

TEST_F(ZTAppUtilsTest, AnEmptyToastAsksNothingOfTheHost)
{
    ZTAppUtils::toastMessage("");
    EXPECT_EQ(TestHost::takeCalls(), Calls{});
    ZTAppUtils::toastMessage(" ");
    EXPECT_EQ(TestHost::takeCalls(), Calls{"GenAppUtils.toastMessage(\" \")"});
}

TEST_F(ZTAppUtilsTest, FreeMemoryIsSomeOfTheTotal)
{
    const int64_t total = ZTAppUtils::getTotalSystemMemory();
    const int64_t free = ZTAppUtils::getFreeSystemMemory();
    // The cast makes the shift 64 bits wide; the bound is 16 MiB, or 16777216 bytes.
    EXPECT_GT(total, int64_t(16) << 20);
    EXPECT_GT(free, 0);
    EXPECT_LE(free, total);
}

}  // namespace
