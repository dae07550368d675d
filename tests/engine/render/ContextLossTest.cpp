// After the GL context is lost and made again: registered textures come back from their images
// or texts, others read as gone, and the shader cache and primitive drawing work again.
#include <gtest/gtest.h>

#include "PixelTest.h"
#include "RenderTestSupport.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/VolatileTextureList.h"

namespace {

using namespace engine;

// Tints with opaque white, so the pixels on screen have the texture's own colours.
void drawWhole(Texture2D* texture, const RectF& rect)
{
    Renderer::shared().drawTexturedQuad(texture, ShaderCache::shared().getProgram(ShaderPositionTextureColor),
                                        BlendFunc::premultiplied(), makeTexturedQuad(rect, RgbaF{1, 1, 1, 1}));
}

// What the system's renderer init does with the context it finds.
void restoreContext()
{
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(GLView::shared().ensureContext());
    // The cache remembers what was set in the old context. It has to forget that before the
    // reloads below, or it could skip calls the new context needs.
    GLStateCache::invalidate();
    ShaderCache::shared().reloadDefaultShaders();
    DrawPrimitives::reset();
    VolatileTextureList::shared().reloadAllTextures();
}

// The renderer init after the context was lost and a new one made.
void recreateContext()
{
    GLView& view = GLView::shared();
    // The generation tells one context from the next. It has to grow by exactly one for a loss
    // followed by a new context.
    uint64_t before = view.getContextGeneration();
    view.destroyContext();
    EXPECT_FALSE(view.hasContext());
    restoreContext();
    EXPECT_EQ(view.getContextGeneration(), before + 1);
}

using ContextLossTest = PixelTest;

TEST_F(ContextLossTest, RegisteredTexturesSurviveOthersAreGone)
{
    RefPtr<Image> redImage = makeImage(1, 1, {{255, 0, 0}});
    RefPtr<Texture2D> registered = makeTexture(redImage);
    // An image texture is listed by hand together with the image it is to be rebuilt from.
    VolatileTextureList::shared().addImageTexture(registered, redImage);
    RefPtr<Texture2D> unregistered = makeSolidTexture({0, 255, 0});
    FontDefinition font;
    font.fontName = "fonts/Arial.ttf";
    font.fontSize = 24;
    font.dimensions = SizeF{24, 24};
    font.vertAlignment = TextVAlignment::Center;
    RefPtr<Texture2D> text(autoreleased(new Texture2D()));
    ASSERT_TRUE(text->initWithString("W", font));
    // Nothing here added the text texture; initWithString put it on the list itself.
    EXPECT_TRUE(VolatileTextureList::shared().contains(text));

    recreateContext();
    EXPECT_NE(registered->getName(), 0u);
    // The texture object is still alive, but its GL name belonged to the old context and reads as
    // 0.
    EXPECT_EQ(unregistered->getName(), 0u);
    render([&] {
        drawWhole(registered, RectF{{0, 0}, {16, 16}});
        drawWhole(unregistered, RectF{{16, 0}, {16, 16}});
        drawWhole(text, RectF{{32, 32}, {24, 24}});
    });
    EXPECT_TRUE(colorNear(8, 8, {255, 0, 0}));
    // Drawing a texture that is gone leaves the background black and does no harm to the draws
    // around it.
    EXPECT_TRUE(colorNear(24, 8, {0, 0, 0}));
    // Counts the bright pixels in the 24 by 24 area of the letter. A lower bound is used because
    // the exact number depends on how the glyph is rasterized.
    int lit = 0;
    for (int y = 32; y < 56; ++y)
        for (int x = 32; x < 56; ++x)
            lit += pixelAt(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
}

TEST_F(ContextLossTest, ATextureLeavesTheListWhenItGoes)
{
    RefPtr<Image> image = makeImage(1, 1, {{1, 2, 3}});
    // A plain pointer, so that the release below is the last one and destroys the texture at that
    // point. The list must not hold a reference of its own.
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    VolatileTextureList::shared().addImageTexture(texture, image);
    EXPECT_TRUE(VolatileTextureList::shared().contains(texture));
    texture->release();
    EXPECT_FALSE(VolatileTextureList::shared().contains(texture));
    recreateContext();  // would touch the freed texture if it were still listed
}

TEST_F(ContextLossTest, ShadersAndPrimitivesWorkInTheNewContext)
{
    GLProgram* program = ShaderCache::shared().getProgram(ShaderPosition_uColor);
    ASSERT_NE(program, nullptr);
    // The corners run around the outline; those of the strip further down go in a zigzag, as a
    // triangle strip needs.
    const PointF square[] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}};
    render([&] { DrawPrimitives::drawSolidPoly(square, 4, RgbaF{0, 1, 0, 1}); });
    ASSERT_TRUE(colorNear(16, 16, {0, 255, 0}));

