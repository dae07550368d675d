// The bridge node drawn for real: where its lines and band land around the centre line, what it
// draws with nothing to show, and line widths that follow the on-screen scale.
#include <gtest/gtest.h>

#include "PhoneFixture.h"
#include "kelvo/ZTKelBridgeNode.h"

namespace {

using engine::PointF;
using engine::Rgb8;

const Rgb8 red{255, 0, 0};
const Rgb8 blue{0, 0, 255};
const Rgb8 black{0, 0, 0};

class ZTKelBridgeNodeTest : public PhoneFixture {
protected:
    // A bridge from (10, 20) to (50, 20) or (20, 10) to (20, 50) in node coordinates, band from
    // end to end, red lines of width 2 on a blue band.
    ZTKelBridgeNode* bridge(bool vertical, int count, bool showBg, int bgWidth, float scale)
    {
        ZTKelBridgeNode* node = ZTKelBridgeNode::create();
        node->setAnchorPoint(PointF{0, 0});
        node->setScale(scale);
        PointF start = vertical ? PointF{20, 10} : PointF{10, 20};
        PointF end = vertical ? PointF{20, 50} : PointF{50, 20};
        node->setStart(start);
        node->setEnd(end);
        node->setBgStart(start);
        node->setBgEnd(end);
        node->setColor(red);
        node->setBgColor(blue);
        node->setWidth(2);
        node->setCount(count);
        node->setShowBg(showBg);
        node->setBgWidth(bgWidth);
        return node;
    }
    void draw(ZTKelBridgeNode* node)
    {
        render([node] { node->visit(); });
    }
};

TEST_F(ZTKelBridgeNodeTest, DoubleBridgeLinesLieInsideTheBand)
{
    // At scale 4 the node's (10, 20)-(50, 20) is (40, 80)-(200, 80) on screen; with a band width
    // of 12 the lines are 0.3 x 12 = 3.6 off the centre line (14.4 on screen), the band 6 (24).
    draw(bridge(false, 2, true, 12, 4));
    struct Sample {
        int x, y;
        Rgb8 expected;
    } samples[] = {
        {120, 94, red},     // upper line at 80 + 14.4
        {120, 65, red},     // lower line at 80 - 14.4
        {120, 80, blue},    // between the lines
        {120, 101, blue},   // band beyond the upper line, up to 104
        {120, 58, blue},    // and below the lower one, down to 56
        {120, 106, black},  // beyond the band
        {120, 53, black},
        {38, 80, black},    // the band has square ends at the bridge's ends
        {202, 94, black},   // and the lines have no caps
        {42, 80, blue},
        {198, 94, red},
    };
    for (const Sample& sample : samples)
        EXPECT_TRUE(colorNear(sample.x, sample.y, sample.expected, 8));
}

TEST_F(ZTKelBridgeNodeTest, VerticalBridgeTurnsLineAndBand)
{
    // (20, 10)-(20, 50) at scale 2: the line along x = 40 from y = 20 to 100, a band 10 wide.
    draw(bridge(true, 1, true, 10, 2));
    EXPECT_TRUE(colorNear(40, 60, red, 8));
    EXPECT_TRUE(colorNear(46, 60, blue, 8));
    EXPECT_TRUE(colorNear(33, 60, blue, 8));
    EXPECT_TRUE(colorNear(52, 60, black, 8));
    EXPECT_TRUE(colorNear(40, 103, black, 8));
}

TEST_F(ZTKelBridgeNodeTest, NothingToShowDrawsNothing)
{
    struct Case {
        const char* name;
        int count;
        bool showBg;
        bool sameEnds;
        Rgb8 atLine;
    } cases[] = {
        {"no line, no band", 0, false, false, black},
        {"band only", 0, true, false, blue},
        {"count out of range", 3, false, false, black},
        {"ends that coincide", 1, false, true, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZTKelBridgeNode* node = bridge(false, c.count, c.showBg, 12, 4);
        if (c.sameEnds)
            node->setEnd(node->getStart());
        draw(node);
        EXPECT_TRUE(colorNear(120, 80, c.atLine, 8));
        EXPECT_TRUE(colorNear(20, 80, black, 8));
    }
}

TEST_F(ZTKelBridgeNodeTest, LineWidthFollowsTheScale)
{
    // The pixels of a column that the line covers at least half: twice as many at twice the scale.
    auto coveredRows = [this](float scale) {
        draw(bridge(false, 1, false, 12, scale));
        int column = static_cast<int>(30 * scale);
        int rows = 0;
        for (int y = 0; y < kHeight; ++y)
            rows += pixelAt(column, y).r >= 128 ? 1 : 0;
        return rows;
    };
    int single = coveredRows(2);
    int doubled = coveredRows(4);
    EXPECT_GE(single, 3);
    EXPECT_NEAR(doubled, 2 * single, 1);
}

}  // namespace
