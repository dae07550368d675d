// Drawing of shapes from inside a node's draw: anti-aliased lines and rectangles (strips whose
// outer vertices fade out), points, dots, circles, strips. Vertices come from ZTGenGuiShapes and
// go into the engine's batch renderer, in world space with a colour each, in drawing order.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "generic/gui/ZTGenGuiShapes.h"

// Shapes are queued in the batch renderer with the blend function set when they are drawn. While
// one of these lives, each call draws at once straight to OpenGL ES 2.0, one draw call a shape,
// with the program and attributes left by the calls before: the frames the batched ones are
// compared with. Scopes nest; each restores the drawing it found.
class PrimitiveOutput;
class DirectPrimitiveDrawing {
public:
    DirectPrimitiveDrawing();
    ~DirectPrimitiveDrawing();
    DirectPrimitiveDrawing(const DirectPrimitiveDrawing&) = delete;
    DirectPrimitiveDrawing& operator=(const DirectPrimitiveDrawing&) = delete;

private:
    PrimitiveOutput* previous;
};

// Between the two, vertices given in world (window) coordinates land in the right place; line
// widths then stay in screen points whatever the node's scale.
// The begin gives the node's node-to-world transform (identity without a node), for the caller's
// own points; the end takes it back, so that it is worked out once.
engine::Transform beginWorldDraw(engine::Node* node);
void endWorldDraw(engine::Node* node, const engine::Transform& nodeToWorld);
// The blend function of the primitives drawn next; what is queued keeps its own, and drawing
// that sends the queue leaves this one set.
void useBlendFunc(const engine::BlendFunc& blend);

// Per-vertex colours ("ShaderPositionColor"). Blending must be source alpha / one minus source
// alpha (useBlendFunc).
void drawLineAA(const engine::PointF& p1, const engine::PointF& p2, float width, ZTGenGuiLineCap cap,
                const engine::RgbaF& color);
// Filled, hard edges. Drawn directly, it uses the program and attributes already set: call it
// after drawLineAA.
void drawRectA(const engine::PointF& p1, const engine::PointF& p2, const engine::RgbaF& color);
// Anti-aliased outline, four drawLineAA sides.
void drawRectFrameAA(const engine::PointF& p1, const engine::PointF& p2, float width, const engine::RgbaF& color);
// Filled with anti-aliased edges: a one-point outline whose inner half the fill covers.
void drawRectAA(const engine::PointF& p1, const engine::PointF& p2, const engine::RgbaF& color);
// drawRectA over the square from p - size to p + size.
void drawPointA(const engine::PointF& point, float size, const engine::RgbaF& color);
// drawRectAA over the same square.
void drawPointAA(const engine::PointF& point, float size, const engine::RgbaF& color);
// Filled, hard edges, with the program already set (as drawRectA).
void drawTriangle(const engine::PointF& p1, const engine::PointF& p2, const engine::PointF& p3,
                  const engine::RgbaF& color);
// count vertices as separate segments (pairs), as GL lines.
void drawLines(const engine::PointF* points, uint32_t count, engine::RgbaF color);
// A filled octagon dot at each point.
void drawOctoPoints(const engine::PointF* points, uint32_t count, float size, const engine::RgbaF& color);
// A filled diamond at each point.
void drawDiamondPoints(const engine::PointF* points, uint32_t count, float size, const engine::RgbaF& color);
// count octagon dots, each in the middle of its share of the segment.
void drawDottedLine(engine::PointF start, engine::PointF end, uint32_t count, float size, const engine::RgbaF& color);
// count octagon dots on a circle, the first at the angle (radians).
void drawDottedCircle(const engine::PointF& centre, float radius, float angle, uint32_t count, float size,
                      const engine::RgbaF& color);
// A filled circle of segments + 1 fan vertices.
void drawSolidCircle(const engine::PointF& centre, float radius, uint32_t segments, const engine::RgbaF& color);
// count vertices filled as a triangle strip.
void drawStripPoly(const engine::PointF* points, uint32_t count, const engine::RgbaF& color);
