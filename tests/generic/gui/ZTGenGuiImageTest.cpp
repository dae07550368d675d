// Host-rendered images and textures end to end through the JVM: the host's arguments, its Java 2D
// pixels arriving byte for byte, deliveries that must be refused, the atlases of values, and the
// zoom factor and hit test that depend on the host and the scene graph.
#include "BitmapCases.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/VolatileTextureList.h"
#include "engine/scene/Node.h"
#include "generic/gui/BitmapDC.h"
#include "generic/gui/ZTGenGuiImage.h"

namespace {

using engine::RgbaF;
using Bytes = std::vector<uint8_t>;
using Calls = std::vector<std::string>;

const RgbaF kRed{1, 0, 0, 1};

class ZTGenGuiImageTest : public BitmapFixture<TestHost::Variant::Full> {
protected:
    ZTGenGuiImageTest() { width_ = height_ = 128; }

    // The texture drawn at the frame's lower left corner at its own size, read back.
    void show(engine::Texture2D* texture)
    {
        render([&] {
            engine::RectF rect{{0, 0}, texture->getContentSize()};
            engine::Renderer::shared().drawTexturedQuad(
                texture, engine::ShaderCache::shared().getProgram(engine::ShaderPositionTextureColor),
                engine::BlendFunc::premultiplied(), engine::makeTexturedQuad(rect, RgbaF{1, 1, 1, 1}));
        });
    }
    // Pixels brighter than the background in columns [x0, x1) of the frame's rows [y0, y1).
    int litPixels(int x0, int x1, int y0 = 0, int y1 = 128) const
    {
        int lit = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                lit += pixelAt(x, y).r > 64;
        return lit;
    }
};

TEST_F(ZTGenGuiImageTest, EveryTextureFunctionCallsItsHostMethodWithItsArgumentsInOrder)
{
    for (const TextureCase& c : textureCases()) {
        SCOPED_TRACE(c.method);
        engine::Texture2D* texture = c.make();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(TestHost::takeCalls(), Calls{c.record});
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(texture->getPixelsHigh(), c.height);
        EXPECT_TRUE(texture->hasPremultipliedAlpha());
        EXPECT_TRUE(engine::VolatileTextureList::shared().contains(texture));
        EXPECT_TRUE(BitmapDC::shared().data.empty());
    }
    EXPECT_EQ(log.take(), Calls{});
}

TEST_F(ZTGenGuiImageTest, TheHostsBytesArriveUnchanged)
{
    TestHost::setAnswer("GenNativeBitmap.createStarBitmapFillStroke", "raw 2 1 10 20 30 255 40 50 60 128");
    ZTGenGuiImage image;
    ASSERT_TRUE(image.initWithStar(2, 1, kRed));
    EXPECT_EQ(image.getData(), (Bytes{10, 20, 30, 255, 40, 50, 60, 128}));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultipliedAlpha());
    EXPECT_TRUE(BitmapDC::shared().data.empty());
    // In the receiver each word had its top byte moved to the bottom.
    EXPECT_EQ(BitmapDC::swapAlpha(0xFF1E140Au), 0x1E140AFFu);
}

TEST_F(ZTGenGuiImageTest, JavaRendersAnAntiAliasedPremultipliedCircle)
{
    TestHost::setAnswer("GenNativeBitmap.createCircleBitmapFillStroke", "render");
    ZTGenGuiImage image;
    ASSERT_TRUE(image.initWithCircle(28.8f, 64, 64, RgbaF{1, 0, 0, 0.5f}, RgbaF{0, 0, 1, 1}, 4));
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &image.getData()[(static_cast<size_t>(y) * 64 + x) * 4];
        return Bytes{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(32, 32), (Bytes{128, 0, 0, 128}));  // the fill, red premultiplied by its alpha
    EXPECT_EQ(pixel(32, 5), (Bytes{0, 0, 255, 255}));   // the stroke, inside the radius at the top
    EXPECT_EQ(pixel(0, 0), (Bytes{0, 0, 0, 0}));        // outside the circle
    // The rim crosses pixel row 3 (the circle's top at y = 3.2): partly covered, premultiplied.
    Bytes rim = pixel(32, 3);
    EXPECT_GT(rim[3], 150);
    EXPECT_LT(rim[3], 255);
    EXPECT_NEAR(rim[0] + rim[2], rim[3], 1);  // the stroke over a little of the fill, no more
    EXPECT_GT(rim[2], rim[0]);
}

