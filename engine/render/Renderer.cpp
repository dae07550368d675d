// The renderer: the textured-quad batch and the immediate coloured quads.
#include "engine/render/Renderer.h"

#include <algorithm>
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

uint8_t toByte(float component)
{
    return static_cast<uint8_t>(std::clamp(component, 0.0f, 1.0f) * 255.0f + 0.5f);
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

void Renderer::drawTexturedQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const TexturedQuad& quad)
{
    if (!texture || !program)
        return;
    const MatrixStack& matrices = MatrixStack::shared();
    const glm::mat4& projection = matrices.top(MatrixMode::Projection);
    if (!vertices_.empty() && (texture != batchTexture_ || program != batchProgram_ || blend != batchBlend_ ||
                               projection != batchProjection_ || vertices_.size() / 4 >= maxQuadsPerDraw))
        flush();
    if (vertices_.empty()) {
        texture->retain();
        batchTexture_ = texture;
        batchProgram_ = program;
        batchBlend_ = blend;
        batchProjection_ = projection;
    }
    const glm::mat4& modelView = matrices.top(MatrixMode::ModelView);
    uint16_t first = static_cast<uint16_t>(vertices_.size());
    for (const QuadVertex* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
        vertices_.push_back(transformed(modelView, *corner));
    for (uint16_t offset : {0, 1, 2, 3, 2, 1})
        indices_.push_back(static_cast<uint16_t>(first + offset));
}

void Renderer::flush()
{
    if (vertices_.empty() || flushing_)
        return;
    flushing_ = true;
    GLuint texture = batchTexture_->getName();
    if (texture && GLView::shared().hasContext()) {
        batchProgram_->use();
        GLint mvp = batchProgram_->getUniformLocation("u_MVPMatrix");
        glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(batchProjection_));
        GLStateCache::blendFunc(batchBlend_.src, batchBlend_.dst);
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
    vertices_.clear();
    indices_.clear();
    batchTexture_->release();
    batchTexture_ = nullptr;
    batchProgram_ = nullptr;
    flushing_ = false;
}

void Renderer::drawColoredQuad(const ColoredQuad& quad, BlendFunc blend)
{
    flush();
    GLProgram* program = ShaderCache::shared().getProgram(ShaderPositionColor);
    if (!program || !GLView::shared().hasContext())
        return;
    program->use();
    program->setUniformsForBuiltins();
    GLStateCache::blendFunc(blend.src, blend.dst);
    GLStateCache::enableVertexAttribs(VertexAttribFlagPosition | VertexAttribFlagColor);
    glVertexAttribPointer(VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, quad.position);
    glVertexAttribPointer(VertexAttribColor, 4, GL_FLOAT, GL_FALSE, 0, quad.color);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
}

}  // namespace engine
