// The drawing primitives' GL side: vertices from the stack queued in the engine's batch renderer,
// or, while a DirectPrimitiveDrawing lives, drawn at once from client-side arrays. The one place outside the
// engine that calls OpenGL ES directly.
#include "generic/gui/ZTGenGuiPrimitives.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include <glm/matrix.hpp>

#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

using engine::PointF;
using engine::RgbaF;

// Where the shapes' vertices go.
class PrimitiveOutput {
public:
    // Before an anti-aliased line's strip; false draws nothing of it.
    virtual bool beginColoredLine() = 0;
    // Vertices with a colour each.
    virtual void colored(engine::Primitive primitive, const PointF* positions, const RgbaF* colors, GLsizei count) = 0;
    // Vertices in one colour, filled.
    virtual void filled(engine::Primitive primitive, const PointF* points, uint32_t count, const RgbaF& color) = 0;
    // Separate segments in one colour.
    virtual void lines(const PointF* points, uint32_t count, const RgbaF& color) = 0;

protected:
    // Protected and not virtual: nobody can delete an output through the base pointer. Both
    // outputs are objects with static lifetime, so nobody needs to.
    ~PrimitiveOutput() = default;
};

namespace {

// Direct drawing: the program drawLineAA or drawLines selected last, and the uniform-colour
// program's uniforms, looked up again only when the selected GL program object changes.
struct ModuleState {
    // Zero is never the name of a GL program, so the first drawLines always finds a difference and
    // looks the uniforms up.
    GLuint program = 0;
    // GL's own value for a uniform that was not found; setting a uniform at -1 is silently
    // ignored.
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
};

// One state for both users: beginColoredLine records its program here and lines compares against
// it.
ModuleState& moduleState()
{
    static ModuleState state;
    return state;
}

GLenum glMode(engine::Primitive primitive)
{
    switch (primitive) {
    case engine::Primitive::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case engine::Primitive::TriangleFan:
        return GL_TRIANGLE_FAN;
    case engine::Primitive::Lines:
        return GL_LINES;
    case engine::Primitive::Triangles:
        // Triangles leaves the switch for the return below, which also gives the function a result
        // for a value outside the enumeration.
        break;
    }
    return GL_TRIANGLES;
}

// Draws client-side vertices through the attributes already enabled; one draw call.
void submit(GLenum mode, const PointF* positions, const RgbaF* colors, GLsizei count)
{
    engine::Renderer::shared().flush();  // the frame's clear comes first
    // With a buffer bound, GL would read the pointers below as offsets into that buffer instead of
    // addresses in memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // GL only notes the address here and reads the vertices in glDrawArrays, so the caller's
    // arrays have to live until submit returns. The stride requires a PointF to be two floats.
    glVertexAttribPointer(engine::VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(PointF), positions);
    // Null colours mean the program takes its colour from a uniform, as drawLines does.
    if (colors)
        glVertexAttribPointer(engine::VertexAttribColor, 4, GL_FLOAT, GL_FALSE, sizeof(RgbaF), colors);
    glDrawArrays(mode, 0, count);
    // The draw bypassed the renderer, so its count has to be raised by hand.
    engine::Renderer::shared().addDrawCalls(1);
}

// Selects, enables and uses a program with its built-in matrices; none without a context.
engine::GLProgram* selectProgram(const char* key, unsigned attributes)
{
    engine::DrawPrimitives::init();
    engine::GLProgram* program = engine::ShaderCache::shared().getProgram(key);
    if (!program)
        return nullptr;
    engine::GLStateCache::enableVertexAttribs(attributes);
    // The program has to be in use before its uniforms are set, since GL sets uniforms on the
    // current program.
    program->use();
    program->setUniformsForBuiltins();
    return program;
}

// Queued in the batch renderer with the blend function set when they are drawn.
class BatchedOutput final : public PrimitiveOutput {
public:
    // Nothing to select here: the renderer is given everything it needs with each shape.
    bool beginColoredLine() override { return true; }
    void colored(engine::Primitive primitive, const PointF* positions, const RgbaF* colors, GLsizei count) override
    {
        engine::Renderer::shared().drawColored(primitive, positions, colors, static_cast<size_t>(count),
                                               engine::GLStateCache::currentBlendFunc());
    }
    void filled(engine::Primitive primitive, const PointF* points, uint32_t count, const RgbaF& color) override
    {
        engine::Renderer::shared().drawColored(primitive, points, count, color, engine::GLStateCache::currentBlendFunc());
    }
    void lines(const PointF* points, uint32_t count, const RgbaF& color) override
    {
        filled(engine::Primitive::Lines, points, count, color);
    }
};

// Straight to OpenGL ES, one draw call a shape, with the program and attributes left by the
// calls before: the lines select theirs, the plain shapes use what is set.
class DirectOutput final : public PrimitiveOutput {
public:
    bool beginColoredLine() override
    {
        engine::GLProgram* program =
            selectProgram(engine::ShaderPositionColor, engine::VertexAttribFlagPosition | engine::VertexAttribFlagColor);
        if (!program)
            return false;
        // Recording this program makes the next drawLines see a change and look its uniform
        // locations up again.
        moduleState().program = program->getProgram();
        return true;
    }
    void colored(engine::Primitive primitive, const PointF* positions, const RgbaF* colors, GLsizei count) override
    {
        submit(glMode(primitive), positions, colors, count);
    }
    // The platform's uniform-colour polygon fill.
    void filled(engine::Primitive primitive, const PointF* points, uint32_t count, const RgbaF& color) override
    {
        // One flag is enough to tell the primitives apart, because only fans (dots and solid
        // circles) and strips (drawStripPoly) are sent here.
        engine::DrawPrimitives::drawSolidPoly(points, count, color, primitive == engine::Primitive::TriangleStrip);
    }
    void lines(const PointF* points, uint32_t count, const RgbaF& color) override
    {
        engine::DrawPrimitives::init();
        engine::GLProgram* program = engine::ShaderCache::shared().getProgram(engine::ShaderPosition_uColor);
        // Checked before any GL state is touched, so an empty call leaves the program of the
        // previous shape in use.
        if (!program || !points || count == 0)
            return;
        ModuleState& state = moduleState();
        if (program->getProgram() != state.program) {
            state.program = program->getProgram();
            state.colorLocation = program->getUniformLocation("u_color");
            state.pointSizeLocation = program->getUniformLocation("u_pointSize");
        }
        engine::GLStateCache::enableVertexAttribs(engine::VertexAttribFlagPosition);
        program->use();
        program->setUniformsForBuiltins();
        program->setUniform4f(state.colorLocation, color.r, color.g, color.b, color.a);
        // GLsizei is signed, so a larger count would turn negative and GL would reject the draw. A
        // count of 3000000000 is cut to 2147483647.
        submit(GL_LINES, points, nullptr, static_cast<GLsizei>(std::min<uint32_t>(count, INT32_MAX)));
    }
};

BatchedOutput batched;
DirectOutput direct;
// The batch renderer, but while a DirectPrimitiveDrawing lives.
PrimitiveOutput* output = &batched;

void drawColored(engine::Primitive primitive, const PointF* positions, const RgbaF* colors, GLsizei count)
{
    output->colored(primitive, positions, colors, count);
}

void fillColored(engine::Primitive primitive, const PointF* points, uint32_t count, const RgbaF& color)
{
    output->filled(primitive, points, count, color);
}

float contentScale()
{
    return engine::SceneManager::shared().getContentScaleFactor();
}

// Multiplies a node's affine transform onto the model-view matrix, with the node's depth.
void multiplyModelView(engine::Transform transform, float vertexZ)
{
    // glm matrices are indexed by column, then row, so this is the z of the translation. The
    // transform is a copy, and the caller's matrix keeps its own value.
    transform[3][2] = vertexZ;
    engine::MatrixStack::shared().multiply(engine::MatrixMode::ModelView, transform);
}

template <size_t N>
void fillPolygons(const PointF* points, uint32_t count, float size, const RgbaF& color,
                  std::array<PointF, N> (*shape)(const PointF&, float))
{
    for (uint32_t i = 0; i < count; ++i) {
        // The array lives for one turn of the loop, so an output has to draw or copy the vertices
        // within the call. Each dot is a fan of its own, hence one draw call a dot when drawing
        // directly.
        std::array<PointF, N> vertices = shape(points[i], size);
        fillColored(engine::Primitive::TriangleFan, vertices.data(), N, color);
    }
}

}  // namespace

