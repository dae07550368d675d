// The user-defaults store survives a reload from its file.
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
    FileUtils::shared().setWritablePath(directory.path());
    UserDefaults& defaults = UserDefaults::shared();
    defaults.reset();
    EXPECT_TRUE(defaults.getBoolForKey("Settings-ShowTime", true));
    defaults.setBoolForKey("Settings-ShowTime", false);
    defaults.setIntegerForKey("count", -12);
    defaults.setFloatForKey("zoom", 1.25f);
    defaults.setStringForKey("name", "a <b> & \"c\"");
    ASSERT_TRUE(defaults.flush());

    defaults.reset();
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
    defaults.reset();
    EXPECT_FALSE(defaults.getBoolForKey("flag", false));
}

TEST(UserDefaultsTest, CorruptFileReadsAsEmpty)
{
    TempDirectory directory;
    FileUtils::shared().setWritablePath(directory.path());
    ASSERT_TRUE(FileUtils::shared().writeFileAtomically(UserDefaults::shared().filePath(), "<defaults><entry key="));
    UserDefaults::shared().reset();
    EXPECT_TRUE(UserDefaults::shared().getBoolForKey("flag", true));
}

}  // namespace
