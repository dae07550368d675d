// Pixels of whole frames drawn by the scene manager: colour layers with their blend functions
// and sizes, tinted and flipped sprites, sprites of an atlas, labels, the draw-call count of a frame, and the GL
// defaults restored after GL calls behind the engine's back.
#include <cmath>

#include <GLES2/gl2.h>

#include "engine/render/DrawPrimitives.h"
#include "engine/render/PixelTest.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::BlendFunc;
using engine::LayerColor;
using engine::PointF;
using engine::Rgb8;
using engine::SizeF;
using engine::Sprite;

const Rgb8 white{255, 255, 255};
const Rgb8 black{0, 0, 0};
const Rgb8 red{255, 0, 0};
const Rgb8 blue{0, 0, 255};

class ScenePixelTest : public PixelTest {
protected:
    void SetUp() override
    {
        PixelTest::SetUp();
        manager.end();
        manager.setOpenGLView(&engine::GLView::shared());
        scene = engine::Scene::create();
        manager.runWithScene(scene);
    }
    void TearDown() override
    {
        manager.end();
        PixelTest::TearDown();
    }
    // One frame of the running scene, read back.
    void frame()
    {
        manager.mainLoop();
        ASSERT_TRUE(engine::GLView::shared().readPixels(&pixels_));
        saveRender();
    }
    Sprite* addSprite(const engine::RefPtr<engine::Texture2D>& texture, PointF position, float scale)
    {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(PointF{0, 0});
        sprite->setPosition(position);
        sprite->setScale(scale);
        scene->addChild(sprite);
        return sprite;
    }

    engine::SceneManager& manager = engine::SceneManager::shared();
    engine::Scene* scene = nullptr;
};

struct BlendCase {
    const char* name;
    Rgb8 under;
    Rgb8 color;
    uint8_t opacity;
    BlendFunc blend;
    Rgb8 expected;
};

