// A GoogleTest fixture on the test host: starts the JVM of the variant once for the process; every
// test begins with a host that forgot its answers and calls, a square window, and an empty log.
#pragma once

#include <gtest/gtest.h>

#include "AutoreleaseFixture.h"
#include "LogRecorder.h"
#include "TestHost.h"
#include "engine/platform/Window.h"

template <TestHost::Variant variant>
class TestHostFixture : public AutoreleaseFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestHost::start(variant)); }
    void SetUp() override
    {
        TestHost::reset();
        engine::setWindowSize({});
    }

    LogRecorder log;
};
