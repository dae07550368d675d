// Frames of the bridges board read back in light and dark mode: the board inside its frame line,
// discs over the bridge ends, rings, numbers, single and double bridges, and the error colour of a
// filled island whose bridges are wrong. Points come from the board's own cell mapping.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "BoardSceneFixture.h"

namespace {

using engine::PointF;
using engine::Rgb8;

class ZTKelGuiBoardPixelTest : public BoardSceneFixture {
protected:
    // The pixel nearest in colour to the expected one within a few pixels of the layer point:
    // lines and rings are one or two pixels wide, and where exactly they fall depends on rounding.
    testing::AssertionResult colorAround(PointF layerPoint, Rgb8 expected, int reach, int tolerance)
    {
        PointF w = windowPoint(layerPoint);
        int bestX = 0, bestY = 0, best = std::numeric_limits<int>::max();
        for (int y = static_cast<int>(w.y) - reach; y <= static_cast<int>(w.y) + reach; ++y)
            for (int x = static_cast<int>(w.x) - reach; x <= static_cast<int>(w.x) + reach; ++x) {
                Pixel p = pixelAt(x, y);
                int d = std::max({std::abs(p.r - expected.r), std::abs(p.g - expected.g), std::abs(p.b - expected.b)});
                if (d < best) {
                    best = d;
                    bestX = x;
                    bestY = y;
                }
            }
        return colorNear(bestX, bestY, expected, tolerance);
    }
    testing::AssertionResult colorAt(PointF layerPoint, Rgb8 expected)
    {
        PointF w = windowPoint(layerPoint);
        return colorNear(static_cast<int>(w.x), static_cast<int>(w.y), expected, 6);
    }
};

TEST_F(ZTKelGuiBoardPixelTest, BoardInLightAndDarkMode)
{
    struct Mode {
        const char* name;
        bool dark;
        Rgb8 background;
    } modes[] = {{"light", false, {255, 255, 255}}, {"dark", true, {0, 0, 0}}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        TestHost::setAnswer("GenPuzzleActivity.getNativeIsDarkmode", mode.dark ? "true" : "false");
        showErrors(true);
        // A single bridge 0-1, the double bar 3-4, and a double 1-2 that fills island 2 wrongly.
        ASSERT_TRUE(open(ringPuzzle(), "0 1 1 3 4 2 1 2 2"));
        ASSERT_TRUE(show());
        tap(centre(5));
        renderFrame();
        const float cs = cell();
        const ZTKelGuiBoard::Palette& c = colors();
        const float apart = 0.3f * board->getBridgeNode(B34)->getBgWidth();

        // The board inside the frame, and the frame line along the left edge.
        EXPECT_TRUE(colorAt(centre(6) + PointF{0, cs}, mode.background));
        EXPECT_TRUE(colorAround(PointF{0, centre(3).y}, c.frameColor, 2, 40));
        // A single bridge between its islands; under the disc near the island it is hidden.
        EXPECT_TRUE(colorAround(centre(0) + PointF{cs, 0}, c.bridgeColor, 2, 40));
        EXPECT_TRUE(colorAt(centre(0) + PointF{0.3f * cs, 0}, c.discColor));
        // A double bridge: two lines with the board between them.
        EXPECT_TRUE(colorAround(centre(3) + PointF{2 * cs, apart}, c.bridgeColor, 2, 40));
        EXPECT_TRUE(colorAround(centre(3) + PointF{2 * cs, -apart}, c.bridgeColor, 2, 40));
        EXPECT_TRUE(colorAt(centre(3) + PointF{2 * cs, 0}, mode.background));
        // Ring and number of an island, and the disc of the tapped one.
        EXPECT_TRUE(colorAround(centre(7) + PointF{0.43f * cs, 0}, c.ringColor, 2, 50));
        EXPECT_TRUE(colorAround(centre(7), c.clueColor, 4, 40));
        EXPECT_TRUE(colorAt(centre(5) + PointF{0.3f * cs, -0.2f * cs}, c.bridgeBgColor));
        // Island 2 is filled by a wrong double bridge: its ring, number and bridge in error.
        EXPECT_TRUE(colorAround(centre(2) + PointF{0.43f * cs, 0}, c.errorColor, 2, 50));
        EXPECT_TRUE(colorAround(centre(2), c.errorColor, 4, 40));
        EXPECT_TRUE(colorAround(centre(1) + PointF{cs, apart}, c.errorColor, 2, 40));
        manager.end();
    }
}

}  // namespace
