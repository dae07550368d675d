// Immediate drawing of shapes from inside a node's draw, straight to OpenGL ES 2.0: anti-aliased
// lines and rectangles (strips whose outer vertices fade out), points, dots, circles, strips.
// Vertices come from ZTGenGuiShapes; programs and matrices from the engine's render layer.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "generic/gui/ZTGenGuiShapes.h"

namespace engine {
class Node;
}

// Between the two, vertices given in world (window) coordinates land in the right place; line
// widths then stay in screen points whatever the node's scale.
void beginWorldDraw(engine::Node* node);
void endWorldDraw(engine::Node* node);
// Sends the sprites still queued with their own blend function first, so that the one set here
// holds for the primitives that follow.
void useBlendFunc(const engine::BlendFunc& blend);

// Selects "ShaderPositionColor" with position and colour attributes. Blending must be
// source alpha / one minus source alpha.
void drawLineAA(const engine::PointF& p1, const engine::PointF& p2, float width, ZTGenGuiLineCap cap,
                const engine::RgbaF& color);
// Filled, hard edges. Uses the program and attributes already set: call after drawLineAA.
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
// count vertices as separate segments (pairs) with "ShaderPosition_uColor".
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
