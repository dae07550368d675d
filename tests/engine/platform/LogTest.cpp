// The platform log's desktop form.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace {

using engine::LogPriority;

TEST(LogTest, WritesPriorityLetterTagAndMessageToStderr)
{
    struct Case {
        LogPriority priority;
        const char* line;
    } cases[] = {
        {LogPriority::Verbose, "V/Kelvo: file 3 of x\n"}, {LogPriority::Debug, "D/Kelvo: file 3 of x\n"},
        {LogPriority::Info, "I/Kelvo: file 3 of x\n"},    {LogPriority::Warn, "W/Kelvo: file 3 of x\n"},
        {LogPriority::Error, "E/Kelvo: file 3 of x\n"},
    };
    for (auto& c : cases) {
        // Each row gets a capture of its own, started before the call, so the comparison sees just
        // that row's line, newline included.
        testing::internal::CaptureStderr();
        engine::logMessage(c.priority, "Kelvo", "file %d of %s", 3, "x");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST(LogTest, SinkSeesEveryLine)
{
    std::string seen;
    // The sink writes to a local of this test through a reference, so it has to be taken out again
    // before the test returns.
    engine::setLogSink([&](LogPriority priority, const std::string& tag, const std::string& message) {
        seen = std::string(1, engine::logPriorityLetter(priority)) + "/" + tag + ": " + message;
    });
    // Captured and thrown away, to keep the line out of the test program's own output.
    testing::internal::CaptureStderr();
    engine::logMessage(LogPriority::Warn, "T", "%s", "m");
    testing::internal::GetCapturedStderr();
    engine::setLogSink(nullptr);
    EXPECT_EQ(seen, "W/T: m");
}

}  // namespace
