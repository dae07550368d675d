// ZTGenGuiUtils: static helpers the board views share: the zoom factor, points in rectangles,
// colour arithmetic, polygons from grid paths and groups of squares, and the world hit test.
#pragma once

#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/PointArray.h"

class ZTGenGuiUtils {
public:
    // Rectangles with negative sizes behave like their standardised form throughout.
    static engine::PointF boundPoint(engine::PointF point, const engine::RectF& rect);
    // Edges count as inside.
    static bool isPointInRect(engine::PointF point, const engine::RectF& rect);
    // A point inside moves to the rectangle's corner in its quadrant; one outside stays.
    static engine::PointF outBoundPoint(engine::PointF point, const engine::RectF& rect);

    // Readability of two packed 0xRRGGBB colours: 1 when both the brightness difference and
    // the colour difference reach their limits, -1 when neither does, 0 otherwise.
    static int getContrastMatchForColor(uint32_t color, uint32_t other, int brightnessLimit, int differenceLimit);
    // Whichever of two packed colours reads better on the given one (the first on a tie).
    static uint32_t getBetterContrastForColor(uint32_t color, uint32_t first, uint32_t second);

    // The colour seen with the opacity (0..1, clamped) over white; alpha 1.
    static engine::RgbaF getColorWithOpacity(const engine::RgbaF& color, float opacity);
    // The same with an opacity 0..255 (clamped).
    static engine::Rgb8 getColorWithOpacity(engine::Rgb8 color, int opacity);
    // Top over bottom with the alpha 0..255 (clamped).
    static engine::Rgb8 getColorBlended(engine::Rgb8 top, engine::Rgb8 bottom, int alpha);
    // From the one colour (t = 0) to the other (t = 1); t is not clamped.
    static engine::Rgb8 getColorInterpolated(engine::Rgb8 from, engine::Rgb8 to, float t);
    // Each byte of the packed colour moved by the amount towards black or white, kept in 0..255.
    static uint32_t getGradientForColor(uint32_t color, float amount, bool darker);

    // A triangle strip of two vertices per point covering a path of horizontal and vertical
    // segments with a band of the width: square ends, mitred corners.
    static engine::PointArray* getPolygonStripFromPath(const engine::PointArray* path, float width);
    // The same band as a closed outline: left side in path order, right side back.
    static engine::PointArray* getPolygonOutlineFromPath(const engine::PointArray* path, float width);
    // Outlines (corner points only, clockwise from the upper-left corner) of a set of equal
    // squares given by their lower-left corners: an object array of point arrays.
    static engine::Array* getPolygonsOutlineFromGroup(const engine::PointArray* corners, float side);
    // The first of those outlines, or none.
    static engine::PointArray* getPolygonOutlineFromBlock(const engine::PointArray* corners, float side);
    // The centres of count equal parts of the segment.
    static engine::PointArray* getDottedLinePoints(engine::PointF start, engine::PointF end, uint32_t count);
};