TEST_F(ZTGenGuiImageTest, UnsoundDeliveriesAreRefused)
{
    struct Case {
        const char* name;
        const char* answer;
    } cases[] = {
        {"nothing delivered", "none"},
        {"zero width", "raw 0 1 1 2 3 4"},
        {"zero height", "raw 1 0 1 2 3 4"},
        {"negative width", "raw -1 1 1 2 3 4"},
        {"negative height", "raw 1 -2 1 2 3 4"},
        {"both negative", "raw -1 -1 1 2 3 4"},
        {"byte count overflows", "raw 65536 65536 1 2 3 4"},
        {"byte count overflows an int", "raw 23171 23171 1 2 3 4"},
        {"array short of one byte", "raw 2 1 1 2 3 4 5 6 7"},
        {"empty array", "raw 1 1"},
        {"wide, its array short", "raw 70000 1 1 2 3 4"},
    };
    for (const Case& c : cases) {
        TestHost::setAnswer("GenNativeBitmap.createStarBitmapFillStroke", c.answer);
        EXPECT_EQ(ZTGenGuiUtils::textureStarInRect(2, 1, kRed), nullptr) << c.name;
        EXPECT_TRUE(BitmapDC::shared().data.empty()) << c.name;
    }
    // A whole delivery wider than an image can be.
    TestHost::setAnswer("GenNativeBitmap.createStarBitmapFillStroke", "render");
    EXPECT_EQ(ZTGenGuiUtils::textureStarInRect(70000, 1, kRed), nullptr);
    EXPECT_EQ(TestHost::takeCalls().back(), "GenNativeBitmap.createStarBitmapFillStroke(70000, 1, 1.0, 1.0, 0.0, 0.0)");
    EXPECT_TRUE(BitmapDC::shared().data.empty());
    // A longer array than needed gives its first bytes.
    TestHost::setAnswer("GenNativeBitmap.createStarBitmapFillStroke", "raw 1 1 1 2 3 4 5 6 7 8");
    ZTGenGuiImage image;
    ASSERT_TRUE(image.initWithStar(1, 1, kRed));
    EXPECT_EQ(image.getData(), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(log.take(), Calls{});
}

TEST_F(ZTGenGuiImageTest, ASecondTextureNeverReusesTheFirstsPixels)
{
    const char* star = "GenNativeBitmap.createStarBitmapFillStroke";
    TestHost::setAnswer(star, "raw 1 1 1 2 3 4");
    ASSERT_NE(ZTGenGuiUtils::textureStarInRect(1, 1, kRed), nullptr);
    TestHost::setAnswer(star, "none");
    EXPECT_EQ(ZTGenGuiUtils::textureStarInRect(1, 1, kRed), nullptr);

    // A host that delivers and then throws: its pixels are not trusted either.
    TestHost::setAnswer(star, "raw 1 1 1 2 3 4");
    TestHost::setFailure(star, "host broke");
    EXPECT_EQ(ZTGenGuiUtils::textureStarInRect(1, 1, kRed), nullptr);
    EXPECT_EQ(log.take(), Calls{"E/kelvo: com/zentoria/generic/GenNativeBitmap/createStarBitmapFillStroke() threw "
                                "java.lang.IllegalStateException: host broke"});
    TestHost::reset();
    TestHost::setAnswer(star, "raw 1 1 9 8 7 6");
    ZTGenGuiImage image;
    ASSERT_TRUE(image.initWithStar(1, 1, kRed));
    EXPECT_EQ(image.getData(), (Bytes{9, 8, 7, 6}));
}

TEST_F(ZTGenGuiImageTest, AtlasOfValuesPutsEachInItsStrip)
{
    engine::Array* values = engine::Array::create();
    values->addObject(engine::String::create("1"));
    values->addObject(engine::Integer::create(2));
    values->addObject(engine::Bool::create(true));
    engine::String* font = engine::String::create("fonts/Arial.ttf");
    engine::Texture2D* atlas = ZTGenGuiUtils::textureForValues(values, {30.2f, 40}, font, 28, false, nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPixelsWide(), 93);
    EXPECT_EQ(atlas->getPixelsHigh(), 40);
    EXPECT_TRUE(atlas->hasPremultipliedAlpha());
    EXPECT_TRUE(engine::VolatileTextureList::shared().contains(atlas));
    show(atlas);
    // Each number in the middle of its cell; the cell of the other kind of object stays empty.
    struct Strip {
        int x0, x1;
        bool lit;
    } strips[] = {{0, 8, false}, {8, 23, true}, {23, 39, false}, {39, 54, true}, {54, 93, false}, {93, 128, false}};
    for (const Strip& s : strips)
        EXPECT_EQ(litPixels(s.x0, s.x1) > 0, s.lit) << s.x0 << ".." << s.x1;

    // A range renders the same numbers as the values written out.
    engine::Array* written = engine::Array::create();
    for (const char* text : {"5", "6", "7"})
        written->addObject(engine::String::create(text));
    show(ZTGenGuiUtils::textureForValues(written, {30.2f, 40}, font, 28, false, nullptr));
    std::vector<uint8_t> expected = pixels_;
    engine::Texture2D* range = ZTGenGuiUtils::textureForValuesRange(5, 3, {30.2f, 40}, font, 28, false, nullptr);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getPixelsWide(), 93);
    show(range);
    EXPECT_EQ(pixels_, expected);
    EXPECT_GT(litPixels(62, 93), 0);

    EXPECT_EQ(ZTGenGuiUtils::textureForValues(engine::Array::create(), {30, 40}, font, 28, false, nullptr), nullptr);
    EXPECT_EQ(ZTGenGuiUtils::textureForValuesRange(1, 0, {30, 40}, font, 28, false, nullptr), nullptr);
}

