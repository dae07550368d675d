// A frame's drawing as recorded before it is drawn: runs of items sharing one draw call's state
// (batches), each item a textured quad or the triangles or lines of one call, with its vertices
// and the pixels it may touch. Comparing two frames' streams tells where their pixels may differ.
// No GL calls here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>
#include <glm/mat4x4.hpp>

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GLProgram;

// One vertex of a textured quad: position in the node's space, colour bytes, texture coordinates.
struct QuadVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// One vertex of untextured drawing, already in world space.
struct ColorVertex {
    float x = 0, y = 0;
    RgbaF color;
};

// Framebuffer pixels, row 0 at the bottom; right and top exclusive.
struct PixelRect {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool isEmpty() const { return left >= right || bottom >= top; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(right - left) * (top - bottom); }
    bool intersects(const PixelRect& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    PixelRect united(const PixelRect& other) const;
    PixelRect intersection(const PixelRect& other) const;
    bool contains(const PixelRect& other) const
    {
        return left <= other.left && bottom <= other.bottom && right >= other.right && top >= other.top;
    }
    bool operator==(const PixelRect& other) const
    {
        return left == other.left && bottom == other.bottom && right == other.right && top == other.top;
    }
};

enum class BatchKind { Quads, Triangles, Lines };

// What the items of a batch share: equal states with equal vertices draw equal pixels.
struct DrawState {
    BatchKind kind = BatchKind::Quads;
    const Texture2D* texture = nullptr;  // compared with its revision only: never read through
    uint64_t textureRevision = 0;
    const GLProgram* program = nullptr;
    GLuint programObject = 0;
    BlendFunc blend;  // as drawn
    glm::mat4 projection{1.0f};

    bool operator==(const DrawState& other) const;
};

struct DrawBatch {
    DrawState state;
    RefPtr<Texture2D> texture;  // kept until the frame is drawn
    GLProgram* program = nullptr;
    size_t firstItem = 0;
    size_t endItem = 0;
};

struct DrawItem {
    size_t batch = 0;
    size_t firstVertex = 0;  // in the stream's quad or colour vertices, by the batch's kind
    size_t vertexCount = 0;
    PixelRect bounds;
};

class DrawStream {
public:
    void clear();
    bool isEmpty() const { return items_.empty(); }

    // Opens a batch; its blend as drawn is set when it closes.
    void openBatch(const DrawState& state, Texture2D* texture, GLProgram* program);
    void closeBatch(BlendFunc drawn);
    void addQuad(const QuadVertex (&corners)[4], const PixelRect& bounds);
    void addColored(const ColorVertex* vertices, size_t count, const PixelRect& bounds);

    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<DrawItem>& items() const { return items_; }
    const QuadVertex* quadVertices(const DrawItem& item) const { return &quads_[item.firstVertex]; }
    const ColorVertex* colorVertices(const DrawItem& item) const { return &colors_[item.firstVertex]; }
    // The vertices of a batch's items, one after the other.
    const QuadVertex* quadVertices(const DrawBatch& batch) const;
    const ColorVertex* colorVertices(const DrawBatch& batch) const;
    size_t vertexCount(const DrawBatch& batch) const;
    // Lets go of the textures: a stream kept only to be compared with holds none alive.
    void releaseTextures();

    // Where this stream's pixels may differ from those of the stream before, drawn each over the
    // same pixels: the bounds of every item of either that is not in both in the same order.
    std::vector<PixelRect> damageSince(const DrawStream& before) const;

private:
    bool sameItem(size_t mine, const DrawStream& other, size_t theirs) const;
    // Whether count items from mine are those from theirs of the other stream.
    bool sameItems(size_t mine, const DrawStream& other, size_t theirs, size_t count) const;
    uint64_t itemHash(size_t item) const;

    std::vector<DrawBatch> batches_;
    std::vector<DrawItem> items_;
    std::vector<QuadVertex> quads_;
    std::vector<ColorVertex> colors_;
};

// Rectangles covering all of the damage, at most count of them, overlapping none: neighbours
// merged where the merge adds little, more where there would be more.
std::vector<PixelRect> mergeDamage(std::vector<PixelRect> damage, size_t count);

}  // namespace engine
