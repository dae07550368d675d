// The bridges board through the host's entries on a 1080 x 1920 phone: flicks at the islands'
// computed centres build bridges, the frame shows them, a rotation re-places the board and the
// flicks follow it, and the host's undo takes a bridge back.
#include <vector>

#include <gtest/gtest.h>

#include "generic/app/ShellFixture.h"
#include "engine/platform/GLView.h"
#include "kelvo/ZTKelGuiBoard.h"

namespace {

using engine::PointF;

class BridgesHostTest : public ShellFixture {
protected:
    static constexpr int kPhoneWidth = 1080;
    static constexpr int kPhoneHeight = 1920;

    ZTKelGuiBoard* board() const { return dynamic_cast<ZTKelGuiBoard*>(guiBoard()); }
    ZTKelModelBoard* bridges() const { return dynamic_cast<ZTKelModelBoard*>(model()); }
    engine::Rgb8 pixelAtLayerPoint(PointF layerPoint)
    {
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(engine::GLView::shared().readPixels(&pixels));
        PointF window = board()->convertToWorldSpace(layerPoint);
        int x = static_cast<int>(window.x);
        int y = static_cast<int>(window.y);
        // Off the frame (or no frame read) is no colour rather than a read past the pixels.
        if (x < 0 || y < 0 || x >= kPhoneWidth || y >= kPhoneHeight ||
            pixels.size() < static_cast<size_t>(kPhoneWidth) * kPhoneHeight * 4)
            return engine::Rgb8{};
        const uint8_t* p = &pixels[(static_cast<size_t>(kPhoneHeight - 1 - y) * kPhoneWidth + x) * 4];
        return engine::Rgb8{p[0], p[1], p[2]};
    }
};

TEST_F(BridgesHostTest, FlicksBuildBridgesInEveryOrientation)
{
    const std::string id = install("31");
    HostEntries::setPuzzleParams(id.c_str(), "volume", 1, 20);
    HostEntries::init(kPhoneWidth, kPhoneHeight);
    frame();
    ASSERT_TRUE(board());
    ASSERT_TRUE(bridges());
    // Bridge 0 joins islands 0 and 1 of the sample, two bridges in its solution.
    const int a = bridges()->getBridgesMap()->getBridgeStart(0);
    const int b = bridges()->getBridgesMap()->getBridgeEnd(0);
    flick(a, b, 7);
    EXPECT_EQ(bridges()->bridgeCurrent(0), 1);
    EXPECT_EQ(board()->getBridgeNode(0)->getCount(), 1);
    // The frame shows the bridge between the islands, over the board's own colour elsewhere.
    const PointF middle{(board()->getCellCenterByIndex(a).x + board()->getCellCenterByIndex(b).x) / 2,
                        board()->getCellCenterByIndex(a).y};
    frame();
    EXPECT_EQ(pixelAtLayerPoint(middle), ZTKelGuiBoard::getPalette().bridgeColor);

    // Turned a quarter: the window follows, the board animates into its new layout.
    TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", "1");
    HostEntries::surfaceChanged(kPhoneHeight, kPhoneWidth);
    EXPECT_EQ(board()->getOrientation().getValue(), 1);
    for (int k = 0; k < 20; ++k)
        frame();
    EXPECT_FALSE(board()->getActionByTag(ZTKelGuiBoard::kRotationTag));
    flick(a, b, 7);
    EXPECT_EQ(bridges()->bridgeCurrent(0), 2);

    TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", "0");
    HostEntries::surfaceChanged(kPhoneWidth, kPhoneHeight);
    for (int k = 0; k < 20; ++k)
        frame();
    HostEntries::command("nativeUndo");
    EXPECT_EQ(bridges()->bridgeCurrent(0), 1);
    EXPECT_EQ(board()->getBridgeNode(0)->getCount(), 1);
    flick(b, a, 7);
    EXPECT_EQ(bridges()->bridgeCurrent(0), 2);
}

}  // namespace
