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

// Rounded and bounded before the conversion; NaN gives 0.
uint8_t toByte(float component)
{
    return component > 0 ? static_cast<uint8_t>(std::min(component, 1.0f) * 255.0f + 0.5f) : 0;
}

QuadVertex vertexAt(float x, float y, const RgbaF& color, float u, float v)
{
    return QuadVertex{x, y, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a), u, v};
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
    float left = flipX ? 1.0f : 0.0f;
    float right = 1.0f - left;
    float top = flipY ? 1.0f : 0.0f;
    float bottom = 1.0f - top;
    return TexturedQuad{vertexAt(rect.minX(), rect.minY(), color, left, bottom),
                        vertexAt(rect.maxX(), rect.minY(), color, right, bottom),
                        vertexAt(rect.minX(), rect.maxY(), color, left, top),
                        vertexAt(rect.maxX(), rect.maxY(), color, right, top)};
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
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls_ = 0;
}

void Renderer::endFrame()
{
    flush();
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
    prepareBatch(lines ? Batch::Lines : Batch::Triangles, nullptr, colorProgram_, blend);
    const glm::mat4& modelView = MatrixStack::shared().top(MatrixMode::ModelView);
    // Each vertex is transformed once, however many triangles of a strip or fan share it.
    scratch_.clear();
    for (size_t i = 0; i < used; ++i) {
        glm::vec4 point = modelView * glm::vec4(positions[i].x, positions[i].y, 0.0f, 1.0f);
        scratch_.push_back(ColorVertex{point.x, point.y, colorAt(i)});
    }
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
    if (batch_ == Batch::None || flushing_)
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
    GLStateCache::blendFunc(batchBlend_.src, batchBlend_.dst);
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
