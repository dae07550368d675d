// The drawing primitives rendered for real: lines of several widths and rectangles, read back
// from the GL frame, show an opaque core and fringes that fade out; world drawing undoes the
// node's transform; batched drawing gives the frames of direct drawing in a few draw calls.
#include <gtest/gtest.h>

#include "engine/render/PixelTest.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "generic/gui/ZTGenGuiPrimitives.h"

namespace {

using engine::PointF;
using engine::Rgb8;
using engine::RgbaF;

const RgbaF kWhite{1, 1, 1, 1};

Rgb8 grey(int level)
{
    return Rgb8{static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level)};
}

void straightAlphaBlending()
{
    useBlendFunc(engine::BlendFunc::straightAlpha());
}

class ZTGenGuiPrimitivesTest : public PixelTest {
protected:
    ZTGenGuiPrimitivesTest() : PixelTest(96, 96) {}
};

TEST_F(ZTGenGuiPrimitivesTest, LinesOfSeveralWidthsHaveSoftEdges)
{
    // White on black: a pixel's grey is the line's alpha at the pixel centre, full in the core
    // and falling linearly to 0 across the fringe; d is the centre's distance from the line.
    struct Case {
        float width;
        int at;          // the line's y (horizontal) or x (vertical)
        bool vertical;
        int levels[4];   // at d = 0.5, 1.5, 2.5, 3.5
    } cases[] = {
        {0.5f, 12, false, {38, 0, 0, 0}},   // a faint hairline: alpha scaled by the width
        {1, 28, false, {106, 0, 0, 0}},
        {3, 46, false, {255, 128, 0, 0}},
        {5, 66, false, {255, 255, 113, 0}},
        {2, 88, true, {227, 0, 0, 0}},
    };
    render([&] {
        straightAlphaBlending();
        for (const Case& c : cases) {
            float at = static_cast<float>(c.at);
            PointF from = c.vertical ? PointF{at, 8} : PointF{10, at};
            PointF to = c.vertical ? PointF{at, 88} : PointF{80, at};
            drawLineAA(from, to, c.width, LineCapNone, kWhite);
        }
    });
    for (const Case& c : cases) {
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(testing::Message() << "width " << c.width << ", d = " << step + 0.5);
            int above = c.at + step;
            int below = c.at - 1 - step;
            if (c.vertical) {
                EXPECT_TRUE(colorNear(above, 48, grey(c.levels[step]), 4));
                EXPECT_TRUE(colorNear(below, 48, grey(c.levels[step]), 4));
            } else {
                EXPECT_TRUE(colorNear(48, above, grey(c.levels[step]), 4));
                EXPECT_TRUE(colorNear(48, below, grey(c.levels[step]), 4));
            }
        }
    }
    // Without caps a line ends at its end points.
    EXPECT_TRUE(colorNear(9, 46, grey(0), 4));
    EXPECT_TRUE(colorNear(10, 46, grey(255), 4));
}

