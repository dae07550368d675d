// Textured quads land upright where they are put, coloured quads blend as asked, and the
// batch issues one draw call per run of quads sharing texture, program and blend function, or
// of coloured triangles or lines sharing a blend function. A frame draws only where it differs
// from the last, and all of it when the last is not known to be the same.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PixelTest.h"
#include "RenderTestSupport.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLStateCache.h"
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

TEST_F(RendererTest, QuadColoursBecomeBoundedBytes)
{
    TexturedQuad quad = makeTexturedQuad(RectF{{0, 0}, {1, 1}}, RgbaF{NAN, 2, -1, 0.5f});
    for (const QuadVertex& corner : {quad.bl, quad.br, quad.tl, quad.tr}) {
        EXPECT_EQ(corner.r, 0);
        EXPECT_EQ(corner.g, 255);
        EXPECT_EQ(corner.b, 0);
        EXPECT_EQ(corner.a, 128);
    }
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
    const PointF points[6] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}, {8, 0}, {8, 4}};
    auto shape = [&](Primitive primitive, size_t count, BlendFunc blend = BlendFunc::straightAlpha()) {
        Renderer::shared().drawColored(primitive, points, count, opaque, blend);
    };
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
        {"coloured strips, fans and triangles", [&] { shape(Primitive::TriangleStrip, 6); shape(Primitive::TriangleFan, 5); shape(Primitive::Triangles, 6); Renderer::shared().drawColoredQuad(colored, BlendFunc::straightAlpha()); }, 1},
        {"coloured lines apart from triangles", [&] { shape(Primitive::Triangles, 3); shape(Primitive::Lines, 4); shape(Primitive::Triangles, 3); }, 3},
        {"coloured blend function changes", [&] { shape(Primitive::Triangles, 3); shape(Primitive::Triangles, 3, BlendFunc::premultiplied()); }, 2},
        {"too few coloured vertices", [&] { shape(Primitive::TriangleStrip, 2); shape(Primitive::Triangles, 2); shape(Primitive::Lines, 1); }, 0},
        {"more quads than 16-bit indices reach", [&] { for (int i = 0; i < 16385; ++i) drawQuad(a, rect); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render(c.draw);
        EXPECT_EQ(Renderer::shared().getLastFrameDrawCalls(), c.drawCalls);
    }
}

