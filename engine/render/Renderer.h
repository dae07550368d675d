// The drawing API of nodes: textured quads and untextured coloured vertices are batched, in the
// order they come (a run of quads sharing texture, program, blend function and projection, or of
// coloured triangles or lines sharing blend function and projection, goes out in one draw call).
// A frame is recorded and drawn at its end over only the pixels where it differs from the frame
// before, which the framebuffer still holds. Counts the draw calls of each frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawStream.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

#include <glm/mat4x4.hpp>

namespace engine {

// Corners in the order bottom left, bottom right, top left, top right.
struct TexturedQuad {
    QuadVertex bl, br, tl, tr;
};

// How drawColored joins its vertices, as the GL modes of the same names do.
enum class Primitive { Triangles, TriangleStrip, TriangleFan, Lines };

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
    // the clear instead of being filled pixel by pixel. Starts recording the frame.
    void beginFrame(const RgbaF& clearColor);
    // Draws the frame where it differs from the last one (clearing there and drawing everything
    // that reaches there, under a scissor), or all of it when nothing is known of the last one,
    // and completes it.
    void endFrame();
    // The next frame draws the whole surface, as after a new one.
    void redrawWhole() { lastKnown_ = false; }
    // Whether the last frame drew all of the surface, and where it drew (none: it was the same).
    bool getLastFrameWhole() const { return lastWhole_; }
    const std::vector<PixelRect>& getLastFrameDamage() const { return lastDamage_; }

    // Checks every frame drawn in part: the same frame drawn whole into a framebuffer of its own
    // must give the same bytes. For tests: it costs a whole frame and two reads.
    void setDamageCheck(bool check) { damageCheck_ = check; }
    bool getDamageCheck() const { return damageCheck_; }
    unsigned getDamageChecks() const { return damageChecks_; }
    unsigned getDamageCheckFailures() const { return damageCheckFailures_; }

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
    // Drawing outside this class follows: what is queued is drawn now, and the frame with it
    // whole (the drawing outside is not recorded), as is the next one. The blend function set
    // before stays set.
    void flush();

    // Drawing outside this class adds its own calls.
    void addDrawCalls(unsigned count) { drawCalls_ += count; }
    unsigned getDrawCalls() const { return drawCalls_; }
    unsigned getLastFrameDrawCalls() const { return lastFrameDrawCalls_; }

private:
    // What a frame is drawn over besides its stream: equal settings and equal streams draw the
    // same pixels.
    struct FrameSetting {
        uint64_t framebufferGeneration = 0;
        PixelRect surface;
        PixelRect viewport;
        RgbaF clearColor;         // of the whole surface
        bool viewFilled = false;  // a colour folded in over the viewport
        RgbaF viewColor;
        bool operator==(const FrameSetting& other) const;
    };

    Renderer() = default;
    // Closes the open batch when it cannot take the one described; then opens it if none is.
    void prepareBatch(BatchKind kind, Texture2D* texture, GLProgram* program, BlendFunc blend);
    // Ends the open batch; outside a recorded frame it is drawn at once.
    void closeBatch();
    template <class ColorAt>
    void queueColored(Primitive primitive, const PointF* positions, size_t count, BlendFunc blend, ColorAt colorAt);
    // The pixels a world-space box may touch under the open batch's projection, rounded outwards.
    PixelRect pixelBounds(float left, float bottom, float right, float top) const;
    // Takes the open batch's projection, when upright, as a scale and offset to pixels.
    void mapBatchToPixels();
    // Whether the quad of the colours, under the current matrices, fills the whole view with one
    // colour while the clear still waits; then the clear takes its colour blended over the clear's.
    bool foldIntoClear(const PointF* positions, const RgbaF* colors, BlendFunc blend);
    void clearIfPending();
    // Clears the area (all of the surface: none) as the frame's clear would.
    void clearArea(const PixelRect* area);
    // Draws the recorded frame: whole, or within each rectangle what reaches into it.
    void drawWhole();
    void drawDamage(const std::vector<PixelRect>& damage);
    // Draws the batch's items that touch the area (none: all of them); one draw call, or more
    // for quads beyond what 16-bit indices reach.
    void drawBatch(const DrawBatch& batch, const PixelRect* area);
    void drawQuads(const DrawBatch& batch, const QuadVertex* vertices, size_t quads);
    void drawColoredVertices(const DrawBatch& batch, const ColorVertex* vertices, size_t count);
    // Makes the batch's program current with its projection and blend function.
    void useBatchProgram(const DrawBatch& batch);
    // The damage to draw, or none with whole set when the whole frame should be drawn.
    std::vector<PixelRect> damage(bool* whole) const;
    // Draws the frame whole into a framebuffer of its own and compares it with the view's.
    void checkDamage();

    DrawStream stream_;  // the frame being recorded
    DrawStream last_;    // the last frame drawn, for comparing
    FrameSetting setting_;
    FrameSetting lastSetting_;
    bool recording_ = false;  // in a frame that no drawing outside has entered
    bool lastKnown_ = false;  // last_ and lastSetting_ hold what the framebuffer shows
    bool lastWhole_ = true;
    std::vector<PixelRect> lastDamage_;
    bool batchOpen_ = false;
    BatchKind batchKind_ = BatchKind::Quads;
    Texture2D* batchTexture_ = nullptr;  // kept by the stream
    GLProgram* batchProgram_ = nullptr;
    BlendFunc batchBlend_;  // as asked for
    glm::mat4 batchProjection_{1.0f};
    bool batchPixelAxes_ = false;  // the projection upright: to pixels by the two below
    float batchPixelScale_[2] = {1, 1};
    float batchPixelOffset_[2] = {0, 0};
    size_t batchItems_ = 0;
    GLProgram* colorProgram_ = nullptr;  // "ShaderPositionColor", kept by the shader cache
    std::vector<ColorVertex> scratch_;    // the transformed vertices of one call
    std::vector<ColorVertex> triangles_;  // the same as triangles
    std::vector<QuadVertex> picked_;      // the items of a batch that reach into a rectangle
    std::vector<ColorVertex> pickedColors_;
    std::vector<uint16_t> indices_;       // 0 1 2 3 2 1 for each quad, from 0
    bool batchOpaque_ = true;             // every coloured vertex queued is opaque
    float batchOpaqueArea_ = 0;           // square points its opaque calls cover, overlaps counted twice
    bool clearPending_ = false;
    bool flushing_ = false;
    unsigned drawCalls_ = 0;
    unsigned lastFrameDrawCalls_ = 0;
    bool damageCheck_ = false;
    unsigned damageChecks_ = 0;
    unsigned damageCheckFailures_ = 0;
    unsigned checkFramebuffer_ = 0;  // with its texture, of the context and size below
    unsigned checkTexture_ = 0;
    uint64_t checkGeneration_ = 0;
    PixelRect checkSurface_;
};

}  // namespace engine