TEST_F(ZTGenGuiPrimitivesTest, RectanglesFilledAndOutlined)
{
    render([&] {
        straightAlphaBlending();
        drawRectAA({10, 10}, {40, 30}, kWhite);
        drawRectFrameAA({80, 70}, {50, 40}, 3, kWhite);
    });
    struct Case {
        const char* name;
        int x, y, level;
    } cases[] = {
        {"filled inside", 25, 20, 255},       {"filled, inner edge", 10, 20, 255},
        {"filled, soft outer edge", 9, 20, 106}, {"filled, above the top", 25, 30, 106},
        {"filled, beyond the fringe", 8, 20, 0},  {"outline core", 49, 55, 255},
        {"outline core, inside", 50, 55, 255},    {"outline fringe", 51, 55, 128},
        {"outline fringe, outside", 48, 55, 128}, {"outline beyond", 47, 55, 0},
        {"outline hole", 65, 55, 0},              {"outline top", 65, 70, 255},
        {"outline corner covered", 49, 39, 255},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(colorNear(c.x, c.y, grey(c.level), 4)) << c.name;
}

TEST_F(ZTGenGuiPrimitivesTest, FilledShapesDotsAndPlainLines)
{
    const RgbaF red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1}, cyan{0, 1, 1, 1},
        magenta{1, 0, 1, 1};
    render([&] {
        straightAlphaBlending();
        drawSolidCircle({20, 20}, 10, 32, red);
        const PointF strip[4] = {{40, 5}, {60, 5}, {40, 25}, {60, 25}};
        drawStripPoly(strip, 4, green);
        const PointF dot{80, 15};
        drawOctoPoints(&dot, 1, 12, blue);
        const PointF diamond{20, 50};
        drawDiamondPoints(&diamond, 1, 12, kWhite);
        drawLineAA({0, 95}, {1, 95}, 1, LineCapNone, kWhite);  // sets up the program of the next two
        drawTriangle({40, 40}, {60, 40}, {50, 60}, yellow);
        drawPointA({80, 50}, 5, cyan);
        const PointF segment[2] = {{10, 80.5f}, {50, 80.5f}};
        drawLines(segment, 2, magenta);
        drawDottedLine({60, 80}, {90, 80}, 3, 6, kWhite);
    });
    struct Case {
        const char* name;
        int x, y;
        Rgb8 color;
    } cases[] = {
        {"circle centre", 20, 20, {255, 0, 0}},   {"inside the circle's edge", 20, 28, {255, 0, 0}},
        {"outside the circle", 20, 32, {0, 0, 0}}, {"strip", 50, 15, {0, 255, 0}},
        {"octagon", 80, 15, {0, 0, 255}},          {"outside the octagon", 80, 23, {0, 0, 0}},
        {"diamond", 20, 50, {255, 255, 255}},      {"beside the diamond", 24, 54, {0, 0, 0}},
        {"triangle", 50, 45, {255, 255, 0}},       {"beside the triangle", 42, 58, {0, 0, 0}},
        {"square point", 83, 53, {0, 255, 255}},   {"beyond the square point", 86, 50, {0, 0, 0}},
        {"plain line", 30, 80, {255, 0, 255}},     {"beside the plain line", 30, 82, {0, 0, 0}},
        {"first dot", 65, 80, {255, 255, 255}},    {"between dots", 70, 80, {0, 0, 0}},
        {"last dot", 85, 80, {255, 255, 255}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(colorNear(c.x, c.y, c.color, 4)) << c.name;
    // All shapes share one batch but the plain line, which breaks it in two.
    EXPECT_EQ(engine::Renderer::shared().getLastFrameDrawCalls(), 3u);
}

TEST_F(ZTGenGuiPrimitivesTest, WorldDrawingUndoesTheNodeTransform)
{
    engine::Node* parent = engine::Node::create();
    engine::Node* node = engine::Node::create();
    parent->addChild(node);
    parent->setPosition(30, 5);
    parent->setScale(0.5f);
    node->setPosition(12, 20);
    node->setScale(3);
    node->setRotation(30);
    engine::MatrixStack& matrices = engine::MatrixStack::shared();
    const glm::mat4 nodeSpace = node->nodeToWorldTransform();
    matrices.load(engine::MatrixMode::ModelView, nodeSpace);

    const glm::mat4 toWorld = beginWorldDraw(node);
    const glm::mat4 world = matrices.top(engine::MatrixMode::ModelView);
    endWorldDraw(node, toWorld);
    const glm::mat4 back = matrices.top(engine::MatrixMode::ModelView);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(world[column][row], column == row ? 1 : 0, 1e-5) << column << " " << row;
            EXPECT_NEAR(back[column][row], nodeSpace[column][row], 1e-5) << column << " " << row;
        }
    }
}