TEST_F(ScenePixelTest, ColourLayerOverAnotherWithItsBlendFunction)
{
    const BlendFunc inverting{engine::BlendOneMinusDstColor, engine::BlendZero};
    const BlendCase cases[] = {
        {"opaque", white, Rgb8{10, 200, 30}, 255, BlendFunc::straightAlpha(), Rgb8{10, 200, 30}},
        {"half opacity over white", white, red, 128, BlendFunc::straightAlpha(), Rgb8{255, 127, 127}},
        {"one minus destination over black", black, Rgb8{200, 100, 50}, 255, inverting, Rgb8{200, 100, 50}},
        {"one minus destination over white", white, Rgb8{200, 100, 50}, 255, inverting, black},
        {"one minus destination over grey", Rgb8{128, 128, 128}, Rgb8{200, 100, 50}, 255, inverting,
         Rgb8{100, 50, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        scene->addChild(LayerColor::create(c.under, 255), -1);
        LayerColor* layer = LayerColor::create(c.color, c.opacity);
        layer->setBlendFunc(c.blend);
        scene->addChild(layer);
        frame();
        EXPECT_TRUE(colorNear(32, 32, c.expected));
        EXPECT_TRUE(colorNear(0, 63, c.expected));
    }
}

TEST_F(ScenePixelTest, ResizedColourLayerCoversItsSizeOnly)
{
    LayerColor* layer = LayerColor::create(red, 255, SizeF{64, 64});
    scene->addChild(layer);
    layer->setContentSize(SizeF{16, 32});
    layer->setPosition(8, 0);
    frame();
    EXPECT_TRUE(colorNear(10, 2, red));
    EXPECT_TRUE(colorNear(22, 30, red));
    EXPECT_TRUE(colorNear(26, 10, black));
    EXPECT_TRUE(colorNear(10, 34, black));
    EXPECT_TRUE(colorNear(4, 10, black));
}

TEST_F(ScenePixelTest, SpriteTintFlipAndOpacity)
{
    auto whiteTexture = makeSolidTexture(white);
    auto halves = makeTexture(makeImage(2, 1, {red, blue}));  // left red, right blue
    Sprite* tinted = addSprite(whiteTexture, PointF{0, 0}, 16);
    tinted->setColor(Rgb8{0, 255, 0});
    addSprite(halves, PointF{0, 32}, 16);
    Sprite* flipped = addSprite(halves, PointF{32, 32}, 16);
    flipped->setFlipX(true);
    Sprite* faded = addSprite(whiteTexture, PointF{32, 0}, 16);
    faded->setOpacity(128);
    frame();
    EXPECT_TRUE(colorNear(8, 8, Rgb8{0, 255, 0}));
    EXPECT_TRUE(colorNear(8, 40, red));
    EXPECT_TRUE(colorNear(24, 40, blue));
    EXPECT_TRUE(colorNear(40, 40, blue));
    EXPECT_TRUE(colorNear(56, 40, red));
    EXPECT_TRUE(colorNear(40, 8, Rgb8{128, 128, 128}));
    EXPECT_TRUE(colorNear(20, 20, black));  // nothing drawn between them
}

TEST_F(ScenePixelTest, SpritesFollowTheirParentsTransform)
{
    engine::Node* parent = engine::Node::create();
    parent->setPosition(32, 32);
    parent->setScale(2);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(makeSolidTexture(red));
    sprite->setScale(8);  // 8 x 8 points, centred on the parent's origin, twice as large on screen
    parent->addChild(sprite);
    frame();
    EXPECT_TRUE(colorNear(32, 32, red));
    EXPECT_TRUE(colorNear(25, 25, red));
    EXPECT_TRUE(colorNear(38, 38, red));
    EXPECT_TRUE(colorNear(22, 32, black));
    EXPECT_TRUE(colorNear(32, 42, black));

    sprite->setVisible(false);
    frame();
    EXPECT_TRUE(colorNear(32, 32, black));
}

// Fills its content rectangle in green with GL at once, not through the quad batch: the quads
// queued before it must reach the frame first.
struct ImmediateSquare : engine::Node {
    void draw() override
    {
        const SizeF& size = getContentSize();
        const PointF corners[] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
        engine::DrawPrimitives::drawSolidPoly(corners, 4, engine::RgbaF{0, 1, 0, 1});
    }
};

TEST_F(ScenePixelTest, ImmediateDrawingKeepsItsPlaceAmongBatchedSprites)
{
    auto texture = makeSolidTexture(red);
    addSprite(texture, PointF{0, 0}, 32);  // below the square
    auto* square = engine::createObject<ImmediateSquare>();
    square->setContentSize(SizeF{64, 16});
    square->setPosition(0, 8);
    scene->addChild(square);
    addSprite(texture, PointF{0, 20}, 8);  // above it
    frame();
    EXPECT_TRUE(colorNear(16, 12, Rgb8{0, 255, 0}));
    EXPECT_TRUE(colorNear(4, 22, red));
    EXPECT_TRUE(colorNear(16, 4, red));
}

TEST_F(ScenePixelTest, DrawCallsOfAFrame)
{
    auto texture = makeSolidTexture(white);
    addSprite(texture, PointF{0, 0}, 4);
    addSprite(texture, PointF{8, 0}, 4);  // same texture: batched with the first
    frame();
    EXPECT_EQ(manager.getDrawCalls(), 1u);
    scene->addChild(LayerColor::create(red, 255, SizeF{4, 4}));
    addSprite(texture, PointF{16, 0}, 4);
    frame();
    EXPECT_EQ(manager.getDrawCalls(), 3u);
}

// A premultiplied picture of side x side, transparent but for the texels given (x, y, grey, alpha).
struct Texel {
    int x, y;
    uint8_t grey, alpha;
};
engine::RefPtr<engine::Image> pictureOf(int side, std::initializer_list<Texel> texels)
{
    std::vector<uint8_t> data(static_cast<size_t>(side) * side * 4);
    for (const Texel& t : texels) {
        uint8_t* p = &data[(static_cast<size_t>(t.y) * side + t.x) * 4];
        p[0] = p[1] = p[2] = static_cast<uint8_t>(t.grey * t.alpha / 255);
        p[3] = t.alpha;
    }
    return engine::RefPtr<engine::Image>(engine::Image::create(data, side, side, 8, true, true));
}

// Pictures drawn from an atlas, filtered and scaled, give the pixels of their own textures in one
// draw call: a picture whose visible texels touch its edges (where its own texture clamps), one
// cut to its few visible texels, and an empty one that draws nothing but keeps its size.
TEST_F(ScenePixelTest, AtlasPicturesDrawAsTheirOwnTexturesDo)
{
    std::vector<engine::RefPtr<engine::Image>> images = {
        pictureOf(8, {{0, 0, 255, 255}, {7, 3, 200, 128}, {4, 7, 90, 255}, {3, 4, 255, 40}}),
        pictureOf(10, {{5, 5, 255, 255}, {6, 5, 128, 255}}),
        pictureOf(6, {}),
    };
    const PointF places[] = {{1.3f, 2.6f}, {30.2f, 20.7f}, {40, 40}};
    const float scale = 3.3f;
    std::vector<Sprite*> sprites;
    for (size_t i = 0; i < images.size(); ++i) {
        auto texture = makeTexture(images[i].get());
        texture->setAntiAliasTexParameters();
        sprites.push_back(addSprite(texture, places[i], scale));
    }
    sprites[1]->setColor(Rgb8{255, 128, 0});
    frame();
    const std::vector<uint8_t> own = pixels_;
    EXPECT_EQ(manager.getDrawCalls(), 2u);  // the empty picture draws nothing

    engine::TextureAtlas* atlas = engine::TextureAtlas::create({images[0].get(), images[1].get(), images[2].get()});
    ASSERT_TRUE(atlas);
    for (size_t i = 0; i < images.size(); ++i)
        sprites[i]->setAtlasPicture(atlas, i);
    // Whole, to count the batches: drawn in parts, each part would draw its own.
    engine::Renderer::shared().redrawWhole();
    frame();
    EXPECT_TRUE(framesMatch(own, 0));
    EXPECT_EQ(manager.getDrawCalls(), 1u);
    EXPECT_EQ(sprites[2]->getContentSize(), (SizeF{6, 6}));
    EXPECT_EQ(atlas->getEntry(1).shown, (engine::RectF{PointF{0.4f, 0.4f}, SizeF{0.4f, 0.3f}}));
    EXPECT_EQ(atlas->getEntry(0).shown, (engine::RectF{PointF{}, SizeF{1, 1}}));

    sprites[0]->setAtlasPicture(atlas, 3);  // no such picture: nothing drawn
    frame();
    EXPECT_TRUE(colorNear(static_cast<int>(places[0].x + 1), static_cast<int>(places[0].y + scale * 8 - 1), black, 0));
}

TEST_F(ScenePixelTest, LabelDrawsItsTextInsideItsBox)
{
    engine::LabelTTF* label = engine::LabelTTF::create("8", "fonts/Arial.ttf", 40);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().width, 10);
    EXPECT_GT(label->getContentSize().height, 20);
    label->setPosition(32, 32);
    label->setFontFillColor(Rgb8{255, 255, 0});
    scene->addChild(label);
    frame();
    int lit = 0;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            lit += pixelAt(x, y).r > 200 && pixelAt(x, y).g > 200 && pixelAt(x, y).b < 50;
    EXPECT_GT(lit, 20);

    engine::LabelTTF* boxed = engine::LabelTTF::create("x", "fonts/Arial.ttf", 12, SizeF{50, 30},
                                                       engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), (SizeF{50, 30}));
    boxed->setString("");
    EXPECT_EQ(boxed->getString(), "");
}