DirectPrimitiveDrawing::DirectPrimitiveDrawing() : previous(output)
{
    // What is queued so far goes first, in its order.
    engine::Renderer::shared().flush();
    // Switched only after the flush, so shapes queued earlier lie under those drawn directly.
    output = &direct;
}

DirectPrimitiveDrawing::~DirectPrimitiveDrawing()
{
    // Restoring the saved output, not the batch renderer, is what makes nesting work: when an
    // inner scope ends, the outer one goes on drawing directly. Scopes must therefore end in the
    // reverse order of their start.
    output = previous;
}

engine::Transform beginWorldDraw(engine::Node* node)
{
    if (!node)
        return engine::Transform(1);
    engine::Transform nodeToWorld = node->nodeToWorldTransform();
    // The inverse cancels the node's own placement. With a node at (100, 50) and scale 2, the
    // world point (120, 70) becomes the node point (10, 10), which the model-view matrix puts back
    // at (120, 70). The node's transform has to be invertible, so its scale must not be zero.
    multiplyModelView(glm::inverse(nodeToWorld), node->getVertexZ());
    return nodeToWorld;
}

void endWorldDraw(engine::Node* node, const engine::Transform& nodeToWorld)
{
    // Needs the same node and the transform that beginWorldDraw returned. Without a node the begin
    // multiplied nothing, so nothing is done here either.
    if (node)
        multiplyModelView(nodeToWorld, node->getVertexZ());
}