// Draws as the board's bridge, X and frame drawings do: points of the node's space taken to the
// window, widths scaled with the node, a band under a double line, every slope and width class.
class WorldShapesNode : public engine::Node {
public:
    RgbaF ink, band, error;

    void draw() override
    {
        straightAlphaBlending();
        engine::Transform t = beginWorldDraw(this);
        float k = t[0][0];
        auto at = [&](float x, float y) { return engine::applyTransform(t, PointF{x, y}); };
        drawRectAA(at(4, 30), at(56, 42), band);
        drawLineAA(at(4, 33.6f), at(56, 33.6f), 2.5f * k, LineCapNone, ink);
        drawLineAA(at(4, 38.4f), at(56, 38.4f), 2.5f * k, LineCapNone, ink);
        struct {
            float x1, y1, x2, y2, width;
            ZTGenGuiLineCap cap;
        } lines[] = {
            {8, 45, 8, 58, 1, LineCapNone},         {12, 45, 15, 58, 1.5f, LineCapNone},  // vertical, steep
            {18, 45, 28, 55, 2, LineCapNone},        {30, 46, 50, 50, 0.7f, LineCapNone},  // rising, flat
            {32, 58, 42, 52, 2.9f, LineCapSquare},   {44, 56, 54, 47, 3.5f, LineCapNone},  // falling, exact
            {6, 8, 30, 20, 7, LineCapSquare},        {34, 10, 56, 10, 5.2f, LineCapNone},
        };
        for (const auto& line : lines)
            drawLineAA(at(line.x1, line.y1), at(line.x2, line.y2), line.width * k, line.cap, ink);
        const RgbaF faded{error.r, error.g, error.b, 0.6f};  // an X mark in an error colour
        drawLineAA(at(36, 14), at(54, 26), 1.1f * k, LineCapNone, faded);
        drawLineAA(at(36, 26), at(54, 14), 1.1f * k, LineCapNone, faded);
        drawRectFrameAA(at(2, 2), at(58, 60), 1.5f * k, error);
        endWorldDraw(this, t);
    }
};

// The other primitives, in the node's own space under its transform.
class FilledShapesNode : public engine::Node {
public:
    RgbaF ink, fill;

    void draw() override
    {
        straightAlphaBlending();
        drawLineAA({2, 2}, {20, 2}, 1.2f, LineCapNone, ink);  // sets up the program of the next three
        drawTriangle({4, 6}, {20, 6}, {12, 18}, fill);
        drawPointA({28, 10}, 4, ink);
        drawPointAA({40, 10}, 4.5f, fill);
        drawSolidCircle({12, 34}, 9, 24, fill);
        const PointF dots[3] = {{30, 30}, {40, 34}, {50, 30}};
        drawOctoPoints(dots, 3, 7, ink);
        drawDiamondPoints(dots, 3, 3, fill);
        drawDottedLine({4, 50}, {56, 50}, 6, 4, ink);
        drawDottedCircle({44, 44}, 6, 0.3f, 5, 3, fill);
        const PointF strip[5] = {{24, 18}, {30, 24}, {36, 18}, {42, 24}, {48, 18}};
        drawStripPoly(strip, 5, ink);
        const PointF segments[4] = {{2, 56}, {58, 58}, {58, 2}, {50, 56}};
        drawLines(segments, 4, ink);
    }
};

struct Palette {
    const char* name;
    Rgb8 background;
    RgbaF ink, band, error;
    float scale, rotation;
};

// Both paths render one scene: the shapes interleaved with sprites under a parent node.
class PrimitivePathsTest : public PixelTest {
protected:
    PrimitivePathsTest() : PixelTest(160, 160) {}

