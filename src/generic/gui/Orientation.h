// Orientation: the device orientation the board follows (0 to 3, as the host reports it) and,
// from one table, what it means for the board: which grid axis each screen axis runs along, the
// cell at a square and back, the grid step of a drag, and the turn that keeps numbers upright.
// On the engine's geometry only.
#pragma once

#include "engine/base/Geometry.h"

class Orientation {
public:
    // A cell of the grid, or a step between cells.
    struct GridCell {
        int row;
        int col;
    };
    // A square of the grid on screen: whole cells right of and above the grid's lower-left corner.
    struct Square {
        double x;
        double y;
    };

    Orientation() = default;
    // 1, 2 and 3 as they are; any other number is 0.
    explicit Orientation(int hostValue);

    int getValue() const { return value; }
    // The grid's rows run along the screen's x axis (orientations 1 and 3).
    bool getIsTurned() const;
    // Degrees the numbers turn with the device, so that they stay upright on screen.
    float getAngle() const;

    // The cell at a square, for a grid of rows x cols; outside the grid for squares off it.
    GridCell cellAt(int x, int y, int rows, int cols) const;
    // The square of a cell: the inverse of cellAt, in doubles, so that the null position's
    // smallest int stays in range.
    Square squareOf(double row, double col, int rows, int cols) const;
    // The grid neighbour a movement on screen points at, along its dominant axis. A movement of
    // zero along that axis points the way its table says.
    GridCell stepToward(engine::PointF movement) const;

    bool operator==(const Orientation& other) const { return value == other.value; }
    bool operator!=(const Orientation& other) const { return value != other.value; }

private:
    int value = 0;
};