    recreateContext();
    // The same program object stays in the cache and is linked anew, so pointers taken before the
    // loss remain usable.
    EXPECT_EQ(ShaderCache::shared().getProgram(ShaderPosition_uColor), program);
    EXPECT_NE(program->getProgram(), 0u);
    const PointF strip[] = {{32, 32}, {48, 32}, {32, 48}, {48, 48}};
    render([&] {
        DrawPrimitives::drawSolidPoly(square, 4, RgbaF{0, 0, 1, 1});
        DrawPrimitives::drawSolidPoly(strip, 4, RgbaF{1, 0, 0, 1}, true);
    });
    EXPECT_TRUE(colorNear(16, 16, {0, 0, 255}));
    EXPECT_TRUE(colorNear(40, 40, {255, 0, 0}));
    // One draw call for each polygon of the last frame.
    EXPECT_EQ(Renderer::shared().getLastFrameDrawCalls(), 2u);
}

// A host may call the renderer init again on a context it did not lose: the programs are still
// linked there, and building them again would only cost the driver's compile.
TEST_F(ContextLossTest, AnInitWithoutALossKeepsThePrograms)
{
    std::vector<GLuint> names;
    for (const char* key : {ShaderPositionColor, ShaderPosition_uColor, ShaderPositionTextureColor}) {
        GLProgram* program = ShaderCache::shared().getProgram(key);
        ASSERT_NE(program, nullptr);
        names.push_back(program->getProgram());
    }
    const PointF square[] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}};
    // Draws once first, so the primitives already hold their GL objects when the init runs again.
    render([&] { DrawPrimitives::drawSolidPoly(square, 4, RgbaF{0, 1, 0, 1}); });

    // The context was not destroyed, so ensureContext finds it in place and the rest of the init
    // runs on live objects.
    restoreContext();
    std::vector<GLuint> kept;
    for (const char* key : {ShaderPositionColor, ShaderPosition_uColor, ShaderPositionTextureColor})
        kept.push_back(ShaderCache::shared().getProgram(key)->getProgram());
    EXPECT_EQ(kept, names);
    RefPtr<Texture2D> texture = makeSolidTexture({255, 0, 0});
    render([&] {
        DrawPrimitives::drawSolidPoly(square, 4, RgbaF{0, 0, 1, 1});
        drawWhole(texture, RectF{{32, 32}, {16, 16}});
    });
    EXPECT_TRUE(colorNear(16, 16, {0, 0, 255}));
    EXPECT_TRUE(colorNear(40, 40, {255, 0, 0}));
}

TEST_F(ContextLossTest, NothingIsDrawnOrReadWithoutAContext)
{
    RefPtr<Texture2D> texture = makeSolidTexture({255, 0, 0});
    GLView::shared().destroyContext();
    // The 7 shows that a failed read neither clears nor resizes the caller's buffer.
    std::vector<uint8_t> pixels{7};
    EXPECT_FALSE(GLView::shared().readPixels(&pixels));
    EXPECT_EQ(pixels, std::vector<uint8_t>{7});
    EXPECT_EQ(texture->getName(), 0u);
    // The view is shared, so a context is made again for the tests that follow.
    ASSERT_TRUE(GLView::shared().ensureContext());
}

}  // namespace
