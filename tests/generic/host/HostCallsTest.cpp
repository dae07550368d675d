// Host calls on the whole test host: what the host receives, what the core makes of the answers,
// text in both directions, throwing host methods, the window's correction of the orientation,
// the JNI hygiene of every call, and a host double answering in the VM's place.
#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <thread>

#include "HostCallCases.h"
#include "TestHostFixture.h"
#include "generic/host/HostDouble.h"
#include "generic/host/HostMethod.h"

namespace {

using HostCallsTest = TestHostFixture<TestHost::Variant::Full>;
using Calls = std::vector<std::string>;

// Walks the shared table once with the host's answers set. Each case checks three things: the
// result, exactly one recorded call with its arguments, and an empty log.
TEST_F(HostCallsTest, EveryCallReachesItsHostMethodWithItsArgumentsAndGivesTheAnswer)
{
    for (const HostCallCase& c : hostCallCases()) {
        SCOPED_TRACE(c.record);
        TestHost::takeCalls();
        // Methods that return nothing have no answer in the table, so there is nothing to set for
        // them.
        if (c.answer)
            TestHost::setAnswer(c.key(), c.answer);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(TestHost::takeCalls(), Calls{c.record});
        EXPECT_EQ(log.take(), Calls{});
    }
}

// The answer is set as well as the failure, so a result equal to the fallback shows that the
// exception won over a usable answer.
TEST_F(HostCallsTest, AThrowingHostMethodIsLoggedAndGivesTheFallback)
{
    for (const HostCallCase& c : hostCallCases()) {
        SCOPED_TRACE(c.record);
        if (c.answer)
            TestHost::setAnswer(c.key(), c.answer);
        TestHost::setFailure(c.key(), "host broke");
        EXPECT_EQ(c.call(), c.fallback);
        EXPECT_EQ(log.take(), Calls{std::string("E/kelvo: ") + c.classPath + "/" + c.method +
                                    "() threw java.lang.IllegalStateException: host broke"});
    }
    // The exceptions were cleared: the VM takes further calls.
    TestHost::reset();
    TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", "true");
    EXPECT_TRUE(getIsDarkmode());
}

// Covers calls that get an object back, where null is possible. localizedString then gives the key
// itself, getLocalizedString gives no string, and the size is zero.
TEST_F(HostCallsTest, ANullAnswerGivesTheFallback)
{
    struct Case {
        const char* key;
        std::function<std::string()> call;
        const char* fallback;
    } cases[] = {
        {"GenPuzzleActivity.getNativeLocalizedString", [] { return show(localizedString("AllCongratulationsButtonPrev")); },
         "AllCongratulationsButtonPrev"},
        {"GenAppUtils.getLocalizedString", [] { return show(ZTAppUtils::getLocalizedString("Redo")); }, "none"},
        {"GenAppUtils.getDeviceSize", [] { return show(ZTAppUtils::getDeviceSize()); }, "0x0"},
    };
    for (auto& c : cases) {
        TestHost::setNullAnswer(c.key);
        EXPECT_EQ(c.call(), c.fallback) << c.key;
    }
    // A null answer is not treated as an error: unlike an exception, it leaves nothing in the log.
    EXPECT_EQ(log.take(), Calls{});
}

// Each byte that belongs to no valid sequence becomes one U+FFFD of its own: the cut-off
// "\xE2\x82" gives two, the encoded surrogate "\xED\xA0\x80" three, and a value above U+10FFFF
// four. A character beyond the 16-bit range arrives as a surrogate pair, and a zero byte does not
// end the text.
TEST_F(HostCallsTest, TextCrossesToTheHostAsUnicodeWithInvalidBytesReplaced)
{
    struct Case {
        std::string text;
        const char* received;  // in the host's ASCII form
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"caf\xC3\xA9", "caf\\u00e9"},
        {"\xE2\x82\xAC", "\\u20ac"},
        {"\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
        {std::string("a\0b", 3), "a\\u0000b"},
        {"a\xFFz", "a\\ufffdz"},
        {"\x80", "\\ufffd"},
        {"\xE2\x82", "\\ufffd\\ufffd"},
        {"\xC0\x80", "\\ufffd\\ufffd"},
        {"\xED\xA0\x80", "\\ufffd\\ufffd\\ufffd"},
        {"\xF4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
        {"\xC3", "\\ufffd"},
    };
    for (auto& c : cases) {
        // Any call with a text argument would do here; the colour it returns is not looked at.
        getColorFromResource(c.text);
        EXPECT_EQ(TestHost::takeCalls(), Calls{std::string("GenPuzzleActivity.getNativeColorResource(\"") + c.received + "\")"})
            << c.received;
    }
}

// The way back: a proper surrogate pair joins into one four-byte character, while a half on its
// own, or two halves in the wrong order, become U+FFFD each, which is EF BF BD in UTF-8. The zero
// character needs the explicit length, as a plain literal would end before it.
TEST_F(HostCallsTest, TextFromTheHostArrivesAsUtf8WithUnpairedSurrogatesReplaced)
{
    struct Case {
        const char* answer;  // in the host's ASCII form
        std::string text;
    } cases[] = {
        {"Next", "Next"},
        {"", ""},
        {"caf\\u00e9", "caf\xC3\xA9"},
        {"\\u20ac", "\xE2\x82\xAC"},
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},
        {"\\u0000", std::string("\0", 1)},
        {"\\ud800x", "\xEF\xBF\xBDx"},
        {"x\\ude00", "x\xEF\xBF\xBD"},
        {"\\ude00\\ud83d", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\\ud83d", "\xEF\xBF\xBD"},
    };
    for (auto& c : cases) {
        TestHost::setAnswer("GenPuzzleActivity.getNativeLocalizedString", c.answer);
        EXPECT_EQ(localizedString("key")->text(), c.text) << c.answer;
    }
}

// Even values stand for an upright window and odd ones for a wide one. When the host's value does
// not fit the window it goes up by one, modulo 4: 2 in a wide window gives 3, and 3 in an upright
// one wraps to 0. Values outside 0 to 3 pass unchanged, and a square window contradicts nothing.
TEST_F(HostCallsTest, OrientationContradictingTheWindowTurnsAQuarterFurther)
{
    const engine::SizeF landscape{480, 320}, portrait{320, 480}, square{400, 400};
    struct Case {
        engine::SizeF window;
        const char* host;
        int orientation;
    } cases[] = {
        {landscape, "0", 1}, {landscape, "1", 1}, {landscape, "2", 3}, {landscape, "3", 3},
        {landscape, "-1", -1}, {landscape, "4", 4},
        {portrait, "0", 0},  {portrait, "1", 2},  {portrait, "2", 2},  {portrait, "3", 0},
        {portrait, "-1", -1}, {portrait, "5", 5},
        {square, "0", 0},    {square, "1", 1},    {square, "2", 2},    {square, "3", 3},
    };
    for (auto& c : cases) {
        // The window has to be set before the call, since the correction is worked out from its
        // current size.
        engine::setWindowSize(c.window);
        TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", c.host);
        EXPECT_EQ(getDeviceOrientation(), c.orientation) << c.window.width << "x" << c.window.height << " " << c.host;
    }
}

// A lookup needs class, name and descriptor to match, so getNativeIsDarkmode with an int result
// counts as missing even though the host has a method of that name. The caller then gets its own
// fallback, here -7.
TEST_F(HostCallsTest, AMethodTheHostLacksIsLoggedUnderTheFamilyName)
{
    struct Case {
        const char* classPath;
        const char* name;
        const char* descriptor;
    } cases[] = {
        {"com/zentoria/generic/GenPuzzleActivity", "onNativeSomethingElse", "()V"},
        {"com/zentoria/generic/GenPuzzleActivity", "getNativeIsDarkmode", "()I"},
        {"com/zentoria/generic/NoSuchActivity", "getNativeIsDarkmode", "()I"},
    };
    // Asked twice: a method not found is looked for again, and logged again, at every call.
    for (int call = 0; call < 2; ++call) {
        for (auto& c : cases) {
            EXPECT_EQ(HostMethod(c.classPath, c.name, c.descriptor).callInt(-7), -7) << c.descriptor;
            EXPECT_EQ(log.take(), Calls{std::string("E/kelvo: ") + c.classPath + "/" + c.name + "() not found"});
        }
    }
}

TEST_F(HostCallsTest, AThreadTheVMHasNotSeenIsAttachedForTheCall)
{
    TestHost::setAnswer("GenAppUtils.isDeviceTablet", "true");
    bool tablet = false;
    std::thread caller([&] { tablet = ZTAppUtils::isDeviceTablet(); });
    // Joining first makes the thread's write to tablet visible here, and the call is on record by
    // then.
    caller.join();
    EXPECT_TRUE(tablet);
    EXPECT_EQ(TestHost::takeCalls(), Calls{"GenAppUtils.isDeviceTablet()"});
}

// The VM warns once this thread holds more local references than its frame's capacity of 32.
TEST_F(HostCallsTest, NoCallLeavesALocalReferenceOrAPendingException)
{
    testing::internal::CaptureStdout();
    // 40 rounds exceed the capacity of 32, so even a single reference left behind per round would
    // bring out the warning.
    for (int round = 0; round < 40; ++round) {
        for (const HostCallCase& c : hostCallCases())
            c.call();
        // Adds the path on which the host throws to each round; the reset below clears the failure
        // so that the next round starts with working methods.
        TestHost::setFailure("GenAppUtils.getDeviceSize", "host broke");
        ZTAppUtils::getDeviceSize();
        TestHost::reset();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Drops the lines that the forced failures have logged.
    log.take();
}

// Takes every method but the one that answers an object, answers what it was given for the
// method (none when nothing was), and records the calls as the test host does.
class RecordingDouble : public HostDouble {
public:
    bool takes(std::string_view, std::string_view name) const override { return name != "getDeviceSize"; }
    std::optional<std::string> answer(std::string_view classPath, std::string_view name,
                                      const std::vector<std::string>& arguments) override
    {
        // Keeps what follows the last slash, so "com/zentoria/generic/GenAppUtils" gives
        // "GenAppUtils". Without a slash, rfind returns npos, adding 1 wraps it to 0, and the
        // whole path is kept.
        std::string call = std::string(classPath.substr(classPath.rfind('/') + 1)) + "." + std::string(name) + "(";
        for (size_t i = 0; i < arguments.size(); ++i)
            call += (i > 0 ? ", " : "") + arguments[i];
        calls.push_back(call + ")");
        // The map's transparent comparison lets the string_view be looked up without building a
        // string.
        const auto found = answers.find(name);
        return found == answers.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    std::map<std::string, std::string, std::less<>> answers;
    std::vector<std::string> calls;
};

// Runs the table with the double in place: the methods it takes must never reach the test host,
// and the one it declines must go there as usual. Every method taken is called twice, once with an
// answer and once without.
TEST_F(HostCallsTest, ADoubleAnswersTheMethodsItTakesInTheVmsPlace)
{
    RecordingDouble host;
    // Handed over as a plain pointer to a local object, so it has to be taken out again before the
    // test ends.
    HostMethod::setDouble(&host);
    for (const HostCallCase& c : hostCallCases()) {
        SCOPED_TRACE(c.record);
        // getDeviceSize answers an object, so it goes to the VM: the test host records it and the
        // double sees nothing.
        if (!host.takes(c.classPath, c.method)) {
            c.call();
            EXPECT_EQ(TestHost::takeCalls(), Calls{c.record});
            EXPECT_EQ(host.calls, Calls{});
            continue;
        }
        // As the caller reads it: the answer the VM would have made of the host's.
        host.answers[c.method] = c.result;
        // A double's answer skips the VM's conversion, so the table's result is given and not its
        // answer; the two differ for the text with escaped characters.
        EXPECT_EQ(c.call(), c.result);
        host.answers.erase(c.method);
        // With the entry erased the double answers nothing, and the caller must fall back as it
        // does for a missing method.
        EXPECT_EQ(c.call(), c.fallback);
        // The arguments arrive as the test host records them, but for its quotes.
        std::string unquoted = c.record;
        unquoted.erase(std::remove(unquoted.begin(), unquoted.end(), '"'), unquoted.end());
        EXPECT_EQ(host.calls, (Calls{unquoted, unquoted}));
        EXPECT_EQ(TestHost::takeCalls(), Calls{});
        host.calls.clear();
    }
    HostMethod::setDouble(nullptr);
    EXPECT_EQ(log.take(), Calls{});
    TestHost::setAnswer("GenAppUtils.isDeviceTablet", "true");
    // With the double gone, the same call is answered by the VM again.
    EXPECT_TRUE(ZTAppUtils::isDeviceTablet());
}

}  // namespace
