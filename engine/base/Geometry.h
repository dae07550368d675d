// Points, sizes and rectangles in the engine's points (floats; y grows upwards).
#pragma once

namespace engine {

// Plain value types for positions and areas, compared and combined field by field. A rectangle
// stores only its origin and size; its far edges are computed on request, so an origin x of 10 and
// a width of 5 give a maxX of 15. Equality is exact, with no tolerance for rounding.
struct PointF {
    float x = 0;
    float y = 0;
    bool operator==(const PointF& other) const { return x == other.x && y == other.y; }
    bool operator!=(const PointF& other) const { return !(*this == other); }
};

inline PointF operator+(PointF a, PointF b)
{
    return PointF{a.x + b.x, a.y + b.y};
}
inline PointF operator-(PointF a, PointF b)
{
    return PointF{a.x - b.x, a.y - b.y};
}

struct SizeF {
    float width = 0;
    float height = 0;
    bool operator==(const SizeF& other) const { return width == other.width && height == other.height; }
    bool operator!=(const SizeF& other) const { return !(*this == other); }
};

struct RectF {
    PointF origin;
    SizeF size;
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(PointF point) const
    {
        // Two rectangles that share an edge both contain a point on it.
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    bool operator==(const RectF& other) const { return origin == other.origin && size == other.size; }
};

}  // namespace engine
