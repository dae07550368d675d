// Points in rectangles, colour arithmetic and the polygons of paths and groups of squares.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "generic/gui/ZTGenGuiUtils.h"

namespace {

using engine::PointArray;
using engine::PointF;
using engine::RectF;
using engine::Rgb8;
using engine::RgbaF;

// Tests run tables of cases against the static helpers of ZTGenGuiUtils, turning the engine arrays
// they return into plain vectors that gtest can compare and print. Point arrays built for a test
// and those returned by the helpers are used as raw pointers and not deleted here; the shared pool
// is drained after each test, so no such pointer may be kept from one test to the next.
class ZTGenGuiUtilsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

PointArray* points(std::initializer_list<PointF> list)
{
    PointArray* array = PointArray::create();
    for (PointF p : list)
        array->addPoint(p);
    return array;
}

// Null and an empty array both become an empty vector, so a test that must tell them apart has to
// check the pointer itself, as the empty block below does.
std::vector<PointF> asVector(const PointArray* array)
{
    return array ? std::vector<PointF>(array->begin(), array->end()) : std::vector<PointF>();
}

// The cast is unchecked and the array is dereferenced at once: it must not be null and may hold
// nothing but point arrays.
std::vector<std::vector<PointF>> polygonsOf(const engine::Array* array)
{
    std::vector<std::vector<PointF>> result;
    for (engine::Object* polygon : *array)
        result.push_back(asVector(static_cast<PointArray*>(polygon)));
    return result;
}

TEST_F(ZTGenGuiUtilsTest, PointsAndRectangles)
{
    const RectF rect{{0, 0}, {10, 20}};
    // The same area as rect, described from the opposite corner: 10 - 10 = 0 and 20 - 20 = 0. A
    // negative size must therefore change none of the results.
    const RectF flipped{{10, 20}, {-10, -20}};
    struct Case {
        const char* name;
        PointF point;
        // The nearest point of the rectangle: each coordinate is clamped on its own, so (12, 25)
        // gives (10, 20) and (-3, 7) gives (0, 7).
        PointF bound;
        bool inside;
        // A point inside or on an edge goes to the corner of its quadrant, with a tie at the
        // centre going up and right; a point outside stays where it is.
        PointF outBound;
    } cases[] = {
        {"centre", {5, 10}, {5, 10}, true, {10, 20}},
        {"lower-left quadrant", {1, 2}, {1, 2}, true, {0, 0}},
        {"upper-left quadrant", {4, 15}, {4, 15}, true, {0, 20}},
        {"on the left edge", {0, 7}, {0, 7}, true, {0, 0}},
        {"on the top-right corner", {10, 20}, {10, 20}, true, {10, 20}},
        {"left of it", {-3, 7}, {0, 7}, false, {-3, 7}},
        {"above and right", {12, 25}, {10, 20}, false, {12, 25}},
        {"just below", {5, -0.001f}, {5, 0}, false, {5, -0.001f}},
    };
    for (const Case& c : cases) {
        for (const RectF& r : {rect, flipped}) {
            EXPECT_EQ(ZTGenGuiUtils::boundPoint(c.point, r), c.bound) << c.name;
            EXPECT_EQ(ZTGenGuiUtils::isPointInRect(c.point, r), c.inside) << c.name;
            EXPECT_EQ(ZTGenGuiUtils::outBoundPoint(c.point, r), c.outBound) << c.name;
        }
    }
}

TEST_F(ZTGenGuiUtilsTest, ContrastOfPackedColours)
{
    struct Case {
        uint32_t a, b;
        // 1 when both the brightness and the colour difference reach their thresholds, 0 when just
        // one does, -1 when neither does.
        int match;
    } cases[] = {
        {0xFFFFFF, 0x000000, 1},   // brightness difference 255, colour difference 765
        {0x123456, 0x123456, -1},  // equal
        {0xFFFF00, 0x0000FF, 1},   // 226 and 765
        {0x0000FF, 0xFF0000, 0},   // 47 and 510: different enough, too close in brightness
        {0x808080, 0x000000, 0},   // 128 and 384: bright enough, not different enough
        {0x000000, 0x00007D, -1},
    };
    // The thresholds are 125 for brightness and 500 for the summed channel differences. In the
    // last row 0x7D is 125 in blue alone, which weighs little in brightness (about 14), so both
    // fall short.
    for (const Case& c : cases)
        EXPECT_EQ(ZTGenGuiUtils::getContrastMatchForColor(c.a, c.b, 125, 500), c.match) << std::hex << c.a << " " << c.b;

    // Black reads best on yellow; on grey the better of two near misses wins, the first on a tie.
    EXPECT_EQ(ZTGenGuiUtils::getBetterContrastForColor(0xFFFF00, 0x000000, 0xFFFFFF), 0x000000u);
    // The candidates are swapped to show that the better match wins from either place.
    EXPECT_EQ(ZTGenGuiUtils::getBetterContrastForColor(0xFFFF00, 0xFFFFFF, 0x000000), 0x000000u);
    EXPECT_EQ(ZTGenGuiUtils::getBetterContrastForColor(0x808080, 0x000000, 0x7F7F7F), 0x000000u);
    EXPECT_EQ(ZTGenGuiUtils::getBetterContrastForColor(0x808080, 0x7F7F7F, 0x000000), 0x000000u);
    // Both candidates match with -1, so the first wins although the second is slightly further
    // from the grey.
    EXPECT_EQ(ZTGenGuiUtils::getBetterContrastForColor(0x808080, 0x7F7F7F, 0x7E7E7E), 0x7F7F7Fu);
}

TEST_F(ZTGenGuiUtilsTest, ColourArithmetic)
{
    struct Case {
        const char* name;
        // Channels are truncated, not rounded: 200 x 127 / 255 = 99.6 gives 99 in the blend.
        // Interpolating past the end wraps at first (250 x 1.2 = 300, and 300 - 256 = 44), while
        // values far beyond the integer range end at 0 or 255.
        Rgb8 result, expected;
    } cases[] = {
        {"opaque black stays", ZTGenGuiUtils::getColorWithOpacity(Rgb8{0, 0, 0}, 255), {0, 0, 0}},
        {"transparent black is white", ZTGenGuiUtils::getColorWithOpacity(Rgb8{0, 0, 0}, 0), {255, 255, 255}},
        {"opacity above 255 counts as 255", ZTGenGuiUtils::getColorWithOpacity(Rgb8{10, 20, 30}, 400), {10, 20, 30}},
        {"negative opacity counts as 0", ZTGenGuiUtils::getColorWithOpacity(Rgb8{10, 20, 30}, -5), {255, 255, 255}},
        {"half over white", ZTGenGuiUtils::getColorWithOpacity(Rgb8{10, 100, 250}, 128), {132, 177, 252}},
        {"blend, top weight 128/255", ZTGenGuiUtils::getColorBlended({200, 0, 0}, {0, 200, 0}, 128), {100, 99, 0}},
        {"blend, opaque top", ZTGenGuiUtils::getColorBlended({1, 2, 3}, {200, 200, 200}, 255), {1, 2, 3}},
        {"blend, clamped alpha", ZTGenGuiUtils::getColorBlended({1, 2, 3}, {200, 200, 200}, -1), {200, 200, 200}},
        {"interpolate a quarter", ZTGenGuiUtils::getColorInterpolated({0, 100, 200}, {100, 200, 0}, 0.25f), {25, 125, 150}},
        {"interpolate truncates", ZTGenGuiUtils::getColorInterpolated({0, 0, 0}, {255, 1, 3}, 0.5f), {127, 0, 1}},
        {"interpolate past the end keeps the low byte", ZTGenGuiUtils::getColorInterpolated({0, 0, 0}, {250, 100, 0}, 1.2f), {44, 120, 0}},
        {"interpolate far past the end", ZTGenGuiUtils::getColorInterpolated({0, 10, 0}, {200, 0, 0}, 1e30f), {255, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name << ": " << int(c.result.r) << " " << int(c.result.g) << " " << int(c.result.b);

    // The colour is laid over white, 0.2 x 0.5 + 0.5 = 0.6; its own alpha of 0.3 plays no part and
    // the result is opaque.
    EXPECT_EQ(ZTGenGuiUtils::getColorWithOpacity(RgbaF{0.2f, 0.4f, 1, 0.3f}, 0.5f), (RgbaF{0.6f, 0.7f, 1, 1}));
    EXPECT_EQ(ZTGenGuiUtils::getColorWithOpacity(RgbaF{0.2f, 0.4f, 1, 0.3f}, 2), (RgbaF{0.2f, 0.4f, 1, 1}));

    // Darker scales a channel by 1 - amount, lighter moves it toward 255 by that share: 0x10 at
    // 0.25 gives 12 (0x0C) or 16 + 59.75, cut to 75 (0x4B). The channels are limited, not the
    // amount, so darkening by -1e30 drives 0x10 up to 0xFF while a zero channel stays zero.
    // Not-a-number gives black.
    struct Gradient {
        uint32_t color;
        float amount;
        bool darker;
        uint32_t expected;
    } gradients[] = {
        {0x808080, 0.5f, true, 0x404040}, {0x808080, 0.5f, false, 0xBFBFBF}, {0x10FF00, 0.25f, true, 0x0CBF00},
        {0x10FF00, 0.25f, false, 0x4BFF3F}, {0x808080, 2, false, 0xFFFFFF}, {0x808080, 2, true, 0x000000},
        {0x10FF00, 1e30f, false, 0xFFFFFF}, {0x10FF00, -1e30f, true, 0xFFFF00}, {0x10FF00, 1e30f, true, 0x000000},
        {0x10FF00, std::nanf(""), false, 0x000000},
    };
    for (const Gradient& g : gradients)
        EXPECT_EQ(ZTGenGuiUtils::getGradientForColor(g.color, g.amount, g.darker), g.expected) << std::hex << g.color;
}

TEST_F(ZTGenGuiUtilsTest, StripAndOutlineOfGridPaths)
{
    struct Case {
        const char* name;
        std::vector<PointF> path;
        // Two points for each path point, left of the direction of travel first. With width 2 they
        // lie 1 to the side, the ends reach 1 beyond the path, and a turn gets its inner and outer
        // corner: (9, 1) and (11, -1) for the left turn at (10, 0). A single point is treated as
        // travelling down and gives a full square.
        std::vector<PointF> strip;
    } cases[] = {
        {"straight", {{0, 0}, {10, 0}}, {{-1, 1}, {-1, -1}, {11, 1}, {11, -1}}},
        {"left turn", {{0, 0}, {10, 0}, {10, 10}}, {{-1, 1}, {-1, -1}, {9, 1}, {11, -1}, {9, 11}, {11, 11}}},
        {"right turn", {{0, 0}, {10, 0}, {10, -10}}, {{-1, 1}, {-1, -1}, {11, 1}, {9, -1}, {11, -11}, {9, -11}}},
        {"downwards then left", {{0, 10}, {0, 0}, {-10, 0}}, {{1, 11}, {-1, 11}, {1, -1}, {-1, 1}, {-11, -1}, {-11, 1}}},
        {"one point", {{5, 5}}, {{6, 6}, {4, 6}, {6, 4}, {4, 4}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        PointArray* path = PointArray::create();
        for (PointF p : c.path)
            path->addPoint(p);
        EXPECT_EQ(asVector(ZTGenGuiUtils::getPolygonStripFromPath(path, 2)), c.strip) << c.name;
        // The outline is derived from the strip: left points forwards, then right points
        // backwards. Four strip points are taken in the order 0, 2, 3, 1, which closes the shape
        // without crossing itself.
        std::vector<PointF> outline;
        for (size_t i = 0; i < c.strip.size(); i += 2)
            outline.push_back(c.strip[i]);
        // Counting down to 2 keeps the unsigned index from passing below zero, and an empty strip
        // skips the loop.
        for (size_t i = c.strip.size(); i >= 2; i -= 2)
            outline.push_back(c.strip[i - 1]);
        EXPECT_EQ(asVector(ZTGenGuiUtils::getPolygonOutlineFromPath(path, 2)), outline) << c.name;
    }
    // Written out in full, so that the outline is also checked against literal points and not just
    // against the order built above.
    EXPECT_EQ(asVector(ZTGenGuiUtils::getPolygonOutlineFromPath(points({{0, 0}, {10, 0}}), 2)),
              (std::vector<PointF>{{-1, 1}, {11, 1}, {11, -1}, {-1, -1}}));
}

TEST_F(ZTGenGuiUtilsTest, OutlinesOfGroupsOfSquares)
{
    using Polygon = std::vector<PointF>;
    PointArray* block = PointArray::create();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            block->addPoint(PointF{x * 10.0f, y * 10.0f});
    // The block without its middle square, which leaves a hole.
    PointArray* ring = PointArray::create();
    for (PointF corner : *block)
        if (corner != PointF{10, 10})
            ring->addPoint(corner);
    struct Case {
        const char* name;
        PointArray* corners;
        // Corners are the lower-left ones of squares with side 10. An edge shared by two squares
        // drops out and points along a straight side are merged, so two neighbours give 4 points,
        // not 6. Polygons run clockwise from the top left, holes too. A polygon may be empty: the
        // full block has an empty second one where the ring has its hole, and a duplicated square
        // cancels all its own edges.
        std::vector<Polygon> polygons;
    } cases[] = {
        {"single square", points({{0, 0}}), {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}}},
        {"two squares", points({{0, 0}, {10, 0}}), {{{0, 10}, {20, 10}, {20, 0}, {0, 0}}}},
        {"3 x 3 block", block, {{{0, 30}, {30, 30}, {30, 0}, {0, 0}}, {}}},
        {"ring", ring, {{{0, 30}, {30, 30}, {30, 0}, {0, 0}}, {{10, 20}, {20, 20}, {20, 10}, {10, 10}}}},
        {"L shape", points({{0, 0}, {10, 0}, {0, 10}}), {{{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}}},
        {"two apart", points({{0, 0}, {20, 0}}), {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{20, 10}, {30, 10}, {30, 0}, {20, 0}}}},
        {"below the origin", points({{-20, -20}}), {{{-20, -10}, {-10, -10}, {-10, -20}, {-20, -20}}}},
        {"fractions truncated", points({{0.9f, 0.5f}}), {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}}},
        {"duplicate cancels", points({{0, 0}, {0, 0}}), {{}}},
        {"none", PointArray::create(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(polygonsOf(ZTGenGuiUtils::getPolygonsOutlineFromGroup(c.corners, 10)), c.polygons) << c.name;

    // Unlike the group call, this returns the outer outline alone, and null rather than an empty
    // array when there are no squares.
    EXPECT_EQ(asVector(ZTGenGuiUtils::getPolygonOutlineFromBlock(block, 10)), (Polygon{{0, 30}, {30, 30}, {30, 0}, {0, 0}}));
    EXPECT_EQ(ZTGenGuiUtils::getPolygonOutlineFromBlock(PointArray::create(), 10), nullptr);
}

TEST_F(ZTGenGuiUtilsTest, DottedLinePointsAreTheCentresOfEqualParts)
{
    // Four parts of (2, -1) each, with a point half a part in: (1, -0.5), then one whole part
    // further each time. The two ends of the line are not among the points.
    EXPECT_EQ(asVector(ZTGenGuiUtils::getDottedLinePoints({0, 0}, {8, -4}, 4)),
              (std::vector<PointF>{{1, -0.5f}, {3, -1.5f}, {5, -2.5f}, {7, -3.5f}}));
    // Zero parts must give an empty array, not null, since count() is called on the result
    // directly.
    EXPECT_EQ(ZTGenGuiUtils::getDottedLinePoints({0, 0}, {8, -4}, 0)->count(), 0);
}

}  // namespace
