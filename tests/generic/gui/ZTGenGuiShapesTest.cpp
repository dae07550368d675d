// Vertices of the anti-aliased line, the outline, the dots and circles, and the rectangle
// utilities, checked without GL.
#include <cmath>

#include <gtest/gtest.h>

#include "generic/gui/ZTGenGuiShapes.h"

namespace {

using engine::PointF;
using engine::RectF;
using engine::RgbaF;

// Checks the geometry behind the drawing primitives by comparing computed vertices with numbers
// worked out by hand. Most line tests build a strip with lineStripAA, require its eight vertices,
// and then read the core and fringe by fixed index, so they all depend on one vertex order. The
// outline test feeds the segments of rectFrameSegments back into lineStripAA to see that the sides
// meet at the corners. The remaining tests cover dots, circles and rectangles, and no state is
// shared between tests.
constexpr float kTolerance = 1e-4f;
const RgbaF kRed{1, 0, 0, 1};

void expectPoint(PointF actual, PointF expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Halfway between the two core vertices at one end of a strip, the offsets across the line cancel,
// which leaves the end point itself.
PointF midpoint(PointF a, PointF b)
{
    return PointF{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

TEST(ZTGenGuiShapesTest, HorizontalLineWorkedCases)
{
    struct Case {
        const char* name;
        float width;
        ZTGenGuiLineCap cap;
        float xStart, xEnd;
        // At width 1 the core reaches 0.05 and the fringe adds 0.768, giving 0.818. At width 0.5
        // the core stays at 0.05 and the fringe shrinks to 0.64, giving 0.69.
        float core, outer;  // y of the core and of the outer vertices above the line
        float coreAlpha;
    } cases[] = {
        {"width 1", 1, LineCapNone, 0, 10, 0.05f, 0.818f, 1},
        {"square cap", 1, LineCapSquare, -0.05f, 10.05f, 0.05f, 0.818f, 1},
        {"width 0.5 hairline", 0.5f, LineCapNone, 0, 10, 0.05f, 0.69f, 127 / 255.0f},
        {"unknown cap", 1, static_cast<ZTGenGuiLineCap>(7), 0, 10, 0.05f, 0.818f, 1},
    };
    for (const Case& c : cases) {
        ZTGenGuiLineStrip strip = lineStripAA({0, 0}, {10, 0}, c.width, c.cap, kRed);
        ASSERT_EQ(strip.count, 8) << c.name;
        // Vertices come in pairs across the line, from the fringe below, through the two core
        // edges, to the fringe above. Even indices lie at the first end and odd ones at the
        // second, so 2 and 4 are the core at the first end.
        const float ys[8] = {-c.outer, -c.outer, -c.core, -c.core, c.core, c.core, c.outer, c.outer};
        for (int i = 0; i < 8; ++i) {
            expectPoint(strip.positions[i], PointF{i % 2 ? c.xEnd : c.xStart, ys[i]}, c.name);
            bool core = i >= 2 && i <= 5;
            EXPECT_NEAR(strip.colors[i].a, core ? c.coreAlpha : 0, 1e-6) << c.name << " vertex " << i;
            // The fringe keeps the line's colour and fades through alpha alone.
            EXPECT_EQ(strip.colors[i].r, 1) << c.name;
        }
    }
}

TEST(ZTGenGuiShapesTest, CoreAlphaIsTheColoursAlphaAsAByte)
{
    struct Case {
        const char* name;
        float alpha, width;
        // The byte is cut, not rounded: 0.5 * 255 = 127.5 gives 127. An alpha above 1 is limited
        // before the hairline's width scales it, so 1e30 at width 0.5 gives 127 and not 255.
        float coreAlpha;
    } cases[] = {
        {"half", 0.5f, 1, 127 / 255.0f},
        {"half of a hairline", 0.5f, 0.5f, 63 / 255.0f},
        {"above 1", 1e30f, 1, 1},
        {"above 1, hairline", 1e30f, 0.5f, 127 / 255.0f},
        {"below 0", -2, 1, 0},
        {"NaN", std::nanf(""), 1, 0},
    };
    for (const Case& c : cases) {
        ZTGenGuiLineStrip strip = lineStripAA({0, 0}, {10, 0}, c.width, LineCapNone, RgbaF{1, 0, 0, c.alpha});
        ASSERT_EQ(strip.count, 8) << c.name;
        EXPECT_NEAR(strip.colors[2].a, c.coreAlpha, 1e-6) << c.name;
        EXPECT_EQ(strip.colors[0].a, 0) << c.name;
    }
}

TEST(ZTGenGuiShapesTest, WidthTableGrowsWithoutSteps)
{
    // Core half-width and fringe read back from a horizontal line.
    struct Case {
        // From width 1 to 2 both values grow in a straight line: 1.5 gives t = 0.215, midway
        // between 0.05 and 0.38. The rows at 1.999 and 2 show that there is no jump where that
        // range ends; from there on the fringe stays at 1.08.
        float width, t, r;
    } cases[] = {
        {1.5f, 0.215f, 0.924f}, {1.999f, 0.37967f, 1.07969f}, {2, 0.38f, 1.08f},   {2.5f, 0.67f, 1.08f},
        {3.5f, 1.2f, 1.08f},    {4.5f, 1.67f, 1.08f},         {5.5f, 2.2f, 1.08f}, {8, 3.5f, 1.08f},
    };
    for (const Case& c : cases) {
        ZTGenGuiLineStrip strip = lineStripAA({0, 0}, {10, 0}, c.width, LineCapNone, kRed);
        ASSERT_EQ(strip.count, 8);
        EXPECT_NEAR(strip.positions[4].y, c.t, kTolerance) << c.width;
        EXPECT_NEAR(strip.positions[6].y - strip.positions[4].y, c.r, kTolerance) << c.width;
    }
}

TEST(ZTGenGuiShapesTest, ThinSlantedLinesSnapTheirPerpendicular)
{
    const float t = 0.05f;
    // On a diagonal both components are t scaled by 0.7071, about 0.0354.
    const float d = 0.7071f * t;
    struct Case {
        const char* name;
        PointF to;
        // The expected offset from the line to its core edge. It depends on the class of slope and
        // not on the exact angle: {1, 3} gives (0.05, 0.005), although its true normal leans much
        // further.
        float tx, ty;
    } cases[] = {
        {"steep", {1, 3}, t, 0.1f * t},         {"steep falling", {1, -3}, t, 0.1f * t},
        {"rising diagonal", {3, 3}, -d, d},     {"flat", {3, 1}, 0.1f * t, t},
        {"falling diagonal", {3, -3}, d, d},    {"vertical", {0, 5}, t, 0},
    };
    for (const Case& c : cases) {
        ZTGenGuiLineStrip strip = lineStripAA({0, 0}, c.to, 1, LineCapNone, kRed);
        ASSERT_EQ(strip.count, 8) << c.name;
        expectPoint(strip.positions[4], PointF{c.tx, c.ty}, c.name);
        expectPoint(strip.positions[2], PointF{-c.tx, -c.ty}, c.name);
    }
}

TEST(ZTGenGuiShapesTest, WideSlantedLineUsesTheExactPerpendicularAndShortensItsEnds)
{
    // Width 4: t = 1.44, R = 1.08; direction (0.6, 0.8), normal (-0.8, 0.6).
    ZTGenGuiLineStrip strip = lineStripAA({0, 0}, {30, 40}, 4, LineCapNone, kRed);
    ASSERT_EQ(strip.count, 8);
    // The first end moves 0.5 along the direction to (0.3, 0.4). The core then lies 1.44 along the
    // normal, (-1.152, 0.864), and the fringe 1.44 + 1.08 = 2.52 along it, (-2.016, 1.512).
    expectPoint(strip.positions[4], PointF{0.3f - 1.152f, 0.4f + 0.864f}, "core, first end");
    expectPoint(strip.positions[6], PointF{0.3f - 2.016f, 0.4f + 1.512f}, "fringe, first end");
    expectPoint(strip.positions[3], PointF{29.7f + 1.152f, 39.6f - 0.864f}, "core, second end");
}

TEST(ZTGenGuiShapesTest, SquareCapsExtendOutwardsAlongTheLine)
{
    const float d = 0.7071f * 0.05f;
    struct Case {
        const char* name;
        PointF from, to;
        float width;
        // A cap adds the core's half-width beyond the end. The wide slanted line also loses the
        // 0.5 by which its ends are shortened, so it gains 1.44 - 0.5 = 0.94 along (0.6, 0.8),
        // which is (0.564, 0.752).
        PointF firstEnd, secondEnd;  // middle of the core at each end
    } cases[] = {
        {"vertical down", {0, 10}, {0, 0}, 1, {0, 10.05f}, {0, -0.05f}},
        {"rising diagonal", {0, 0}, {10, 10}, 1, {-d, -d}, {10 + d, 10 + d}},
        {"rising diagonal, leftwards", {10, 10}, {0, 0}, 1, {10 + d, 10 + d}, {-d, -d}},
        {"falling diagonal", {0, 10}, {10, 0}, 1, {-d, 10 + d}, {10 + d, -d}},
        {"wide slanted", {0, 0}, {30, 40}, 4, {-0.564f, -0.752f}, {30.564f, 40.752f}},
    };
    for (const Case& c : cases) {
        ZTGenGuiLineStrip strip = lineStripAA(c.from, c.to, c.width, LineCapSquare, kRed);
        ASSERT_EQ(strip.count, 8) << c.name;
        expectPoint(midpoint(strip.positions[2], strip.positions[4]), c.firstEnd, c.name);
        expectPoint(midpoint(strip.positions[3], strip.positions[5]), c.secondEnd, c.name);
    }
}

TEST(ZTGenGuiShapesTest, DegenerateLinesDrawNothing)
{
    // A NaN width needs its own row because every ordered comparison with NaN is false, so a plain
    // test for width <= 0 would let it through. The last row is about 0.014 long, so the limit is
    // not a plain length of 0.01.
    struct Case {
        const char* name;
        PointF to;
        float width;
    } cases[] = {
        {"width 0", {10, 0}, 0},          {"negative width", {10, 0}, -1}, {"NaN width", {10, 0}, std::nanf("")},
        {"shorter than 0.01", {0.01f, -0.01f}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineStripAA({0, 0}, c.to, c.width, LineCapNone, kRed).count, 0) << c.name;
}

TEST(ZTGenGuiShapesTest, OutlineIsTheSameForAnyCornerOrderAndCoversItsCorners)
{
    // The same box, x from 2 to 12 and y from 3 to 8, given by each of its corners and the
    // opposite one.
    const PointF corners[4][2] = {{{2, 3}, {12, 8}}, {{12, 8}, {2, 3}}, {{2, 8}, {12, 3}}, {{12, 3}, {2, 8}}};
    auto reference = rectFrameSegments(corners[0][0], corners[0][1], 2);
    for (auto& pair : corners) {
        auto sides = rectFrameSegments(pair[0], pair[1], 2);
        for (int i = 0; i < 4; ++i) {
            expectPoint(sides[i].from, reference[i].from, "from");
            expectPoint(sides[i].to, reference[i].to, "to");
        }
    }
    expectPoint(reference[0].from, PointF{1.1f, 3}, "bottom starts 0.45 w before the corner");
    expectPoint(reference[3].to, PointF{12, 8.9f}, "right ends 0.45 w past the corner");

    // Each side's opaque core reaches over the core of the side it meets.
    for (float width : {0.5f, 1.0f, 2.0f, 3.0f, 4.5f, 6.0f, 10.0f}) {
        auto sides = rectFrameSegments({0, 0}, {20, 20}, width);
        ZTGenGuiLineStrip bottom = lineStripAA(sides[0].from, sides[0].to, width, LineCapNone, kRed);
        ZTGenGuiLineStrip left = lineStripAA(sides[2].from, sides[2].to, width, LineCapNone, kRed);
        float t = bottom.positions[4].y;
        // The left side's core spans x from -t to t, so the bottom core must start at -t or
        // further left, or the corner would show a notch. At width 2 the side starts 0.9 out and t
        // is only 0.38.
        EXPECT_LE(bottom.positions[2].x, -t) << width;
        EXPECT_GE(bottom.positions[3].x, 20 + t) << width;
        EXPECT_LE(left.positions[2].y, -t) << width;
        EXPECT_GE(left.positions[3].y, 20 + t) << width;
    }
}

TEST(ZTGenGuiShapesTest, DotsAndCircles)
{
    auto octagon = octagonVertices({10.5f, 10.5f}, 4);
    // Size 4 puts the points 1.5 from the centre on each axis, at the corners and side middles of
    // a square. The diamond of size 4 below reaches 2.
    const PointF expectedOctagon[8] = {{9, 10.5f}, {9, 9}, {10.5f, 9}, {12, 9}, {12, 10.5f}, {12, 12}, {10.5f, 12}, {9, 12}};
    for (int i = 0; i < 8; ++i)
        expectPoint(octagon[i], expectedOctagon[i], "octagon");

    auto diamond = diamondVertices({1, 2}, 4);
    const PointF expectedDiamond[4] = {{-1, 2}, {1, 0}, {3, 2}, {1, 4}};
    for (int i = 0; i < 4; ++i)
        expectPoint(diamond[i], expectedDiamond[i], "diamond");

    PointF dots[5];
    // The line is cut into five equal parts with a dot in the middle of each, so x runs 1, 3, 5,
    // 7, 9 and neither end point gets a dot.
    dottedLineCentres({0, 0}, {10, -20}, 5, dots);
    for (int i = 0; i < 5; ++i)
        expectPoint(dots[i], PointF{1.0f + 2 * i, -2.0f - 4 * i}, "dotted line");

    PointF ring[4];
    // The last factor scales centre and radius alike: centre (1, 0) becomes (2, 0) and radius 10
    // becomes 20. Starting at a quarter turn, the first dot is at (2, 20).
    dottedCircleCentres({1, 0}, 10, static_cast<float>(M_PI / 2), 4, 2, ring);
    const PointF expectedRing[4] = {{2, 20}, {-18, 0}, {2, -20}, {22, 0}};
    for (int i = 0; i < 4; ++i)
        expectPoint(ring[i], expectedRing[i], "dotted circle");

    // Four segments need five points, since the last repeats the first to close the circle.
    PointF circle[5];
    circleVertices({0, 1}, 3, 4, 2, circle);
    const PointF expectedCircle[5] = {{6, 2}, {0, 8}, {-6, 2}, {0, -4}, {6, 2}};
    for (int i = 0; i < 5; ++i)
        expectPoint(circle[i], expectedCircle[i], "solid circle");

    // The bytes for this many points exceed what 64 bits can count, and the buffer must report
    // itself invalid.
    EXPECT_FALSE(ZTGenGuiPointBuffer(UINT64_MAX).isValid());
}

TEST(ZTGenGuiShapesTest, RectangleUtilities)
{
    struct Case {
        const char* name;
        // Touching and separate rectangles give different results: contact yields a rectangle of
        // zero width or height at the place of contact, while a gap yields all zeros. An inset
        // applies to both sides, so 10 wide inset by 1 leaves 8.
        RectF result, expected;
    } cases[] = {
        {"standardize", rectStandardize({{10, 10}, {-4, -6}}), {{6, 4}, {4, 6}}},
        {"standardize keeps a normal rectangle", rectStandardize({{1, 2}, {3, 4}}), {{1, 2}, {3, 4}}},
        {"inset", rectInset({{0, 0}, {10, 8}}, 1, 2), {{1, 2}, {8, 4}}},
        {"negative inset enlarges", rectInset({{0, 0}, {10, 8}}, -1, -1), {{-1, -1}, {12, 10}}},
        {"overlap", rectIntersection({{0, 0}, {10, 10}}, {{5, -5}, {10, 10}}), {{5, 0}, {5, 5}}},
        {"overlap of unstandardised", rectIntersection({{10, 10}, {-10, -10}}, {{15, 5}, {-10, -10}}), {{5, 0}, {5, 5}}},
        {"touching edge", rectIntersection({{0, 0}, {10, 10}}, {{10, 2}, {5, 5}}), {{10, 2}, {0, 5}}},
        {"touching corner", rectIntersection({{0, 0}, {10, 10}}, {{10, 10}, {5, 5}}), {{10, 10}, {0, 0}}},
        {"apart", rectIntersection({{0, 0}, {10, 10}}, {{10.5f, 2}, {5, 5}}), {{0, 0}, {0, 0}}},
        {"apart vertically", rectIntersection({{3, 3}, {10, 10}}, {{3, -5}, {5, 5}}), {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

}  // namespace
