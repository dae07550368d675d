// The drawing primitives rendered for real: lines of several widths and rectangles, read back
// from the GL frame, show an opaque core and fringes that fade out; world drawing undoes the
// node's transform.
#include <gtest/gtest.h>

#include "engine/render/GLStateCache.h"
#include "engine/render/PixelTest.h"
#include "engine/scene/Node.h"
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
    engine::GLStateCache::blendFunc(engine::BlendSrcAlpha, engine::BlendOneMinusSrcAlpha);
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
    EXPECT_EQ(engine::Renderer::shared().getLastFrameDrawCalls(), 11u);  // one per shape, one per dot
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

    beginWorldDraw(node);
    const glm::mat4 world = matrices.top(engine::MatrixMode::ModelView);
    endWorldDraw(node);
    const glm::mat4 back = matrices.top(engine::MatrixMode::ModelView);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(world[column][row], column == row ? 1 : 0, 1e-5) << column << " " << row;
            EXPECT_NEAR(back[column][row], nodeSpace[column][row], 1e-5) << column << " " << row;
        }
    }
}

}  // namespace
