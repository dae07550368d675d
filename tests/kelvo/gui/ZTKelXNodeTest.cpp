// The X node drawn for real: both diagonals of its frame in its colour, alpha included, and
// nothing while its colour was never set.
#include <gtest/gtest.h>

#include "PhoneFixture.h"
#include "kelvo/ZTKelXNode.h"

namespace {

using engine::PointF;
using engine::Rgb8;

class ZTKelXNodeTest : public PhoneFixture {
protected:
    // A frame of (2, 2, 10, 10) at scale 8: on screen from (16, 16) to (96, 96).
    ZTKelXNode* mark()
    {
        ZTKelXNode* node = ZTKelXNode::create(engine::RectF{{2, 2}, {10, 10}});
        node->setAnchorPoint(PointF{0, 0});
        node->setScale(8);
        node->setWidth(1);
        return node;
    }
};

TEST_F(ZTKelXNodeTest, DrawsBothDiagonalsInItsColour)
{
    struct Case {
        const char* name;
        engine::RgbaF color;
        Rgb8 expected;
    } cases[] = {
        {"opaque", {1, 1, 1, 1}, {255, 255, 255}},
        {"half transparent", {1, 1, 1, 0.5f}, {128, 128, 128}},
        {"colour never set", {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZTKelXNode* node = mark();
        if (c.color.a > 0)
            node->setColor(c.color);
        EXPECT_EQ(node->getFrame(), (engine::RectF{{2, 2}, {10, 10}}));
        render([node] { node->visit(); });
        // Away from the centre, where the two cross and a transparent colour adds up.
        for (PointF at : {PointF{30, 30}, PointF{82, 82}, PointF{30, 82}, PointF{82, 30}})
            EXPECT_TRUE(colorNear(static_cast<int>(at.x), static_cast<int>(at.y), c.expected, 12));
        // Off the diagonals, and past the frame's corners.
        for (PointF at : {PointF{56, 30}, PointF{30, 56}, PointF{10, 10}, PointF{102, 102}})
            EXPECT_TRUE(colorNear(static_cast<int>(at.x), static_cast<int>(at.y), Rgb8{0, 0, 0}, 12));
    }
}

}  // namespace
