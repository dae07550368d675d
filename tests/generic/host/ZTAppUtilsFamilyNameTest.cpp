// The family name in a process whose host has not told one yet: the host is asked on every call
// until it answers a name fit for a directory, and nothing is put in a directory before that.
#include "TestHostFixture.h"
#include "engine/platform/FileUtils.h"
#include "generic/host/ZTAppUtils.h"

namespace {

using ZTAppUtilsFamilyNameTest = TestHostFixture<TestHost::Variant::Full>;
using Calls = std::vector<std::string>;

const char* const familyName = "GenAppUtils.getFamilyName";

// One test, in order: the process-wide name can be told only once.
TEST_F(ZTAppUtilsFamilyNameTest, AskedOnEveryCallUntilUsableThenKept)
{
    engine::FileUtils::shared().setWritablePath("/data/files/");
    struct Case {
        const char* answer;  // none: the host answers null
        const char* line;    // the name as logged on each asking; none: nothing is logged
    } cases[] = {
        {nullptr, nullptr},
        {"", "\"\""},
        {".", "\".\""},
        {"..", "\"..\""},
        {"a/b", "\"a/b\""},
        {"a\\b", "\"a\\b\""},
        {"kel\\u0000vo", "\"kel\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "null");
        c.answer ? TestHost::setAnswer(familyName, c.answer) : TestHost::setNullAnswer(familyName);
        EXPECT_EQ(ZTAppUtils::getFamilyName(), nullptr);
        EXPECT_STREQ(ZTAppUtils::getLogTag(), "ZTAppUtils");
        std::string directory;
        EXPECT_FALSE(ZTAppUtils::getDataDir("KEL001", &directory));
        EXPECT_EQ(directory, "");
        EXPECT_EQ(TestHost::takeCalls(), Calls(3, "GenAppUtils.getFamilyName()"));
        Calls lines;
        if (c.line)
            lines.assign(3, std::string("E/ZTAppUtils: com/zentoria/generic/GenAppUtils/getFamilyName() answered ") +
                                c.line + ", which cannot name a directory");
        lines.push_back("E/ZTAppUtils: getDataDir: no family name, no data directory for puzzle \"KEL001\"");
        EXPECT_EQ(log.take(), lines);
    }

    TestHost::setFailure(familyName, "not yet");
    EXPECT_EQ(ZTAppUtils::getFamilyName(), nullptr);
    EXPECT_EQ(log.take(), Calls{"E/ZTAppUtils: com/zentoria/generic/GenAppUtils/getFamilyName() threw "
                                "java.lang.IllegalStateException: not yet"});

    TestHost::reset();
    TestHost::setAnswer(familyName, "kelvo");
    EXPECT_STREQ(ZTAppUtils::getLogTag(), "kelvo");
    std::string directory;
    EXPECT_TRUE(ZTAppUtils::getDataDir("KEL001", &directory));
    EXPECT_EQ(directory, "/data/files/kelvo/puzzles/KEL0/KEL001");
    TestHost::setAnswer(familyName, "other");
    EXPECT_STREQ(ZTAppUtils::getFamilyName()->c_str(), "kelvo");
    EXPECT_EQ(TestHost::takeCalls(), Calls{"GenAppUtils.getFamilyName()"});
    EXPECT_EQ(log.take(), Calls{});
}

}  // namespace
