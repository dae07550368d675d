// Result: success and failure, their status and message, and a failure that cannot pass for success.
#include <gtest/gtest.h>

#include "engine/base/Result.h"

namespace {

using engine::Result;

TEST(ResultTest, SuccessIsTrueAndSaysNothing)
{
    for (const Result& result : {Result(), Result::success()}) {
        EXPECT_TRUE(result);
        EXPECT_EQ(result.status(), Result::Status::ok);
        EXPECT_EQ(result.message(), "");
    }
}

TEST(ResultTest, FailureKeepsItsStatusAndMessage)
{
    const Result missing = Result::failure(Result::Status::missing, "x::fromXML: y empty");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.status(), Result::Status::missing);
    EXPECT_EQ(missing.message(), "x::fromXML: y empty");
    // Neither an empty message nor the status of success makes a failure succeed.
    EXPECT_FALSE(Result::failure(Result::Status::invalid, ""));
    const Result claimed = Result::failure(Result::Status::ok, "why");
    EXPECT_FALSE(claimed);
    EXPECT_EQ(claimed.status(), Result::Status::invalid);
}

}  // namespace
