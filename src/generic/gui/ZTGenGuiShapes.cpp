// Vertices of the drawing primitives and the rectangle utilities; no GL here.
#include "generic/gui/ZTGenGuiShapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

using engine::PointF;
using engine::RectF;
using engine::RgbaF;

namespace {

// Computes the points of lines, frames, dots and circles as plain coordinates and does the
// rectangle arithmetic; no state survives a call. For an anti-aliased line, lineProfile turns the
// width into a core and a fringe, and lineStripAA places eight vertices around the two end points.
// Functions with an out pointer write into storage the caller provides, for which
// ZTGenGuiPointBuffer can serve once isValid has been checked.
constexpr float kTwoPi = 6.2831855f;

// Core half-width t and fringe width R for a line width; widths below 1 also scale the alpha.
struct LineProfile {
    float t, r;
    int alpha;
};

// Picks a linear piece by whole width and moves along it with the fraction f. From width 1 upwards
// the pieces of t join without a jump: 2.5 gives t = 0.38 + 0.58 * 0.5 = 0.67 and r = 1.08. Below
// 1 the core stays at 0.05 and alpha drops instead, so 0.5 turns 255 into 127.
LineProfile lineProfile(float w, int alpha)
{
    float f = w - std::trunc(w);
    if (w < 1)
        return {0.05f, 0.48f + 0.32f * f, truncatedInt(alpha * f)};
    if (w < 2)
        return {0.05f + 0.33f * f, 0.768f + 0.312f * f, alpha};
    if (w < 3)
        return {0.38f + 0.58f * f, 1.08f, alpha};
    if (w < 4)
        return {0.96f + 0.48f * f, 1.08f, alpha};
    if (w < 5)
        return {1.44f + 0.46f * f, 1.08f, alpha};
    if (w < 6)
        return {1.9f + 0.6f * f, 1.08f, alpha};
    return {2.5f + 0.5f * (w - 6), 1.08f, alpha};
}

}  // namespace

