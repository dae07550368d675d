// Textured quads land upright where they are put, coloured quads blend as asked, and the
// batch issues one draw call per run of quads sharing texture, program and blend function.
#include <gtest/gtest.h>

#include "PixelTest.h"
#include "RenderTestSupport.h"
#include "engine/render/ShaderCache.h"

namespace {

using namespace engine;

const Rgb8 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};
const RgbaF opaque{1, 1, 1, 1};

GLProgram* spriteProgram()
{
    return ShaderCache::shared().getProgram(ShaderPositionTextureColor);
}

void drawQuad(Texture2D* texture, const RectF& rect, BlendFunc blend = BlendFunc::premultiplied(),
              bool flipY = false)
{
    Renderer::shared().drawTexturedQuad(texture, spriteProgram(), blend, makeTexturedQuad(rect, opaque, false, flipY));
}

using RendererTest = PixelTest;

TEST_F(RendererTest, TexturedQuadShowsTheImageUprightInItsRect)
{
    RefPtr<Texture2D> texture = makeTexture(makeImage(2, 2, {red, green, blue, white}));
    render([&] { drawQuad(texture, RectF{{16, 16}, {32, 32}}); });
    struct Case {
        int x, y;
        Rgb8 color;
    } cases[] = {
        {20, 44, red}, {44, 44, green}, {20, 20, blue}, {44, 20, white},  // quadrants of the quad
        {8, 8, black}, {56, 56, black}, {15, 30, black}, {48, 30, black}, // outside it
    };
    for (const Case& c : cases)
        EXPECT_TRUE(colorNear(c.x, c.y, c.color));
}

TEST_F(RendererTest, QuadsFollowTheModelViewMatrixAndFlip)
{
    RefPtr<Texture2D> texture = makeTexture(makeImage(1, 2, {red, blue}));
    render([&] {
        MatrixStack& matrices = MatrixStack::shared();
        matrices.push(MatrixMode::ModelView);
        matrices.translate(MatrixMode::ModelView, 40, 8, 0);
        drawQuad(texture, RectF{{0, 0}, {16, 16}}, BlendFunc::premultiplied(), true);
        matrices.pop(MatrixMode::ModelView);
        drawQuad(texture, RectF{{0, 0}, {16, 16}});
    });
    EXPECT_TRUE(colorNear(8, 12, red));
    EXPECT_TRUE(colorNear(8, 4, blue));
    EXPECT_TRUE(colorNear(48, 20, blue));  // flipped: the image's bottom row on top
    EXPECT_TRUE(colorNear(48, 12, red));
    EXPECT_TRUE(colorNear(48, 30, black));
}

TEST_F(RendererTest, ColoredQuadBlendsWithItsBlendFunction)
{
    struct Case {
        const char* name;
        BlendFunc blend;
        RgbaF color;
        Rgb8 expected;  // over a background of (0, 0, 255)
    } cases[] = {
        {"disabled replaces", BlendFunc::disabled(), {1, 0, 0, 0.5f}, {255, 0, 0}},
        {"straight alpha mixes", BlendFunc::straightAlpha(), {1, 0, 0, 0.5f}, {128, 0, 128}},
        {"premultiplied adds", BlendFunc::premultiplied(), {0.5f, 0, 0, 0.5f}, {128, 0, 128}},
        {"one minus destination colour", BlendFunc{BlendOneMinusDstColor, BlendZero}, {1, 1, 1, 1}, {255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColoredQuad quad{{{8, 8}, {56, 8}, {8, 56}, {56, 56}}, {c.color, c.color, c.color, c.color}};
        render([&] { Renderer::shared().drawColoredQuad(quad, c.blend); }, RgbaF{0, 0, 1, 1});
        EXPECT_TRUE(colorNear(32, 32, c.expected));
        EXPECT_TRUE(colorNear(4, 4, {0, 0, 255}));
        EXPECT_EQ(Renderer::shared().getLastFrameDrawCalls(), 1u);
    }
}

TEST_F(RendererTest, DrawCallsPerFrameFollowTheBatches)
{
    RefPtr<Texture2D> a = makeSolidTexture(red);
    RefPtr<Texture2D> b = makeSolidTexture(green);
    ColoredQuad colored{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {opaque, opaque, opaque, opaque}};
    RectF rect{{0, 0}, {4, 4}};
    struct Case {
        const char* name;
        std::function<void()> draw;
        unsigned drawCalls;
    } cases[] = {
        {"nothing", [] {}, 0},
        {"100 quads, one texture", [&] { for (int i = 0; i < 100; ++i) drawQuad(a, rect); }, 1},
        {"100 quads, alternating textures", [&] { for (int i = 0; i < 100; ++i) drawQuad(i % 2 ? a : b, rect); }, 100},
        {"runs of 10 per texture", [&] { for (int i = 0; i < 100; ++i) drawQuad(i / 10 % 2 ? a : b, rect); }, 10},
        {"blend function changes", [&] { drawQuad(a, rect); drawQuad(a, rect, BlendFunc::straightAlpha()); }, 2},
        {"coloured quad between", [&] { drawQuad(a, rect); Renderer::shared().drawColoredQuad(colored, BlendFunc::disabled()); drawQuad(a, rect); }, 3},
        {"more quads than 16-bit indices reach", [&] { for (int i = 0; i < 16385; ++i) drawQuad(a, rect); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render(c.draw);
        EXPECT_EQ(Renderer::shared().getLastFrameDrawCalls(), c.drawCalls);
    }
}

TEST_F(RendererTest, QuadsWithoutTextureOrProgramAreIgnored)
{
    RefPtr<Texture2D> texture = makeSolidTexture(red);
    render([&] {
        Renderer::shared().drawTexturedQuad(nullptr, spriteProgram(), BlendFunc::premultiplied(),
                                            makeTexturedQuad(RectF{{0, 0}, {64, 64}}, opaque));
        Renderer::shared().drawTexturedQuad(texture, nullptr, BlendFunc::premultiplied(),
                                            makeTexturedQuad(RectF{{0, 0}, {64, 64}}, opaque));
    });
    EXPECT_TRUE(colorNear(32, 32, black));
    EXPECT_EQ(Renderer::shared().getLastFrameDrawCalls(), 0u);
}

}  // namespace
