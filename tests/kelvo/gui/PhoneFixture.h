// The fixture of the bridges view tests: the whole test host playing a phone of 320 x 480 points,
// so that the zoom factor (fixed by its first use in the process) is 1, and a GL view of that
// size whose frames can be read back; the host's bitmaps reach the core as from the library.
#pragma once

#include <gtest/gtest.h>

#include "BitmapCallback.h"
#include "LogRecorder.h"
#include "TestHost.h"
#include "engine/platform/Window.h"
#include "engine/render/PixelTest.h"
#include "generic/gui/ZTGenGuiUtils.h"

class PhoneFixture : public PixelTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;

    PhoneFixture() : PixelTest(kWidth, kHeight) {}
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(TestHost::start(TestHost::Variant::Full));
        ASSERT_TRUE(bindBitmapCallback());
        engine::setWindowSize(engine::SizeF{kWidth, kHeight});
        ASSERT_EQ(ZTGenGuiUtils::getZoomFactor(), 1);
    }
    void SetUp() override
    {
        TestHost::reset();
        engine::setWindowSize(engine::SizeF{kWidth, kHeight});
        PixelTest::SetUp();
    }

    LogRecorder log;
};