ZTGenGuiLineStrip lineStripAA(const PointF& p1, const PointF& p2, float w, ZTGenGuiLineCap cap, const RgbaF& color)
{
    ZTGenGuiLineStrip strip;
    // Written as a negation so that a NaN width is rejected too.
    if (!(w > 0))
        return strip;
    float dx = p2.x - p1.x;
    float dy = p2.y - p1.y;
    if (std::fabs(dx) <= 0.01f && std::fabs(dy) <= 0.01f)
        return strip;

    // An 8-bit alpha, whatever the colour holds.
    LineProfile profile = lineProfile(w, std::max(0, std::min(truncatedInt(color.a * 255), 255)));
    float t = profile.t;
    float r = profile.r;
    float tx = 0, ty = 0, rx = 0, ry = 0, cx = 0, cy = 0;
    if (std::fabs(dx) < 0.01f) {
        tx = t;
        rx = r;
    } else if (std::fabs(dy) < 0.01f) {
        ty = t;
        ry = r;
    } else if (w < 3) {
        // Thin lines need no square root: a perpendicular snapped to 45 degrees is invisible.
        double m = static_cast<double>(dy) / dx;
        // 2.4142 and 0.4142 are the tangents of 67.5 and 22.5 degrees, so a slope goes to its
        // nearest multiple of 45 degrees; slope 1 gives the perpendicular (-0.7071, 0.7071).
        if (m > 2.4142 || m <= -2.4142) {
            tx = t;
            ty = 0.1f * t;
            rx = r;
            ry = 0.6f * r;
        } else if (m > 0.4142) {
            tx = -0.7071f * t;
            ty = 0.7071f * t;
            rx = -0.7071f * r;
            ry = 0.7071f * r;
        } else if (m > -0.4142) {
            tx = 0.1f * t;
            ty = t;
            rx = 0.6f * r;
            ry = r;
        } else {
            tx = ty = 0.7071f * t;
            rx = ry = 0.7071f * r;
        }
    } else {
        double ux = p1.y - p2.y;
        double uy = p2.x - p1.x;
        double length = std::sqrt(ux * ux + uy * uy);
        float nx = static_cast<float>(ux / length);
        float ny = static_cast<float>(uy / length);
        tx = t * nx;
        ty = t * ny;
        rx = r * nx;
        ry = r * ny;
        cx = -ny;
        cy = nx;
    }

    // (cx, cy) points from p2 back to p1 and is non-zero only in the square-root branch. Here it
    // moves both ends out by half a unit, and the vertices below move them in by a whole one: from
    // (0, 0) to (6, 8) an uncapped strip starts around (0.3, 0.4).
    PointF q1{p1.x + 0.5f * cx, p1.y + 0.5f * cy};
    PointF q2{p2.x - 0.5f * cx, p2.y - 0.5f * cy};
    PointF e1, e2;
    if (cap == LineCapSquare) {
        // Outwards along the line whatever the signs of the perpendicular's components.
        float ax = std::fabs(tx);
        float ay = std::fabs(ty);
        // Swapping the perpendicular's components gives a step of length t along the line: a
        // horizontal one from x = 0 to 10 with t = 0.38 gets a core from -0.38 to 10.38.
        e1 = PointF{q1.x < q2.x ? -ay : ay, q1.y < q2.y ? -ax : ax};
        e2 = PointF{q1.x > q2.x ? -ay : ay, q1.y > q2.y ? -ax : ax};
    }
    PointF a{q1.x + e1.x, q1.y + e1.y};
    PointF b{q2.x + e2.x, q2.y + e2.y};

    strip.count = 8;
    // Even indices lie at the p1 end and odd ones at the p2 end, stepping across the line from
    // fringe to core edge, core edge and fringe; the strip depends on this order.
    strip.positions[0] = {a.x - (tx + rx + cx), a.y - (ty + ry + cy)};
    strip.positions[1] = {b.x - (tx + rx - cx), b.y - (ty + ry - cy)};
    strip.positions[2] = {a.x - (tx + cx), a.y - (ty + cy)};
    strip.positions[3] = {b.x - (tx - cx), b.y - (ty - cy)};
    strip.positions[4] = {a.x + (tx - cx), a.y + (ty - cy)};
    strip.positions[5] = {b.x + (tx + cx), b.y + (ty + cy)};
    strip.positions[6] = {a.x + (tx + rx - cx), a.y + (ty + ry - cy)};
    strip.positions[7] = {b.x + (tx + rx + cx), b.y + (ty + ry + cy)};
    float coreAlpha = profile.alpha / 255.0f;
    for (int i = 0; i < 8; ++i) {
        bool core = i >= 2 && i <= 5;
        strip.colors[i] = RgbaF{color.r, color.g, color.b, core ? coreAlpha : 0.0f};
    }
    return strip;
}

std::array<ZTGenGuiSegment, 4> rectFrameSegments(const PointF& p1, const PointF& p2, float width)
{
    float x0 = std::min(p1.x, p2.x);
    float x1 = std::max(p1.x, p2.x);
    float y0 = std::min(p1.y, p2.y);
    float y1 = std::max(p1.y, p2.y);
    // Each side overruns its corners by this much: width 2 gives 0.9, so a side from 0 to 10 runs
    // from -0.9 to 10.9.
    float g = 0.45f * width;
    return {{
        {{x0 - g, y0}, {x1 + g, y0}},
        {{x0 - g, y1}, {x1 + g, y1}},
        {{x0, y0 - g}, {x0, y1 + g}},
        {{x1, y0 - g}, {x1, y1 + g}},
    }};
}

std::array<PointF, 4> rectStripVertices(const PointF& p1, const PointF& p2)
{
    return {{{p1.x, p1.y}, {p2.x, p1.y}, {p1.x, p2.y}, {p2.x, p2.y}}};
}