TEST_F(RendererTest, ColouredShapesFillTheirTrianglesInOrder)
{
    // A strip and a fan of the same square, each triangle half of it: a vertex left out or joined
    // wrongly leaves a hole or spills out. Each shape covers the one drawn before it.
    const PointF strip[4] = {{8, 8}, {28, 8}, {8, 28}, {28, 28}};
    const PointF fan[6] = {{46, 18}, {36, 8}, {56, 8}, {56, 28}, {36, 28}, {36, 8}};
    const PointF lines[4] = {{0, 40.5f}, {64, 40.5f}, {20.5f, 0}, {20.5f, 64}};
    const RgbaF corners[4] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    render([&] {
        Renderer& renderer = Renderer::shared();
        renderer.drawColored(Primitive::TriangleStrip, strip, corners, 4, BlendFunc::disabled());
        renderer.drawColored(Primitive::TriangleFan, fan, 6, RgbaF{0, 1, 0, 1}, BlendFunc::disabled());
        renderer.drawColored(Primitive::Lines, lines, 4, RgbaF{1, 1, 1, 1}, BlendFunc::disabled());
    });
    struct Case {
        int x, y;
        Rgb8 color;
    } cases[] = {
        {9, 9, {236, 0, 19}}, {27, 9, {236, 0, 19}}, {9, 27, {6, 0, 249}},  {27, 27, {6, 0, 249}},  // strip, red to blue
        {37, 9, green},       {55, 9, green},        {37, 27, green},       {55, 27, green},        // fan
        {46, 18, green},      {32, 18, black},       {10, 40, white},       {20, 50, white},        // lines on top
        {20, 18, white},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(colorNear(c.x, c.y, c.color)) << c.x << ", " << c.y;
}

TEST_F(RendererTest, FlushLeavesTheBlendFunctionItsCallerSet)
{
    // A node that sets its blend function and then draws by itself (through a program, which
    // flushes what is queued) must not find the queued quads' blend function set instead.
    RefPtr<Texture2D> texture = makeSolidTexture(red);
    render([&] {
        GLStateCache::blendFunc(BlendSrcAlpha, BlendOneMinusSrcAlpha);
        drawQuad(texture, RectF{{0, 0}, {8, 8}}, BlendFunc::premultiplied());
        spriteProgram()->use();
        EXPECT_TRUE(GLStateCache::currentBlendFunc() == BlendFunc::straightAlpha());
    });
    EXPECT_TRUE(colorNear(4, 4, red));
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

// A 16 x 8 image of premultiplied zeros with the given texels set (x, y from the top left).
RefPtr<Image> imageWithTexels(std::initializer_list<std::pair<int, int>> texels, uint8_t alpha = 255)
{
    std::vector<uint8_t> data(16 * 8 * 4, 0);
    for (auto [x, y] : texels) {
        uint8_t* texel = &data[static_cast<size_t>(y * 16 + x) * 4];
        texel[0] = alpha;
        texel[3] = alpha;
    }
    return RefPtr<Image>(Image::create(data, 16, 8, 8, true, true));
}

TEST_F(RendererTest, TextureKnowsTheTexelsThatCanShowWithAMarginForFiltering)
{
    struct Case {
        std::initializer_list<std::pair<int, int>> texels;
        RectF bounds;  // in texels
    } cases[] = {
        {{{5, 2}, {6, 3}}, RectF{{4, 1}, {4, 4}}},
        {{{0, 0}}, RectF{{0, 0}, {2, 2}}},     // the margin stops at the edges
        {{{15, 7}, {0, 3}}, RectF{{0, 2}, {16, 6}}},
        {{{13, 4}, {2, 4}, {7, 6}}, RectF{{1, 3}, {14, 5}}},  // a row's ends, and a row inside them
        {{}, RectF{}},                         // nothing can show
    };
    for (const Case& c : cases) {
        RefPtr<Texture2D> texture = makeTexture(imageWithTexels(c.texels));
        const RectF& bounds = texture->getVisibleBounds();
        EXPECT_EQ((RectF{{bounds.minX() * 16, bounds.minY() * 8}, {bounds.size.width * 16, bounds.size.height * 8}}),
                  c.bounds);
    }
    RefPtr<Texture2D> unknown(autoreleased(new Texture2D()));
    ASSERT_TRUE(unknown->initEmpty(8, 8));
    EXPECT_EQ(unknown->getVisibleBounds(), (RectF{{0, 0}, {1, 1}}));
}

TEST_F(RendererTest, QuadCutToTheVisiblePartDrawsTheSamePixelsAsTheWholeQuad)
{
    // Linear filtering, magnified and minified, every flip: the soft spot's pixels, its fringe
    // included, come out the same from the quad cut to the texture's visible bounds.
    RefPtr<Texture2D> texture = makeTexture(imageWithTexels({{6, 2}, {7, 2}, {7, 3}, {9, 5}}, 200));
    texture->setAntiAliasTexParameters();
    for (const RectF& rect : {RectF{{3.3f, 5.1f}, {57.5f, 41.7f}}, RectF{{10.2f, 20.6f}, {9.1f, 5.3f}}}) {
        for (int flips = 0; flips < 4; ++flips) {
            bool flipX = flips & 1, flipY = flips & 2;
            auto draw = [&](const TexturedQuad& quad) {
                render([&] {
                    Renderer::shared().drawTexturedQuad(texture, spriteProgram(), BlendFunc::premultiplied(), quad);
                }, RgbaF{0.2f, 0.4f, 0.6f, 1});
            };
            draw(makeTexturedQuad(rect, opaque, flipX, flipY));
            std::vector<uint8_t> whole = pixels_;
            draw(makeTexturedQuad(rect, opaque, flipX, flipY, texture->getVisibleBounds()));
            EXPECT_TRUE(framesMatch(whole, 1)) << rect.size.width << (flipX ? " flipped in x" : "")
                                               << (flipY ? " flipped in y" : "");
        }
    }
}

}  // namespace

// Damage: a frame is drawn only where it differs from the last; the fixture's damage check draws
// every such frame whole beside it and fails the test where a pixel differs.
class RendererDamageTest : public PixelTest {
protected:
    void SetUp() override
    {
        PixelTest::SetUp();
        red_ = makeSolidTexture(red);
        green_ = makeSolidTexture(green);
    }
    // Red at a, green at b, a coloured quad at c unless it is empty, over the clear.
    void drawScene(const RectF& a, const RectF& b, const RectF& c = RectF{}, RgbaF clear = RgbaF{0, 0, 0, 1})
    {
        render([&] {
            drawQuad(red_, a);
            drawQuad(green_, b);
            if (c.size.width > 0) {
                ColoredQuad quad{{{c.minX(), c.minY()}, {c.maxX(), c.minY()}, {c.minX(), c.maxY()}, {c.maxX(), c.maxY()}},
                                 {opaque, opaque, opaque, opaque}};
                Renderer::shared().drawColoredQuad(quad, BlendFunc::straightAlpha());
            }
        }, clear);
    }
    static PixelRect damageBounds()
    {
        PixelRect all;
        for (const PixelRect& rect : Renderer::shared().getLastFrameDamage())
            all = all.united(rect);
        return all;
    }

    RefPtr<Texture2D> red_, green_;
    const RectF a_{{4, 4}, {8, 8}};
    const RectF b_{{40, 40}, {8, 8}};
};

TEST_F(RendererDamageTest, AFrameDrawsOnlyWhereItDiffersFromTheLast)
{
    Renderer& renderer = Renderer::shared();
    drawScene(a_, b_);
    EXPECT_TRUE(renderer.getLastFrameWhole()) << "the first frame on a new framebuffer";

    drawScene(a_, b_);
    EXPECT_FALSE(renderer.getLastFrameWhole());
    EXPECT_TRUE(renderer.getLastFrameDamage().empty());
    EXPECT_EQ(renderer.getLastFrameDrawCalls(), 0u) << "the same frame again draws nothing";
    EXPECT_TRUE(colorNear(44, 44, green));

    const RectF moved{{46, 40}, {8, 8}};
    drawScene(a_, moved);
    EXPECT_FALSE(renderer.getLastFrameWhole());
    PixelRect damage = damageBounds();
    EXPECT_TRUE(damage.contains(PixelRect{40, 40, 54, 48})) << "the old place and the new";
    EXPECT_FALSE(damage.intersects(PixelRect{4, 4, 12, 12})) << "nothing changed around a";
    EXPECT_EQ(renderer.getLastFrameDrawCalls(), 1u) << "only the green quad reaches into the damage";
    EXPECT_TRUE(colorNear(42, 44, black));
    EXPECT_TRUE(colorNear(52, 44, green));

    // Two changes far apart: two small rectangles, not one over the picture.
    drawScene(RectF{{4, 52}, {8, 8}}, moved);
    EXPECT_EQ(renderer.getLastFrameDamage().size(), 2u);
    EXPECT_TRUE(colorNear(8, 8, black));
    EXPECT_TRUE(colorNear(8, 56, red));
    EXPECT_TRUE(colorNear(50, 44, green));

    // A shape that appears and one that goes.
    drawScene(a_, b_, RectF{{20, 20}, {6, 6}});
    EXPECT_TRUE(colorNear(22, 22, white));
    drawScene(a_, b_);
    EXPECT_TRUE(colorNear(22, 22, black));
    EXPECT_GT(renderer.getDamageChecks(), 0u);
}

TEST_F(RendererDamageTest, TheWholeSurfaceIsDrawnWhenTheLastFrameIsNotKnownToBeTheSame)
{
    Renderer& renderer = Renderer::shared();
    struct Case {
        const char* name;
        std::function<void()> before;  // between the frame drawn first and the one checked
        std::function<void()> frame;
        Rgb8 corner = black;  // at the top right, outside every shape
    } cases[] = {
        {"a changed clear colour", [] {}, [&] { drawScene(a_, b_, RectF{}, RgbaF{0, 0, 1, 1}); }, blue},
        {"a resized framebuffer",
         [] { GLView::shared().setFrameSize(SizeF{64, 64}); },
         [&] { drawScene(a_, b_); }},
        {"a lost context",
         [] {
             GLView::shared().destroyContext();
             ASSERT_TRUE(GLView::shared().ensureContext());
         },
         [&] {
             red_ = makeSolidTexture(red);
             green_ = makeSolidTexture(green);
             drawScene(a_, b_);
         }},
        {"asked for", [] { Renderer::shared().redrawWhole(); }, [&] { drawScene(a_, b_); }},
        {"most of the surface changed", [] {}, [&] { drawScene(a_, b_, RectF{{0, 0}, {60, 60}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetMatrices();
        drawScene(a_, b_);
        c.before();
        resetMatrices();
        c.frame();
        EXPECT_TRUE(renderer.getLastFrameWhole());
        EXPECT_TRUE(colorNear(62, 62, c.corner));
    }
}

TEST_F(RendererDamageTest, DrawingOutsideTheStreamMakesThatFrameAndTheNextWhole)
{
    Renderer& renderer = Renderer::shared();
    drawScene(a_, b_);
    // A node that draws by itself: what is queued goes first, then its own triangle over b.
    render([&] {
        drawQuad(red_, a_);
        drawQuad(green_, b_);
        renderer.flush();
        const PointF triangle[3] = {{40, 40}, {48, 40}, {40, 48}};
        GLProgram* program = ShaderCache::shared().getProgram(ShaderPositionColor);
        program->use();
        program->setUniformsForBuiltins();
        GLStateCache::enableVertexAttribs(VertexAttribFlagPosition | VertexAttribFlagColor);
        const RgbaF colors[3] = {opaque, opaque, opaque};
        glVertexAttribPointer(VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, triangle);
        glVertexAttribPointer(VertexAttribColor, 4, GL_FLOAT, GL_FALSE, 0, colors);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    });
    EXPECT_TRUE(renderer.getLastFrameWhole());
    EXPECT_TRUE(colorNear(41, 41, white));
    drawScene(a_, b_);
    EXPECT_TRUE(renderer.getLastFrameWhole()) << "the triangle was never recorded";
    EXPECT_TRUE(colorNear(41, 41, green));
}

TEST_F(RendererDamageTest, TheCheckCatchesPixelsTheRendererDidNotDraw)
{
    Renderer& renderer = Renderer::shared();
    drawScene(a_, b_);
    // Pixels changed behind the renderer's back stand for damage it missed.
    glEnable(GL_SCISSOR_TEST);
    glScissor(20, 20, 6, 6);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    unsigned failures = renderer.getDamageCheckFailures();
    drawScene(a_, b_);
    EXPECT_FALSE(renderer.getLastFrameWhole());
    EXPECT_TRUE(colorNear(22, 22, blue)) << "the frame drew nothing there";
    EXPECT_EQ(renderer.getDamageCheckFailures(), failures + 1);
    damageCheck_.expectFailures(1);
}

TEST_F(RendererDamageTest, ATextureGivenNewPixelsIsDrawnAgainWhereItShows)
{
    drawScene(a_, b_);
    ASSERT_TRUE(red_->initWithImage(makeImage(1, 1, {blue})));
    red_->setAliasTexParameters();
    drawScene(a_, b_);
    EXPECT_TRUE(colorNear(8, 8, blue));
    EXPECT_TRUE(damageBounds().contains(PixelRect{4, 4, 12, 12}));
}
