// The orientation's one table: the grid step of a drag in each orientation (ties and a movement
// of zero included), the cell at a square and back, the angle of the numbers, and host numbers
// out of range.
#include <cmath>

#include <gtest/gtest.h>

#include "generic/gui/Orientation.h"

namespace {

using engine::PointF;

TEST(OrientationTest, DragStepsAlongTheDominantAxisTable)
{
    struct Case {
        int orientation;
        PointF movement;
        int row, col;
    } cases[] = {
        {0, {5, 1}, 0, 1},   {0, {-5, 1}, 0, -1},  {0, {1, 5}, -1, 0},  {0, {1, -5}, 1, 0},
        {1, {5, 1}, 1, 0},   {1, {-5, 1}, -1, 0},  {1, {1, 5}, 0, 1},   {1, {1, -5}, 0, -1},
        {2, {5, 1}, 0, -1},  {2, {-5, 1}, 0, 1},   {2, {1, 5}, 1, 0},   {2, {1, -5}, -1, 0},
        {3, {5, 1}, -1, 0},  {3, {-5, 1}, 1, 0},   {3, {1, 5}, 0, -1},  {3, {1, -5}, 0, 1},
        // A tie goes to y; no movement at all points as a y of zero does in each orientation.
        {0, {3, 3}, -1, 0},  {1, {3, -3}, 0, -1},  {0, {0, 0}, -1, 0},  {1, {0, 0}, 0, -1},
        {2, {0, 0}, 1, 0},   {3, {0, 0}, 0, 1},    {9, {5, 1}, 0, 1},
        {0, {std::nanf(""), 1}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " moving " << c.movement.x << ","
                                        << c.movement.y);
        const Orientation::GridCell step = Orientation(c.orientation).stepToward(c.movement);
        EXPECT_EQ(step.row, c.row);
        EXPECT_EQ(step.col, c.col);
    }
}

TEST(OrientationTest, SquaresAndCellsMapBothWaysAndNumbersTurnUpright)
{
    struct Case {
        int orientation;
        float angle;
        bool turned;
        int row, col;  // of the square (1, 0) on a grid of 3 rows and 4 columns
    } cases[] = {
        {0, 0, false, 2, 1}, {1, -90, true, 1, 0}, {2, 180, false, 0, 2}, {3, 90, true, 1, 3}, {-1, 0, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const Orientation orientation(c.orientation);
        EXPECT_EQ(orientation.getValue(), c.orientation < 0 ? 0 : c.orientation);
        EXPECT_FLOAT_EQ(orientation.getAngle(), c.angle);
        EXPECT_EQ(orientation.getIsTurned(), c.turned);
        const Orientation::GridCell cell = orientation.cellAt(1, 0, 3, 4);
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.col, c.col);
        for (int x = -1; x <= 4; ++x)
            for (int y = -1; y <= 4; ++y) {
                const Orientation::GridCell at = orientation.cellAt(x, y, 3, 4);
                const Orientation::Square back = orientation.squareOf(at.row, at.col, 3, 4);
                EXPECT_EQ(back.x, x);
                EXPECT_EQ(back.y, y);
            }
    }
}

}  // namespace