std::array<PointF, 8> octagonVertices(const PointF& c, float size)
{
    // The centre's own coordinates stay unrounded; centre 0.5 and size 8 span -3 to 4 instead of
    // -3.5 to 4.5.
    float r = size / 2;
    float s = 0.375f * size;
    return {{
        {std::ceil(c.x - r), c.y},
        {std::ceil(c.x - s), std::ceil(c.y - s)},
        {c.x, std::ceil(c.y - r)},
        {std::floor(c.x + s), std::ceil(c.y - s)},
        {std::floor(c.x + r), c.y},
        {std::floor(c.x + s), std::floor(c.y + s)},
        {c.x, std::floor(c.y + r)},
        {std::ceil(c.x - s), std::floor(c.y + s)},
    }};
}

std::array<PointF, 4> diamondVertices(const PointF& c, float size)
{
    float r = size / 2;
    return {{{c.x - r, c.y}, {c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}}};
}

void dottedLineCentres(PointF start, PointF end, uint32_t count, PointF* out)
{
    if (count == 0)
        return;
    PointF step{(end.x - start.x) / count, (end.y - start.y) / count};
    // Half a step in puts each dot mid-part: 0 to 8 with count 4 gives 1, 3, 5, 7.
    start.x += step.x / 2;
    start.y += step.y / 2;
    for (uint32_t i = 0; i < count; ++i)
        out[i] = PointF{start.x + i * step.x, start.y + i * step.y};
}

void dottedCircleCentres(const PointF& centre, float radius, float angle, uint32_t count, float scale, PointF* out)
{
    if (count == 0)
        return;
    float step = kTwoPi / count;
    for (uint32_t i = 0; i < count; ++i) {
        float a = i * step + angle;
        out[i] = PointF{(centre.x + radius * std::cos(a)) * scale, (centre.y + radius * std::sin(a)) * scale};
    }
}

void circleVertices(const PointF& centre, float radius, uint32_t segments, float scale, PointF* out)
{
    if (segments == 0)
        return;
    float step = kTwoPi / segments;
    // The counter is 64-bit because i <= segments could never turn false for a 32-bit i at the
    // largest segments value.
    for (uint64_t i = 0; i <= segments; ++i) {
        float a = step * i;
        out[i] = PointF{(centre.x + radius * std::cos(a)) * scale, (centre.y + radius * std::sin(a)) * scale};
    }
}

// A count whose byte size would not fit gives a null buffer, just like a failed allocation; a
// count of 0 is valid.
ZTGenGuiPointBuffer::ZTGenGuiPointBuffer(uint64_t count)
    : points_(count <= SIZE_MAX / sizeof(PointF) ? new (std::nothrow) PointF[count] : nullptr)
{
}

int truncatedInt(float value)
{
    if (!(value == value))
        return 0;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    // INT_MAX becomes 2147483648 as a float, so >= also stops that value, which an int cannot
    // hold.
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

RectF rectStandardize(const RectF& rect)
{
    float x0 = std::min(rect.minX(), rect.maxX());
    float x1 = std::max(rect.minX(), rect.maxX());
    float y0 = std::min(rect.minY(), rect.maxY());
    float y1 = std::max(rect.minY(), rect.maxY());
    return RectF{{x0, y0}, {x1 - x0, y1 - y0}};
}

RectF rectInset(const RectF& rect, float dx, float dy)
{
    // Nothing is clamped: a width of 4 with dx = 3 becomes -2.
    return RectF{{rect.origin.x + dx, rect.origin.y + dy}, {rect.size.width - 2 * dx, rect.size.height - 2 * dy}};
}

RectF rectIntersection(const RectF& a, const RectF& b)
{
    RectF sa = rectStandardize(a);
    RectF sb = rectStandardize(b);
    if (sa.maxX() < sb.minX() || sb.maxX() < sa.minX() || sa.maxY() < sb.minY() || sb.maxY() < sa.minY())
        return RectF{};
    float x0 = std::max(sa.minX(), sb.minX());
    float y0 = std::max(sa.minY(), sb.minY());
    float x1 = std::min(sa.maxX(), sb.maxX());
    float y1 = std::min(sa.maxY(), sb.maxY());
    return RectF{{x0, y0}, {x1 - x0, y1 - y0}};
}