    engine::Node* buildScene(const Palette& palette)
    {
        engine::Node* root = engine::Node::create();
        root->addChild(engine::LayerColor::create(palette.background, 255, engine::SizeF{160, 160}));
        engine::Node* parent = engine::Node::create();
        parent->setContentSize(engine::SizeF{120, 120});
        parent->setAnchorPoint(PointF{0.5f, 0.5f});
        parent->setPosition(80, 80);
        parent->setScale(palette.scale);
        parent->setRotation(palette.rotation);
        root->addChild(parent);

        auto* shapes = engine::createObject<WorldShapesNode>();
        auto* moreShapes = engine::createObject<WorldShapesNode>();
        for (WorldShapesNode* node : {shapes, moreShapes}) {
            node->ink = palette.ink;
            node->band = palette.band;
            node->error = palette.error;
        }
        auto* filled = engine::createObject<FilledShapesNode>();
        filled->ink = palette.ink;
        filled->fill = palette.error;
        moreShapes->setPosition(60, 0);
        filled->setPosition(0, 60);
        engine::Sprite* under = engine::Sprite::createWithTexture(sprite_);
        under->setScale(12);
        under->setPosition(30, 36);
        engine::Sprite* over = engine::Sprite::createWithTexture(sprite_);
        over->setScale(14);
        over->setOpacity(128);
        over->setPosition(86, 86);
        // Primitives, a sprite over them, primitives over that, then a sprite again.
        parent->addChild(shapes, 0);
        parent->addChild(under, 1);
        parent->addChild(filled, 2);
        parent->addChild(moreShapes, 3);
        parent->addChild(over, 4);
        return root;
    }

    engine::RefPtr<engine::Texture2D> sprite_ =
        makeTexture(makeImage(2, 2, {{250, 40, 40}, {40, 200, 60}, {40, 60, 230}, {240, 220, 30}}));
};

TEST_F(PrimitivePathsTest, BatchedFramesMatchDirectFramesInFewDrawCalls)
{
    const Palette palettes[] = {
        {"light", {255, 255, 255}, {0.16f, 0.16f, 0.2f, 1}, {0.65f, 0.65f, 0.65f, 1}, {0.9f, 0.1f, 0.1f, 1}, 1, 0},
        {"dark", {0, 0, 0}, {0.86f, 0.86f, 0.8f, 1}, {0.27f, 0.27f, 0.3f, 1}, {1, 0.35f, 0.3f, 1}, 1, 0},
        {"light, zoomed", {255, 255, 255}, {0.16f, 0.16f, 0.2f, 1}, {0.65f, 0.65f, 0.65f, 1}, {0.9f, 0.1f, 0.1f, 1},
         1.25f, 0},
        {"dark, rotated", {0, 0, 0}, {0.86f, 0.86f, 0.8f, 1}, {0.27f, 0.27f, 0.3f, 1}, {1, 0.35f, 0.3f, 1}, 0.9f, 30},
    };
    for (const Palette& palette : palettes) {
        SCOPED_TRACE(palette.name);
        engine::Node* scene = buildScene(palette);
        std::vector<uint8_t> direct;
        unsigned directCalls = 0;
        {
            DirectPrimitiveDrawing drawnDirectly;
            render([&] { scene->visit(); });
            direct = pixels_;
            directCalls = engine::Renderer::shared().getLastFrameDrawCalls();
        }
        render([&] { scene->visit(); });
        EXPECT_TRUE(framesMatch(direct, 1));
        EXPECT_EQ(directCalls, 72u);  // one a shape, a side, a dot and a sprite; the background is the clear
        // The first shapes; a sprite; the filled shapes; their plain lines;
        // the second shapes; the last sprite.
        EXPECT_EQ(engine::Renderer::shared().getLastFrameDrawCalls(), 6u);

        // Not a nearly blank frame that would match anything.
        int drawn = 0;
        for (int y = 0; y < height_; y += 2)
            for (int x = 0; x < width_; x += 2)
                drawn += !colorNear(x, y, palette.background, 0);
        EXPECT_GT(drawn, width_ * height_ / 4 / 8);
    }
}

}  // namespace
