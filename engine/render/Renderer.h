// The drawing API of nodes: textured quads are batched (consecutive quads sharing texture,
// program, blend function and projection go out in one draw call), coloured quads are drawn at
// once. Counts the draw calls of each frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

#include <glm/mat4x4.hpp>

namespace engine {

// One vertex of a textured quad: position in the node's space, colour bytes, texture coordinates.
struct QuadVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// Corners in the order bottom left, bottom right, top left, top right.
struct TexturedQuad {
    QuadVertex bl, br, tl, tr;
};

struct ColoredQuad {
    PointF position[4];  // bottom left, bottom right, top left, top right
    RgbaF color[4];
};

// A quad covering rect, the whole texture upright on it (texture row 0 at the top), flipped
// on request, every corner in the colour (components 0..1, as the shader takes them).
TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX = false, bool flipY = false);

class Renderer {
public:
    static Renderer& shared();

    // Binds the view's framebuffer, clears it, zeroes the frame's draw-call count.
    void beginFrame(const RgbaF& clearColor);
    // Draws what is pending and completes the frame.
    void endFrame();

    // Queues a quad under the current model-view matrix; none texture or program is ignored.
    void drawTexturedQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const TexturedQuad& quad);
    // Draws what is pending, then the quad at once with "ShaderPositionColor".
    void drawColoredQuad(const ColoredQuad& quad, BlendFunc blend);
    // Issues the pending quads (one draw call per batch).
    void flush();

    // Drawing outside this class adds its own calls.
    void addDrawCalls(unsigned count) { drawCalls_ += count; }
    unsigned getDrawCalls() const { return drawCalls_; }
    unsigned getLastFrameDrawCalls() const { return lastFrameDrawCalls_; }

private:
    Renderer() = default;

    std::vector<QuadVertex> vertices_;  // four per queued quad, already in world space
    std::vector<uint16_t> indices_;
    Texture2D* batchTexture_ = nullptr;  // retained while queued
    GLProgram* batchProgram_ = nullptr;
    BlendFunc batchBlend_;
    glm::mat4 batchProjection_{1.0f};
    bool flushing_ = false;
    unsigned drawCalls_ = 0;
    unsigned lastFrameDrawCalls_ = 0;
};

}  // namespace engine