// Call it before the shapes it is meant for: the batched output reads the current function from
// the state cache as each shape is queued.
void useBlendFunc(const engine::BlendFunc& blend)
{
    engine::GLStateCache::blendFunc(blend.src, blend.dst);
}

void drawLineAA(const PointF& p1, const PointF& p2, float width, ZTGenGuiLineCap cap, const RgbaF& color)
{
    // Asked before the strip is computed, so a line with an empty strip still selects the program
    // in direct drawing, and a drawRectA after it finds the program set.
    if (!output->beginColoredLine())
        return;
    ZTGenGuiLineStrip strip = lineStripAA(p1, p2, width, cap, color);
    if (strip.count > 0)
        drawColored(engine::Primitive::TriangleStrip, strip.positions, strip.colors, strip.count);
}

void drawRectA(const PointF& p1, const PointF& p2, const RgbaF& color)
{
    std::array<PointF, 4> vertices = rectStripVertices(p1, p2);
    // The colour is repeated for each vertex so that the shape goes through the same per-vertex
    // colour path as the lines. When drawn directly, fillColored would switch to the
    // uniform-colour fill.
    const RgbaF colors[4] = {color, color, color, color};
    drawColored(engine::Primitive::TriangleStrip, vertices.data(), colors, 4);
}

void drawRectFrameAA(const PointF& p1, const PointF& p2, float width, const RgbaF& color)
{
    for (const ZTGenGuiSegment& side : rectFrameSegments(p1, p2, width))
        drawLineAA(side.from, side.to, width, LineCapNone, color);
}

void drawRectAA(const PointF& p1, const PointF& p2, const RgbaF& color)
{
    // The outline comes first because, drawn directly, its lines select the program that the fill
    // then uses.
    drawRectFrameAA(p1, p2, 1, color);
    drawRectA(p1, p2, color);
}

void drawPointA(const PointF& point, float size, const RgbaF& color)
{
    // The size is half the side: size 3 at (10, 10) fills the square from (7, 7) to (13, 13).
    drawRectA(PointF{point.x - size, point.y - size}, PointF{point.x + size, point.y + size}, color);
}

void drawPointAA(const PointF& point, float size, const RgbaF& color)
{
    drawRectAA(PointF{point.x - size, point.y - size}, PointF{point.x + size, point.y + size}, color);
}

void drawTriangle(const PointF& p1, const PointF& p2, const PointF& p3, const RgbaF& color)
{
    const PointF vertices[3] = {p1, p2, p3};
    const RgbaF colors[3] = {color, color, color};
    drawColored(engine::Primitive::Triangles, vertices, colors, 3);
}

// Drawn directly, this leaves the uniform-colour program in use, so a drawRectA or drawTriangle
// after it needs another drawLineAA first.
void drawLines(const PointF* points, uint32_t count, RgbaF color)
{
    output->lines(points, count, color);
}

void drawOctoPoints(const PointF* points, uint32_t count, float size, const RgbaF& color)
{
    if (points)
        fillPolygons<8>(points, count, size, color, octagonVertices);
}

void drawDiamondPoints(const PointF* points, uint32_t count, float size, const RgbaF& color)
{
    if (points)
        fillPolygons<4>(points, count, size, color, diamondVertices);
}

void drawDottedLine(PointF start, PointF end, uint32_t count, float size, const RgbaF& color)
{
    ZTGenGuiPointBuffer centres(count);
    // An invalid buffer must not be written to, so the whole line is dropped.
    if (!centres.isValid())
        return;
    dottedLineCentres(start, end, count, centres.data());
    drawOctoPoints(centres.data(), count, size, color);
}

void drawDottedCircle(const PointF& centre, float radius, float angle, uint32_t count, float size, const RgbaF& color)
{
    ZTGenGuiPointBuffer centres(count);
    if (!centres.isValid())
        return;
    // The centres depend on the content scale as well as on the radius, so it is read afresh for
    // each call.
    dottedCircleCentres(centre, radius, angle, count, contentScale(), centres.data());
    drawOctoPoints(centres.data(), count, size, color);
}

void drawSolidCircle(const PointF& centre, float radius, uint32_t segments, const RgbaF& color)
{
    // Counted in 64 bits because the largest segments value plus one would wrap to 0 in 32. 32
    // segments give 33 vertices; 4294967295 give 4294967296, which is refused below, so the later
    // cast loses nothing.
    uint64_t count = static_cast<uint64_t>(segments) + 1;
    if (segments == 0 || count > UINT32_MAX)
        return;
    ZTGenGuiPointBuffer vertices(count);
    if (!vertices.isValid())
        return;
    circleVertices(centre, radius, segments, contentScale(), vertices.data());
    fillColored(engine::Primitive::TriangleFan, vertices.data(), static_cast<uint32_t>(count), color);
}

void drawStripPoly(const PointF* points, uint32_t count, const RgbaF& color)
{
    // The points are passed on without a copy and have to stay valid only during the call.
    if (points)
        fillColored(engine::Primitive::TriangleStrip, points, count, color);
}
