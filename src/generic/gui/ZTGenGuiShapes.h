// The vertices of the drawing primitives, computed without GL so that they can be checked
// point by point, and the rectangle utilities. ZTGenGuiPrimitives submits them to GL.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// Line-end style of drawLineAA; any other value (the int base makes every value valid) behaves as LineCapNone.
enum ZTGenGuiLineCap : int { LineCapNone = 0, LineCapSquare = 1 };

// Up to eight coloured vertices of one triangle strip; count 0 when there is nothing to draw.
struct ZTGenGuiLineStrip {
    int count = 0;
    engine::PointF positions[8];
    engine::RgbaF colors[8];
};

struct ZTGenGuiSegment {
    engine::PointF from, to;
};

// An anti-aliased line: an opaque core of twice the core half-width with a fringe on each side
// that fades to transparent. Widths below 3 snap the perpendicular to a multiple of 45 degrees.
ZTGenGuiLineStrip lineStripAA(const engine::PointF& p1, const engine::PointF& p2, float width, ZTGenGuiLineCap cap,
                              const engine::RgbaF& color);
// The four sides of a rectangle's outline (bottom, top, left, right); the horizontal sides run
// past the corners so that the corners are covered.
std::array<ZTGenGuiSegment, 4> rectFrameSegments(const engine::PointF& p1, const engine::PointF& p2, float width);
// The corners of an axis-aligned rectangle in triangle-strip order.
std::array<engine::PointF, 4> rectStripVertices(const engine::PointF& p1, const engine::PointF& p2);
// An octagon dot, its outer coordinates rounded inwards to whole units (a fan).
std::array<engine::PointF, 8> octagonVertices(const engine::PointF& centre, float size);
// A diamond dot (a fan).
std::array<engine::PointF, 4> diamondVertices(const engine::PointF& centre, float size);
// The centres of count equal parts of a segment into out[0 .. count).
void dottedLineCentres(engine::PointF start, engine::PointF end, uint32_t count, engine::PointF* out);
// count dots on a circle starting at the angle, scaled by the content scale into out[0 .. count).
void dottedCircleCentres(const engine::PointF& centre, float radius, float angle, uint32_t count, float scale,
                         engine::PointF* out);
// segments + 1 points round a circle (the last repeats the first), scaled, into out.
void circleVertices(const engine::PointF& centre, float radius, uint32_t segments, float scale, engine::PointF* out);

// A temporary heap array of points that reports allocation failure instead of throwing.
class ZTGenGuiPointBuffer {
public:
    explicit ZTGenGuiPointBuffer(uint64_t count);
    bool isValid() const { return points_ != nullptr; }
    engine::PointF* data() const { return points_.get(); }

private:
    std::unique_ptr<engine::PointF[]> points_;
};

// Truncation towards zero as (int) does, kept inside the int range (0 for a NaN).
int truncatedInt(float value);

// The same rectangle with non-negative width and height.
engine::RectF rectStandardize(const engine::RectF& rect);
// Moves every edge inwards by dx, dy; negative values enlarge.
engine::RectF rectInset(const engine::RectF& rect, float dx, float dy);
// The common part of two rectangles; rectangles that only touch give a zero-width (or -height)
// rectangle on the shared edge, rectangles apart give (0, 0, 0, 0).
engine::RectF rectIntersection(const engine::RectF& a, const engine::RectF& b);
