// Render textures: drawing goes into the texture, the image read back has its rows, and the
// screen's framebuffer, viewport and matrices come back after end.
#include <gtest/gtest.h>

#include "PixelTest.h"
#include "RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"

namespace {

using namespace engine;

const RgbaF opaqueGreen{0, 1, 0, 1};

using RenderTextureTest = PixelTest;

// Takes the row as it lies in the image's data, without the turn that pixelAt makes, and checks no
// bounds: x and row must lie inside an image of four bytes per pixel.
Pixel imagePixel(const Image* image, int x, int row)
{
    const uint8_t* p = &image->getData()[(static_cast<size_t>(row) * image->getWidth() + x) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
}

TEST_F(RenderTextureTest, DrawingLandsInTheTextureAndReadsBack)
{
    RefPtr<RenderTexture> target(autoreleased(new RenderTexture()));
    ASSERT_TRUE(target->init(32, 16));
    // Asserted rather than expected, since without a successful begin the quads below would not go
    // into the texture.
    ASSERT_TRUE(target->beginWithClear(RgbaF{1, 0, 0, 1}));
    // The refused call must also leave the first begin in force: the drawing that follows is still
    // expected in the texture.
    EXPECT_FALSE(target->begin());  // nested
    ColoredQuad leftHalf{{{0, 0}, {16, 0}, {0, 16}, {16, 16}}, {opaqueGreen, opaqueGreen, opaqueGreen, opaqueGreen}};
    Renderer::shared().drawColoredQuad(leftHalf, BlendFunc::disabled());
    // A single blue row at the bottom of the right half makes the image differ from its
    // upside-down self; the rest of that half keeps the red clear.
    ColoredQuad bottomRow{{{16, 0}, {32, 0}, {16, 1}, {32, 1}},
                          {RgbaF{0, 0, 1, 1}, RgbaF{0, 0, 1, 1}, RgbaF{0, 0, 1, 1}, RgbaF{0, 0, 1, 1}}};
    Renderer::shared().drawColoredQuad(bottomRow, BlendFunc::disabled());
    target->end();

    Image* image = target->readImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 32);
    ASSERT_EQ(image->getHeight(), 16);
    // Row 0 of the image is the bottom of the drawing: (24, 0) is blue while (24, 15) shows the
    // red clear. That is the opposite of GLView's readPixels, which starts at the top.
    struct Case {
        int x, row;
        uint8_t r, g, b;
    } cases[] = {{4, 8, 0, 255, 0}, {24, 8, 255, 0, 0}, {24, 0, 0, 0, 255}, {24, 15, 255, 0, 0}};
    for (const Case& c : cases) {
        Pixel p = imagePixel(image, c.x, c.row);
        EXPECT_EQ(p.r, c.r) << c.x << "," << c.row;
        EXPECT_EQ(p.g, c.g) << c.x << "," << c.row;
        EXPECT_EQ(p.b, c.b) << c.x << "," << c.row;
    }

    // Back on the screen, the texture drawn with a vertical flip appears as it was drawn.
    render([&] {
        // The texture's first row is the bottom of the drawing, but an unflipped quad shows the
        // first row on top, hence the flip. The same points then have the same colours as in the
        // image.
        Renderer::shared().drawTexturedQuad(target->getTexture(),
                                            ShaderCache::shared().getProgram(ShaderPositionTextureColor),
                                            BlendFunc::premultiplied(),
                                            makeTexturedQuad(RectF{{0, 0}, {32, 16}}, RgbaF{1, 1, 1, 1}, false, true));
    });
    EXPECT_TRUE(colorNear(4, 8, {0, 255, 0}));
    EXPECT_TRUE(colorNear(24, 8, {255, 0, 0}));
    EXPECT_TRUE(colorNear(24, 0, {0, 0, 255}));
    // Outside the 32 x 16 quad the black clear of the 64 x 64 screen has to show.
    EXPECT_TRUE(colorNear(40, 40, {0, 0, 0}));
    // The fixture starts both stacks at depth 1, so a deeper one would mean that begin and end did
    // not balance.
    EXPECT_EQ(MatrixStack::shared().depth(MatrixMode::Projection), 1u);
    EXPECT_EQ(MatrixStack::shared().depth(MatrixMode::ModelView), 1u);
}

TEST_F(RenderTextureTest, ImageReadBackMakesAnEqualTexture)
{
    RefPtr<RenderTexture> target(autoreleased(new RenderTexture()));
    ASSERT_TRUE(target->init(8, 8));
    ASSERT_TRUE(target->beginWithClear(RgbaF{0, 0, 1, 1}));
    target->end();
    Image* image = target->readImage();
    ASSERT_NE(image, nullptr);
    // The image becomes a second texture of its own. One solid colour looks the same either way
    // up, so this quad needs no flip.
    RefPtr<Texture2D> copy = makeTexture(image);
    render([&] {
        Renderer::shared().drawTexturedQuad(copy, ShaderCache::shared().getProgram(ShaderPositionTextureColor),
                                            BlendFunc::premultiplied(),
                                            makeTexturedQuad(RectF{{0, 0}, {8, 8}}, RgbaF{1, 1, 1, 1}));
    });
    EXPECT_TRUE(colorNear(4, 4, {0, 0, 255}));
}

TEST_F(RenderTextureTest, SizesOutsideTheContextLimitsAreRefused)
{
    // Zero, a negative side and 1048576 pixels; the height of 4 is valid, so the width alone must
    // cause the refusal.
    for (int side : {0, -5, 1 << 20}) {
        RefPtr<RenderTexture> target(autoreleased(new RenderTexture()));
        EXPECT_FALSE(target->init(side, 4)) << side;
    }
}

}  // namespace
