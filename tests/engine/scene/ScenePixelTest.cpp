// Pixels of whole frames drawn by the scene manager: colour layers with their blend functions
// and sizes, tinted and flipped sprites, labels, and the draw-call count of a frame.
#include "engine/render/DrawPrimitives.h"
#include "engine/render/PixelTest.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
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

}  // namespace
