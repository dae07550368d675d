// The renderer: one batch at a time, of textured quads or of coloured triangles or lines.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/GLView.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// 16-bit indices address this many quads in one draw call.
constexpr size_t maxQuadsPerDraw = (std::numeric_limits<uint16_t>::max() + 1) / 4;

// An opaque fill of at least this many square points is worth a draw call of its own.
constexpr float kLargeFillArea = 128 * 128;

// Rounded and bounded before the conversion; NaN gives 0.
uint8_t toByte(float component)
{
    return component > 0 ? static_cast<uint8_t>(std::min(component, 1.0f) * 255.0f + 0.5f) : 0;
}

QuadVertex vertexAt(float x, float y, const RgbaF& color, float u, float v)
{
    return QuadVertex{x, y, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a), u, v};
}

// What the framebuffer keeps of a colour: eight bits a channel.
RgbaF stored(const RgbaF& color)
{
    auto channel = [](float c) { return static_cast<float>(toByte(c)) / 255.0f; };
    return RgbaF{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// One blend factor for a channel of source s and destination d; false for a factor not folded.
bool factor(unsigned name, float s, float sa, float d, float da, float* result)
{
    switch (name) {
    case BlendZero: *result = 0; return true;
    case BlendOne: *result = 1; return true;
    case BlendSrcColor: *result = s; return true;
    case BlendOneMinusSrcColor: *result = 1 - s; return true;
    case BlendSrcAlpha: *result = sa; return true;
    case BlendOneMinusSrcAlpha: *result = 1 - sa; return true;
    case BlendDstAlpha: *result = da; return true;
    case BlendOneMinusDstAlpha: *result = 1 - da; return true;
    case BlendDstColor: *result = d; return true;
    case BlendOneMinusDstColor: *result = 1 - d; return true;
    default: return false;
    }
}

// The source blended over the destination as GL does it (one function for colour and alpha),
// clamped and stored; false for a blend function it does not know.
bool blended(const RgbaF& source, const RgbaF& destination, BlendFunc blend, RgbaF* result)
{
    RgbaF src = stored(source);
    const float* s = &src.r;
    const float* d = &destination.r;
    float* out = &result->r;
    for (int i = 0; i < 4; ++i) {
        float fs = 0, fd = 0;
        if (!factor(blend.src, s[i], src.a, d[i], destination.a, &fs) ||
            !factor(blend.dst, s[i], src.a, d[i], destination.a, &fd))
            return false;
        out[i] = std::clamp(s[i] * fs + d[i] * fd, 0.0f, 1.0f);
    }
    *result = stored(*result);
    return true;
}

// Whether a blend function gives an opaque source's own colour, whatever lies below: blending
// can then be switched off without changing a pixel.
bool replacesWhenOpaque(BlendFunc blend)
{
    return (blend.src == BlendOne || blend.src == BlendSrcAlpha) &&
           (blend.dst == BlendZero || blend.dst == BlendOneMinusSrcAlpha);
}

QuadVertex transformed(const glm::mat4& matrix, const QuadVertex& vertex)
{
    glm::vec4 point = matrix * glm::vec4(vertex.x, vertex.y, 0.0f, 1.0f);
    QuadVertex result = vertex;
    result.x = point.x;
    result.y = point.y;
    return result;
}

}  // namespace

TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY)
{
    return makeTexturedQuad(rect, color, flipX, flipY, RectF{PointF{}, SizeF{1, 1}});
}

TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY, const RectF& part)
{
    return makeTexturedQuad(rect, color, flipX, flipY, part, part);
}

TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY, const RectF& part,
                              const RectF& coords)
{
    // Upright, u grows to the right and v downwards; a flip turns the axis round.
    float left = flipX ? part.maxX() : part.minX();
    float right = flipX ? part.minX() : part.maxX();
    float top = flipY ? part.maxY() : part.minY();
    float bottom = flipY ? part.minY() : part.maxY();
    float w = rect.size.width, h = rect.size.height;
    float x0 = rect.minX() + (flipX ? 1 - left : left) * w;
    float x1 = rect.minX() + (flipX ? 1 - right : right) * w;
    float y0 = rect.minY() + (flipY ? bottom : 1 - bottom) * h;
    float y1 = rect.minY() + (flipY ? top : 1 - top) * h;
    float u0 = flipX ? coords.maxX() : coords.minX(), u1 = flipX ? coords.minX() : coords.maxX();
    float v0 = flipY ? coords.minY() : coords.maxY(), v1 = flipY ? coords.maxY() : coords.minY();
    return TexturedQuad{vertexAt(x0, y0, color, u0, v0), vertexAt(x1, y0, color, u1, v0),
                        vertexAt(x0, y1, color, u0, v1), vertexAt(x1, y1, color, u1, v1)};
}

Renderer& Renderer::shared()
{
    // Never destroyed: objects released at exit still reach it.
    static Renderer* renderer = new Renderer();
    return *renderer;
}

void Renderer::beginFrame(const RgbaF& clearColor)
{
    GLView& view = GLView::shared();
    view.bindFramebuffer();
    if (!view.hasContext())
        return;
    clearPending_ = true;
    clearColor_ = stored(clearColor);
    viewFilled_ = false;
    drawCalls_ = 0;
}

