// The user-defaults store survives a reload from its file.
#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"

namespace {

using engine::FileUtils;
using engine::UserDefaults;

TEST(UserDefaultsTest, ValuesSurviveFlushAndReload)
{
    TempDirectory directory;
    // The path has to be set before the reset, because after a reset the values are read from the
    // file in the writable directory. This one is fresh, so the store starts empty.
    FileUtils::shared().setWritablePath(directory.path());
    UserDefaults& defaults = UserDefaults::shared();
    defaults.reset();
    EXPECT_TRUE(defaults.getBoolForKey("Settings-ShowTime", true));
    defaults.setBoolForKey("Settings-ShowTime", false);
    defaults.setIntegerForKey("count", -12);
    defaults.setFloatForKey("zoom", 1.25f);
    // These characters have a meaning in XML, so they come back intact only if the file escapes
    // them.
    defaults.setStringForKey("name", "a <b> & \"c\"");
    ASSERT_TRUE(defaults.flush());

    // Drops the values held in memory, so what follows can come only from the flushed file.
    defaults.reset();
    // The default is the opposite of the stored value; a lost entry would read as true.
    EXPECT_FALSE(defaults.getBoolForKey("Settings-ShowTime", true));
    EXPECT_EQ(defaults.getIntegerForKey("count"), -12);
    EXPECT_FLOAT_EQ(defaults.getFloatForKey("zoom"), 1.25f);
    EXPECT_EQ(defaults.getStringForKey("name"), "a <b> & \"c\"");
    EXPECT_EQ(defaults.getIntegerForKey("missing", 7), 7);
}

TEST(UserDefaultsTest, UnflushedChangesAreNotPersisted)
{
    TempDirectory directory;
    FileUtils::shared().setWritablePath(directory.path());
    UserDefaults& defaults = UserDefaults::shared();
    defaults.reset();
    defaults.setBoolForKey("flag", true);
    // No flush came before, so the change is lost with the memory.
    defaults.reset();
    EXPECT_FALSE(defaults.getBoolForKey("flag", false));
}

TEST(UserDefaultsTest, CorruptFileReadsAsEmpty)
{
    TempDirectory directory;
    FileUtils::shared().setWritablePath(directory.path());
    // XML cut off in the middle of a tag. The write itself succeeds, so only the reading can fail.
    ASSERT_TRUE(FileUtils::shared().writeFileAtomically(UserDefaults::shared().filePath(), "<defaults><entry key="));
    UserDefaults::shared().reset();
    EXPECT_TRUE(UserDefaults::shared().getBoolForKey("flag", true));
}

}  // namespace

namespace {

// Floats are stored and read with a point whatever the C locale says.
TEST(UserDefaultsTest, FloatsIgnoreADecimalCommaLocale)
{
    // Systems spell the same locale differently, and one that is installed is enough.
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    // Copied into a string, because later setlocale calls may overwrite the text the pointer
    // refers to.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    for (const char* name : commaLocales)
        if ((switched = std::setlocale(LC_NUMERIC, name) != nullptr))
            break;
    if (!switched)
        GTEST_SKIP() << "no decimal-comma locale installed";
    TempDirectory directory;
    engine::FileUtils::shared().setWritablePath(directory.path());
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    defaults.reset();
    defaults.setFloatForKey("zoom", 2.5f);
    ASSERT_TRUE(defaults.flush());
    defaults.reset();
    float read = defaults.getFloatForKey("zoom");
    std::string text;
    // A file that is not there reads as the empty text.
    static_cast<void>(engine::FileUtils::shared().getStringFromFile(defaults.filePath(), &text));
    // The locale belongs to the whole process, so it is put back before the results are checked.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_FLOAT_EQ(read, 2.5f);
    // The round trip alone would also pass if both sides used a comma, so the text in the file is
    // checked too.
    EXPECT_NE(text.find("\"2.5\""), std::string::npos) << text;
}

}  // namespace
