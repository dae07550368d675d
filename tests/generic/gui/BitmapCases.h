// The host-rendered textures on the test host: a GL view for the textures, the JVM with the bitmap
// callback bound, and every texture function as a table of its call, what the host records and
// the bitmap's size. Shared by the processes on the whole host and on the host lacking the methods.
#pragma once

#include <functional>
#include <string>

#include "BitmapCallback.h"
#include "LogRecorder.h"
#include "TestHost.h"
#include "engine/render/PixelTest.h"
#include "generic/gui/ZTGenGuiUtils.h"

// Starts a test host and supplies the texture calls to run against it. The fixture starts the host
// variant named by its template argument and binds the callback once per suite, then resets the
// host before each test. A test walks the table from textureCases(), runs each row's make, and can
// compare the host's record and the bitmap's size with that row. Because the variant is only a
// template argument, one table serves every kind of host.
template <TestHost::Variant variant>
class BitmapFixture : public PixelTest {
protected:
    static void SetUpTestSuite()
    {
        // The host has to run before the callback is bound. A failed ASSERT returns from this
        // function at once, so no binding is tried without a host.
        ASSERT_TRUE(TestHost::start(variant));
        ASSERT_TRUE(bindBitmapCallback());
    }
    void SetUp() override
    {
        PixelTest::SetUp();
        TestHost::reset();
    }

    LogRecorder log;
};

struct TextureCase {
    const char* method;                          // the host method, "GenNativeBitmap.<name>"
    // Building the table calls nothing; each invocation runs the texture function anew, so the
    // host can be prepared first.
    std::function<engine::Texture2D*()> make;    // the texture function's call
    const char* record;                          // the call as the host received it
    int width, height;                           // of the bitmap the test host renders
};

inline std::vector<TextureCase> textureCases()
{
    using engine::RgbaF;
    // Both colours are static, so the closures below refer to them directly and can run after this
    // function has returned. The host receives alpha first: the stroke {0, 0, 1, 0.5} is recorded
    // as 0.5, 0.0, 0.0, 1.0.
    static const RgbaF fill{1, 0.5f, 0.25f, 1};
    static const RgbaF stroke{0, 0, 1, 0.5f};
    auto text = [](const char* s) { return engine::String::create(s); };
    // Fractional bitmap sizes are cut to whole pixels, so 50.7 by 20.2 is recorded as 50, 20,
    // while radii and stroke widths keep their fractions. The tinted image and the drawable pass
    // no size; their 16 by 16 and 48 by 48 come from the test host.
    return {
        {"GenNativeBitmap.createBitmapForText",
         [=] { return ZTGenGuiUtils::textureTextInRect(text("Hi"), text("fonts/Arial.ttf"), 20, engine::TextHAlignment::Right, 40, 24, fill, stroke); },
         "GenNativeBitmap.createBitmapForText(\"Hi\", \"fonts/Arial.ttf\", 20, 1, 40, 24, 1.0, 1.0, 0.5, 0.25, 0.5, 0.0, 0.0, 1.0)",
         40, 24},
        {"GenNativeBitmap.createBitmapCharCenteredInRectFillStroke",
         [=] { return ZTGenGuiUtils::textureTextCenteredInRect(text("A"), text("fonts/Arial.ttf"), 30, 32, fill, stroke, 18); },
         "GenNativeBitmap.createBitmapCharCenteredInRectFillStroke(\"A\", \"fonts/Arial.ttf\", 30, 32, 1.0, 1.0, 0.5, 0.25, 0.5, 0.0, 0.0, 1.0, 18)",
         30, 32},
        {"GenNativeBitmap.createRoundedRectBitmapFillStroke",
         [=] { return ZTGenGuiUtils::textureRoundedRect(50.7f, 20.2f, 4, 6, fill, stroke, 2); },
         "GenNativeBitmap.createRoundedRectBitmapFillStroke(4.0, 6.0, 50, 20, 1.0, 1.0, 0.5, 0.25, 0.5, 0.0, 0.0, 1.0, 2.0)",
         50, 20},
        {"GenNativeBitmap.createRoundedRectBitmapFillStrokeAlt",
         [=] { return ZTGenGuiUtils::textureRoundedRectAlt(50.7f, 20.2f, 4, 6, fill, stroke, 2); },
         "GenNativeBitmap.createRoundedRectBitmapFillStrokeAlt(4.0, 6.0, 50, 20, 1.0, 1.0, 0.5, 0.25, 0.5, 0.0, 0.0, 1.0, 2.0)",
         50, 20},
        {"GenNativeBitmap.createBitmapFromTintedAssetsImage",
         [=] { return ZTGenGuiUtils::textureFromTintedAssetsImage(text("tile"), 0x7F102030); },
         "GenNativeBitmap.createBitmapFromTintedAssetsImage(\"tile\", 2131763248)", 16, 16},
        {"GenNativeBitmap.createCircleBitmapFillStroke",
         [=] { return ZTGenGuiUtils::textureCircleInRect(64.9f, 64.9f, 28.8f, fill, stroke, 2.5f); },
         "GenNativeBitmap.createCircleBitmapFillStroke(28.8, 64, 64, 1.0, 1.0, 0.5, 0.25, 0.5, 0.0, 0.0, 1.0, 2.5)",
         64, 64},
        {"GenNativeBitmap.createCircleBitmapGradient",
         [=] { return ZTGenGuiUtils::textureCircleGradientInRect(32, 30.5f, 12, fill, stroke, 0.25f); },
         "GenNativeBitmap.createCircleBitmapGradient(12.0, 32, 30, 1.0, 1.0, 0.5, 0.25, 0.5, 0.0, 0.0, 1.0, 0.25)",
         32, 30},
        {"GenNativeBitmap.createXBitmapStroke",
         [=] { return ZTGenGuiUtils::textureXInRect(20.9f, 10, 0.1f, fill, 3); },
         "GenNativeBitmap.createXBitmapStroke(0.1, 20, 10, 1.0, 1.0, 0.5, 0.25, 3.0)", 20, 10},
        {"GenNativeBitmap.createStarBitmapFillStroke",
         [=] { return ZTGenGuiUtils::textureStarInRect(16.5f, 15.99f, fill); },
         "GenNativeBitmap.createStarBitmapFillStroke(16, 15, 1.0, 1.0, 0.5, 0.25)", 16, 15},
        {"GenNativeBitmap.createLineBitmapStrokeAlt",
         [=] { return ZTGenGuiUtils::textureLineInRectAlt({40.8f, 8.2f}, {2, 4}, {38, 4}, 1.5f, fill); },
         "GenNativeBitmap.createLineBitmapStrokeAlt(40, 8, 2.0, 4.0, 38.0, 4.0, 1.5, 1.0, 1.0, 0.5, 0.25)", 40, 8},
        {"GenNativeBitmap.createDrawableBitmap",
         [=] { return ZTGenGuiUtils::textureFromDrawable("button_bg", true); },
         "GenNativeBitmap.createDrawableBitmap(\"button_bg\", true)", 48, 48},
    };
}
