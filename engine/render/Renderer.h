// The drawing API of nodes: textured quads and untextured coloured vertices are batched, in the
// order they come (a run of quads sharing texture, program, blend function and projection, or of
// coloured triangles or lines sharing blend function and projection, goes out in one draw call).
// Counts the draw calls of each frame.
#pragma once

#include <cstddef>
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

// How drawColored joins its vertices, as the GL modes of the same names do.
enum class Primitive { Triangles, TriangleStrip, TriangleFan, Lines };

// One vertex of untextured drawing, already in world space.
struct ColorVertex {
    float x = 0, y = 0;
    RgbaF color;
};

struct ColoredQuad {
    PointF position[4];  // bottom left, bottom right, top left, top right
    RgbaF color[4];
};

// A quad covering rect, the whole texture upright on it (texture row 0 at the top), flipped
// on request, every corner in the colour (components 0..1, as the shader takes them).
TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX = false, bool flipY = false);
// The same cut to a part of the texture (in texture coordinates, v = 0 at row 0): the quad
// covers only where that part lands on rect, so the mapping of texels to points is unchanged.
TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY, const RectF& part);
// The same with the part's texels taken from elsewhere: coords, in the texture's coordinates.
TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY, const RectF& part,
                              const RectF& coords);

class Renderer {
public:
    static Renderer& shared();

    // Binds the view's framebuffer, zeroes the frame's draw-call count and asks for a clear, which
    // waits for the first drawing: a uniform colour over the whole view before it is folded into
    // the clear instead of being filled pixel by pixel.
    void beginFrame(const RgbaF& clearColor);
    // Draws what is pending and completes the frame.
    void endFrame();

    // Queues a quad under the current model-view matrix; none texture or program is ignored.
    void drawTexturedQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const TexturedQuad& quad);
    // Queues count vertices under the current model-view matrix, drawn with "ShaderPositionColor":
    // colors holds one colour per vertex. Strips and fans become their triangles; strips and fans
    // of fewer than three vertices, and a lone last vertex of lines, draw nothing.
    void drawColored(Primitive primitive, const PointF* positions, const RgbaF* colors, size_t count, BlendFunc blend);
    // The same with one colour for every vertex.
    void drawColored(Primitive primitive, const PointF* positions, size_t count, const RgbaF& color, BlendFunc blend);
    // Queues the quad as a strip of its corners.
    void drawColoredQuad(const ColoredQuad& quad, BlendFunc blend);
    // Issues the pending clear and batch, the batch in one draw call. The blend function set
    // before stays set. Drawing outside this class calls it first.
    void flush();

    // Drawing outside this class adds its own calls.
    void addDrawCalls(unsigned count) { drawCalls_ += count; }
    unsigned getDrawCalls() const { return drawCalls_; }
    unsigned getLastFrameDrawCalls() const { return lastFrameDrawCalls_; }

private:
    enum class Batch { None, Quads, Triangles, Lines };

    Renderer() = default;
    // Flushes what cannot share a draw call with the batch described; then starts it if none is.
    void prepareBatch(Batch batch, Texture2D* texture, GLProgram* program, BlendFunc blend);
    template <class ColorAt>
    void queueColored(Primitive primitive, const PointF* positions, size_t count, BlendFunc blend, ColorAt colorAt);
    void drawQuads();
    void drawColoredVertices();
    // Makes the program current with the batch's projection and blend function.
    void useBatchProgram();
    // Whether the quad of the colours, under the current matrices, fills the whole view with one
    // colour while the clear still waits; then the clear takes its colour blended over the clear's.
    bool foldIntoClear(const PointF* positions, const RgbaF* colors, BlendFunc blend);
    void clearIfPending();

    Batch batch_ = Batch::None;
    std::vector<QuadVertex> vertices_;  // four per queued quad, already in world space
    std::vector<uint16_t> indices_;
    std::vector<ColorVertex> colorVertices_;  // three per triangle or two per line, no indices
    RefPtr<Texture2D> batchTexture_;          // kept while queued
    GLProgram* batchProgram_ = nullptr;
    BlendFunc batchBlend_;
    glm::mat4 batchProjection_{1.0f};
    GLProgram* colorProgram_ = nullptr;  // "ShaderPositionColor", kept by the shader cache
    std::vector<ColorVertex> scratch_;    // the transformed vertices of one call
    bool batchOpaque_ = true;             // every coloured vertex queued is opaque
    float batchOpaqueArea_ = 0;           // square points its opaque calls cover, overlaps counted twice
    bool clearPending_ = false;
    RgbaF clearColor_;                    // of the whole surface
    bool viewFilled_ = false;             // a colour folded in over the view's area
    RgbaF viewColor_;
    bool flushing_ = false;
    unsigned drawCalls_ = 0;
    unsigned lastFrameDrawCalls_ = 0;
};

}  // namespace engine
