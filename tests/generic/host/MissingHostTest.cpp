// A host that lacks every method the core calls (and the bridges activity class): each call is
// logged as not found and gives its fallback; without a family name the lines carry the fixed
// tag and no data directory is made.
#include "HostCallCases.h"
#include "TestHostFixture.h"

namespace {

using MissingHostTest = TestHostFixture<TestHost::Variant::Bare>;
using Calls = std::vector<std::string>;

const char* const familyNameNotFound = "E/ZTAppUtils: com/zentoria/generic/GenAppUtils/getFamilyName() not found";

TEST_F(MissingHostTest, EveryCallLogsNotFoundAndGivesItsFallback)
{
    for (const HostCallCase& c : hostCallCases()) {
        EXPECT_EQ(c.call(), c.fallback) << c.record;
        // The line's tag asks the host for the family name first.
        EXPECT_EQ(log.take(), (Calls{familyNameNotFound,
                                     std::string("E/ZTAppUtils: ") + c.classPath + "/" + c.method + "() not found"}));
    }
}

TEST_F(MissingHostTest, NoOrientationInAnyWindow)
{
    for (engine::SizeF window : {engine::SizeF{480, 320}, engine::SizeF{320, 480}, engine::SizeF{400, 400}}) {
        engine::setWindowSize(window);
        EXPECT_EQ(getDeviceOrientation(), -1) << window.width << "x" << window.height;
    }
}

TEST_F(MissingHostTest, NoFamilyNameAndNoDataDirectoryAndTheHostIsAskedEachTime)
{
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ZTAppUtils::getFamilyName(), nullptr);
        EXPECT_STREQ(ZTAppUtils::getLogTag(), "ZTAppUtils");
        std::string directory;
        EXPECT_FALSE(ZTAppUtils::getDataDir("KEL001", &directory));
        EXPECT_EQ(directory, "");
        EXPECT_EQ(log.take(), (Calls{familyNameNotFound, familyNameNotFound, familyNameNotFound,
                                     "E/ZTAppUtils: getDataDir: no family name, no data directory for puzzle \"KEL001\""}));
    }
}

TEST_F(MissingHostTest, AnEmptyToastLooksNothingUp)
{
    ZTAppUtils::toastMessage("");
    EXPECT_EQ(log.take(), Calls{});
}

}  // namespace
