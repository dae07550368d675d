// Orientation: the one table of the four device orientations and what follows from it.
#include "generic/gui/Orientation.h"

#include <cmath>

namespace {

// Along which grid axis, and which way, each screen axis runs: a step of +1 square along x
// changes the row by rowPerX and the column by colPerX; the same for y. Exactly one of each
// pair is not 0.
struct Mapping {
    int rowPerX, rowPerY;
    int colPerX, colPerY;
    float angle;
};

const Mapping mappings[] = {
    {0, -1, 1, 0, 0},    // 0: columns to the right, rows downwards
    {1, 0, 0, 1, -90},   // 1: rows to the right, columns upwards
    {0, 1, -1, 0, 180},  // 2: columns to the left, rows upwards
    {-1, 0, 0, -1, 90},  // 3: rows to the left, columns downwards
};

const Mapping& mappingOf(int value)
{
    return mappings[value];
}

// The index at square 0 of an axis that runs backwards is the last one.
int firstIndex(int perX, int perY, int count)
{
    return perX + perY < 0 ? count - 1 : 0;
}

// +1 or -1: which way a movement of d points along a screen axis. Zero points forwards along an
// axis that runs along the rows and backwards along one that runs along the columns.
int direction(float d, bool alongRows)
{
    return d > 0 || (d == 0 && alongRows) ? 1 : -1;
}

}  // namespace

Orientation::Orientation(int hostValue) : value(hostValue >= 1 && hostValue <= 3 ? hostValue : 0) {}

bool Orientation::getIsTurned() const
{
    return mappingOf(value).rowPerX != 0;
}

float Orientation::getAngle() const
{
    return mappingOf(value).angle;
}

Orientation::GridCell Orientation::cellAt(int x, int y, int rows, int cols) const
{
    const Mapping& m = mappingOf(value);
    return GridCell{firstIndex(m.rowPerX, m.rowPerY, rows) + m.rowPerX * x + m.rowPerY * y,
                    firstIndex(m.colPerX, m.colPerY, cols) + m.colPerX * x + m.colPerY * y};
}

Orientation::Square Orientation::squareOf(double row, double col, int rows, int cols) const
{
    const Mapping& m = mappingOf(value);
    const double rowFromFirst = row - firstIndex(m.rowPerX, m.rowPerY, rows);
    const double colFromFirst = col - firstIndex(m.colPerX, m.colPerY, cols);
    // Each step is +1 or -1, so it is its own inverse.
    return Square{m.rowPerX != 0 ? rowFromFirst * m.rowPerX : colFromFirst * m.colPerX,
                  m.rowPerY != 0 ? rowFromFirst * m.rowPerY : colFromFirst * m.colPerY};
}

Orientation::GridCell Orientation::stepToward(engine::PointF movement) const
{
    const Mapping& m = mappingOf(value);
    if (std::fabs(movement.x) > std::fabs(movement.y)) {
        const int way = direction(movement.x, m.rowPerX != 0);
        return GridCell{way * m.rowPerX, way * m.colPerX};
    }
    const int way = direction(movement.y, m.rowPerY != 0);
    return GridCell{way * m.rowPerY, way * m.colPerY};
}