void Renderer::clearIfPending()
{
    if (!clearPending_)
        return;
    clearPending_ = false;
    if (!GLView::shared().hasContext())
        return;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The colour attachment's size, from a viewport over all of it.
    GLView& view = GLView::shared();
    bool wholeSurface = viewport[0] <= 0 && viewport[1] <= 0 &&
                        viewport[0] + viewport[2] >= view.getPixelWidth() &&
                        viewport[1] + viewport[3] >= view.getPixelHeight();
    if (!viewFilled_ || !wholeSurface) {
        glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!viewFilled_)
        return;
    glClearColor(viewColor_.r, viewColor_.g, viewColor_.b, viewColor_.a);
    if (wholeSurface) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

bool Renderer::foldIntoClear(const PointF* positions, const RgbaF* colors, BlendFunc blend)
{
    if (!clearPending_ || batch_ != Batch::None)
        return false;
    for (int i = 1; i < 4; ++i) {
        if (colors[i].r != colors[0].r || colors[i].g != colors[0].g || colors[i].b != colors[0].b ||
            colors[i].a != colors[0].a)
            return false;
    }
    // The corners in normalised device coordinates: an upright rectangle over all of [-1, 1]
    // (within half a pixel, as rasterisation counts pixel centres) covers every pixel of the view.
    glm::mat4 matrix = MatrixStack::shared().top(MatrixMode::Projection) * MatrixStack::shared().top(MatrixMode::ModelView);
    glm::vec4 corner[4];
    for (int i = 0; i < 4; ++i) {
        corner[i] = matrix * glm::vec4(positions[i].x, positions[i].y, 0.0f, 1.0f);
        if (corner[i].w != 1.0f)
            return false;
    }
    // bottom left, bottom right, top left, top right
    if (corner[0].x != corner[2].x || corner[1].x != corner[3].x || corner[0].y != corner[1].y ||
        corner[2].y != corner[3].y)
        return false;
    GLView& view = GLView::shared();
    float halfPixelX = 1.0f / std::max(1, view.getPixelWidth());
    float halfPixelY = 1.0f / std::max(1, view.getPixelHeight());
    float left = std::min(corner[0].x, corner[1].x), right = std::max(corner[0].x, corner[1].x);
    float bottom = std::min(corner[0].y, corner[2].y), top = std::max(corner[0].y, corner[2].y);
    if (!(left <= -1 + halfPixelX && right >= 1 - halfPixelX && bottom <= -1 + halfPixelY && top >= 1 - halfPixelY))
        return false;
    RgbaF color;
    if (!blended(colors[0], viewFilled_ ? viewColor_ : clearColor_, blend, &color))
        return false;
    viewColor_ = color;
    viewFilled_ = true;
    return true;
}

void Renderer::endFrame()
{
    flush();
    clearIfPending();
    GLView::shared().swapBuffers();
    lastFrameDrawCalls_ = drawCalls_;
}

void Renderer::prepareBatch(Batch batch, Texture2D* texture, GLProgram* program, BlendFunc blend)
{
    const glm::mat4& projection = MatrixStack::shared().top(MatrixMode::Projection);
    bool full = batch == Batch::Quads && vertices_.size() / 4 >= maxQuadsPerDraw;
    if (batch_ != Batch::None && (batch != batch_ || texture != batchTexture_ || program != batchProgram_ ||
                                  blend != batchBlend_ || projection != batchProjection_ || full))
        flush();
    if (batch_ != Batch::None)
        return;
    batch_ = batch;
    batchTexture_ = texture;
    batchProgram_ = program;
    batchBlend_ = blend;
    batchProjection_ = projection;
    batchOpaque_ = true;
    batchOpaqueArea_ = 0;
}

void Renderer::drawTexturedQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const TexturedQuad& quad)
{
    if (!texture || !program)
        return;
    prepareBatch(Batch::Quads, texture, program, blend);
    const glm::mat4& modelView = MatrixStack::shared().top(MatrixMode::ModelView);
    uint16_t first = static_cast<uint16_t>(vertices_.size());
    for (const QuadVertex* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
        vertices_.push_back(transformed(modelView, *corner));
    for (uint16_t offset : {0, 1, 2, 3, 2, 1})
        indices_.push_back(static_cast<uint16_t>(first + offset));
}

template <class ColorAt>
void Renderer::queueColored(Primitive primitive, const PointF* positions, size_t count, BlendFunc blend, ColorAt colorAt)
{
    bool lines = primitive == Primitive::Lines;
    size_t used = lines ? count / 2 * 2 : primitive == Primitive::Triangles ? count / 3 * 3 : count < 3 ? 0 : count;
    if (!positions || used == 0)
        return;
    if (!colorProgram_)
        colorProgram_ = ShaderCache::shared().getProgram(ShaderPositionColor);
    if (!colorProgram_)
        return;
    if (primitive == Primitive::TriangleStrip && used == 4) {
        RgbaF corners[4] = {colorAt(0), colorAt(1), colorAt(2), colorAt(3)};
        if (foldIntoClear(positions, corners, blend))
            return;
    }
    bool opaque = true;
    for (size_t i = 0; i < used && opaque; ++i)
        opaque = colorAt(i).a >= 1.0f;
    Batch kind = lines ? Batch::Lines : Batch::Triangles;
    const glm::mat4& modelView = MatrixStack::shared().top(MatrixMode::ModelView);
    // Each vertex is transformed once, however many triangles of a strip or fan share it.
    scratch_.clear();
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    for (size_t i = 0; i < used; ++i) {
        glm::vec4 point = modelView * glm::vec4(positions[i].x, positions[i].y, 0.0f, 1.0f);
        scratch_.push_back(ColorVertex{point.x, point.y, colorAt(i)});
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    // Blending reads every pixel below, so a large opaque fill goes out in a call of its own
    // without it, and what follows it goes on blended in the next.
    float area = opaque ? (right - left) * (top - bottom) : 0;
    if (batch_ == kind && !colorVertices_.empty() && replacesWhenOpaque(blend) && replacesWhenOpaque(batchBlend_)) {
        if (batchOpaque_ ? !opaque && batchOpaqueArea_ >= kLargeFillArea : area >= kLargeFillArea)
            flush();
    }
    prepareBatch(kind, nullptr, colorProgram_, blend);
    batchOpaque_ = batchOpaque_ && opaque;
    batchOpaqueArea_ += area;
    if (primitive == Primitive::Triangles || lines) {
        colorVertices_.insert(colorVertices_.end(), scratch_.begin(), scratch_.end());
        return;
    }
    for (size_t i = 0; i + 2 < used; ++i) {
        // GL's own order: every other triangle of a strip swaps its first two vertices.
        bool swapped = primitive == Primitive::TriangleStrip && i % 2 == 1;
        size_t first = primitive == Primitive::TriangleFan ? 0 : swapped ? i + 1 : i;
        size_t second = swapped ? i : i + 1;
        colorVertices_.insert(colorVertices_.end(), {scratch_[first], scratch_[second], scratch_[i + 2]});
    }
}

void Renderer::drawColored(Primitive primitive, const PointF* positions, const RgbaF* colors, size_t count,
                           BlendFunc blend)
{
    if (colors)
        queueColored(primitive, positions, count, blend, [colors](size_t i) { return colors[i]; });
}

void Renderer::drawColored(Primitive primitive, const PointF* positions, size_t count, const RgbaF& color,
                           BlendFunc blend)
{
    queueColored(primitive, positions, count, blend, [&color](size_t) { return color; });
}

void Renderer::drawColoredQuad(const ColoredQuad& quad, BlendFunc blend)
{
    drawColored(Primitive::TriangleStrip, quad.position, quad.color, 4, blend);
}

void Renderer::flush()
{
    if (flushing_)
        return;
    clearIfPending();
    if (batch_ == Batch::None)
        return;
    flushing_ = true;
    if (GLView::shared().hasContext()) {
        // Whoever set a blend function for its own drawing still finds it set.
        BlendFunc callers = GLStateCache::currentBlendFunc();
        if (batch_ == Batch::Quads)
            drawQuads();
        else
            drawColoredVertices();
        GLStateCache::blendFunc(callers.src, callers.dst);
    }
    vertices_.clear();
    indices_.clear();
    colorVertices_.clear();
    batchTexture_ = nullptr;
    batchProgram_ = nullptr;
    batch_ = Batch::None;
    flushing_ = false;
}

void Renderer::useBatchProgram()
{
    batchProgram_->use();
    GLint mvp = batchProgram_->getUniformLocation("u_MVPMatrix");
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(batchProjection_));
    // Blending reads every pixel below; an opaque batch whose blend gives its own colour skips it.
    BlendFunc blend = batchOpaque_ && batch_ != Batch::Quads && replacesWhenOpaque(batchBlend_) ? BlendFunc::disabled()
                                                                                              : batchBlend_;
    GLStateCache::blendFunc(blend.src, blend.dst);
}

void Renderer::drawQuads()
{
    GLuint texture = batchTexture_->getName();
    if (!texture)
        return;
    useBatchProgram();
    GLStateCache::bindTexture2D(texture);
    GLStateCache::enableVertexAttribs(VertexAttribFlagPosColorTex);
    const GLsizei stride = sizeof(QuadVertex);
    const auto* base = reinterpret_cast<const uint8_t*>(vertices_.data());
    glVertexAttribPointer(VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, x));
    glVertexAttribPointer(VertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(QuadVertex, r));
    glVertexAttribPointer(VertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, u));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
    ++drawCalls_;
}

void Renderer::drawColoredVertices()
{
    useBatchProgram();
    GLStateCache::enableVertexAttribs(VertexAttribFlagPosition | VertexAttribFlagColor);
    const GLsizei stride = sizeof(ColorVertex);
    const auto* base = reinterpret_cast<const uint8_t*>(colorVertices_.data());
    glVertexAttribPointer(VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(ColorVertex, x));
    glVertexAttribPointer(VertexAttribColor, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(ColorVertex, color));
    glDrawArrays(batch_ == Batch::Lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(colorVertices_.size()));
    ++drawCalls_;
}

}  // namespace engine