TEST_F(ScenePixelTest, GLDefaultsComeBackAfterCallsBehindTheStateCache)
{
    scene->addChild(LayerColor::create(red, 255));
    frame();
    ASSERT_TRUE(colorNear(32, 32, red));
    // What drawing code of its own may leave behind: nothing would reach the frame.
    glBlendFunc(GL_ZERO, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_NEVER);
    manager.setGLDefaultValues();
    frame();
    EXPECT_TRUE(colorNear(32, 32, red));
}

TEST_F(ScenePixelTest, LabelFontSizesAreWholePixelsWithinTheFontRange)
{
    struct Case {
        float size;
        float sameAs;
    } cases[] = {{20.9f, 20}, {1e30f, 512}, {INFINITY, 512}, {NAN, 0}, {-1e30f, 0}};
    for (const Case& c : cases) {
        engine::LabelTTF* label = engine::LabelTTF::create("Hi", "fonts/Arial.ttf", c.size);
        engine::LabelTTF* expected = engine::LabelTTF::create("Hi", "fonts/Arial.ttf", c.sameAs);
        ASSERT_TRUE(label && expected);
        EXPECT_EQ(label->getContentSize(), expected->getContentSize()) << c.size;
        label->setFontSize(c.size);
        EXPECT_EQ(label->getContentSize(), expected->getContentSize()) << c.size;
    }
}

TEST_F(ScenePixelTest, DesignAreaSitsInTheFrameWhereTouchesLand)
{
    struct Case {
        const char* name;
        SizeF design;
        engine::ResolutionPolicy policy;
        engine::RectF layer;             // window points
        PointF litPixel, darkPixel;      // frame pixels, y up
    } cases[] = {
        // 64 x 32 shown whole in 64 x 64: scale 1, 16 rows of border above and below.
        {"show-all", {64, 32}, engine::ResolutionPolicy::ShowAll, {{0, 0}, {64, 32}}, {32, 17}, {32, 14}},
        // 32 x 64 filling 64 x 64: scale 2, 32 rows cut off at the top and the bottom.
        {"no-border", {32, 64}, engine::ResolutionPolicy::NoBorder, {{0, 16}, {8, 8}}, {8, 8}, {24, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.setDesignResolutionSize(c.design, c.policy);
        scene->removeAllChildren();
        LayerColor* layer = LayerColor::create(red, 255, c.layer.size);
        layer->setPosition(c.layer.origin);
        scene->addChild(layer);
        frame();
        EXPECT_TRUE(colorNear(static_cast<int>(c.litPixel.x), static_cast<int>(c.litPixel.y), red));
        EXPECT_TRUE(colorNear(static_cast<int>(c.darkPixel.x), static_cast<int>(c.darkPixel.y), black));
        // The host's pixel (y down) of the lit pixel's centre lands on the layer.
        PointF hostPixel{c.litPixel.x + 0.5f, 64 - (c.litPixel.y + 0.5f)};
        PointF window = manager.convertToGL(manager.convertFromPixels(hostPixel));
        EXPECT_TRUE(c.layer.containsPoint(window)) << window.x << ", " << window.y;
    }
}

}  // namespace