TEST_F(ZTGenGuiImageTest, AtlasTakesAlignmentAndColourFromItsTemplateAndStaysUpright)
{
    engine::FontDefinition fontTemplate;
    fontTemplate.alignment = engine::TextHAlignment::Left;
    fontTemplate.vertAlignment = engine::TextVAlignment::Top;
    fontTemplate.fillColor = engine::Rgb8{255, 0, 0};
    engine::Texture2D* atlas = ZTGenGuiUtils::textureForValuesRange(
        8, 1, {60, 80}, engine::String::create("fonts/Arial.ttf"), 24, false, &fontTemplate);
    ASSERT_NE(atlas, nullptr);
    show(atlas);
    EXPECT_GT(litPixels(0, 20, 50, 80), 0);   // top left of the cell, as drawn upright
    EXPECT_EQ(litPixels(30, 60, 0, 80), 0);   // nothing on the right
    EXPECT_EQ(litPixels(0, 60, 0, 30), 0);    // nothing at the bottom
    bool red = false;
    for (int x = 0; x < 20; ++x)
        for (int y = 50; y < 80; ++y)
            red |= pixelAt(x, y).r > 200 && pixelAt(x, y).g < 30;
    EXPECT_TRUE(red);
}

TEST_F(ZTGenGuiImageTest, ZoomFactorFromTheFirstWindowAndTheKindOfDevice)
{
    struct Case {
        engine::SizeF window;
        bool tablet;
        float factor;
    } cases[] = {
        {{640, 960}, false, 2}, {{960, 640}, false, 3}, {{1536, 2048}, true, 2},
        {{2048, 1536}, true, 2}, {{768, 1024}, true, 1}, {{320, 480}, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTGenGuiUtils::getZoomFactorFor(c.window, c.tablet), c.factor) << c.window.width;

    TestHost::setAnswer("GenAppUtils.isDeviceTablet", "true");
    engine::setWindowSize({1536, 2048});
    EXPECT_EQ(ZTGenGuiUtils::getZoomFactor(), 2);
    engine::setWindowSize({2048, 1536});
    TestHost::setAnswer("GenAppUtils.isDeviceTablet", "false");
    EXPECT_EQ(ZTGenGuiUtils::getZoomFactor(), 2);  // computed once
    EXPECT_EQ(TestHost::takeCalls(), Calls{"GenAppUtils.isDeviceTablet()"});
}

TEST_F(ZTGenGuiImageTest, HitTestInWorldUnits)
{
    engine::Node* parent = engine::Node::create();
    engine::Node* node = engine::Node::create();
    parent->addChild(node);
    node->setContentSize({10, 10});
    engine::Node* scaled = engine::Node::create();
    parent->addChild(scaled);
    scaled->setContentSize({10, 10});
    scaled->setPosition(100, 0);
    scaled->setScale(2);
    struct Case {
        const engine::Node* node;
        engine::PointF world;
        float tolerance;
        bool hit;
    } cases[] = {
        {node, {0, 0}, 0, true},          {node, {10, 10}, 0, true},        {node, {0, 10}, 0, true},
        {node, {10.01f, 5}, 0, false},    {node, {5, -0.01f}, 0, false},    {node, {1, 5}, 1, true},
        {node, {0.9f, 5}, 1, false},      {node, {-1, 11}, -1, true},       {node, {-1.1f, 5}, -1, false},
        {scaled, {100, 0}, 0, true},      {scaled, {120, 20}, 0, true},     {scaled, {121, 10}, 0, false},
        {scaled, {102, 10}, 2, true},     {scaled, {101.9f, 10}, 2, false}, {nullptr, {0, 0}, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTGenGuiUtils::hitTestNodeWithWorldPos(c.node, c.world, c.tolerance), c.hit)
            << c.world.x << ", " << c.world.y << " tolerance " << c.tolerance;
}

}  // namespace
