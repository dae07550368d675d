// The draw stream's comparison of two frames, without GL: where their items differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawStream.h"

namespace {

using engine::BatchKind;
using engine::ColorVertex;
using engine::DrawState;
using engine::DrawStream;
using engine::PixelRect;
using engine::QuadVertex;

// Item i covers the pixel column i alone.
PixelRect column(size_t i)
{
    auto x = static_cast<int>(i);
    return PixelRect{x, 0, x + 1, 1};
}

// Batches of quads and of coloured triangles by turns, each of batchItems items, so that the
// vertices of both kinds interleave in stream order; the item changed gets other vertices.
DrawStream makeStream(size_t items, size_t batchItems, size_t changed = SIZE_MAX)
{
    DrawStream stream;
    for (size_t i = 0; i < items; ++i) {
        bool quads = i / batchItems % 2 == 0;
        if (i % batchItems == 0) {
            if (i > 0)
                stream.closeBatch(engine::BlendFunc::straightAlpha());
            DrawState state;
            state.kind = quads ? BatchKind::Quads : BatchKind::Triangles;
            stream.openBatch(state, nullptr, nullptr);
        }
        float x = static_cast<float>(i) + (i == changed ? 0.5f : 0);
        if (quads) {
            QuadVertex corners[4];
            for (QuadVertex& corner : corners)
                corner.x = x;
            stream.addQuad(corners, column(i));
        } else {
            std::vector<ColorVertex> triangle(3 + i % 2 * 3);
            for (ColorVertex& vertex : triangle)
                vertex.x = x;
            stream.addColored(triangle.data(), triangle.size(), column(i));
        }
    }
    stream.closeBatch(engine::BlendFunc::straightAlpha());
    return stream;
}

PixelRect united(const std::vector<PixelRect>& rects)
{
    PixelRect all;
    for (const PixelRect& rect : rects)
        all = all.united(rect);
    return all;
}

TEST(DrawStreamTest, OneChangedItemAnywhereIsAllTheDamage)
{
    const size_t items = 300;
    EXPECT_TRUE(makeStream(items, 40).damageSince(makeStream(items, 40)).empty());
    // Ends and the edges of the runs the comparison takes at once, in either kind of batch.
    for (size_t changed : {0, 1, 39, 40, 63, 64, 65, 127, 128, 150, 235, 298, 299}) {
        SCOPED_TRACE(changed);
        std::vector<PixelRect> damage = makeStream(items, 40, changed).damageSince(makeStream(items, 40));
        EXPECT_FALSE(damage.empty());
        EXPECT_EQ(united(damage), column(changed));
    }
}

TEST(DrawStreamTest, AnItemAddedOrGoneIsAllTheDamage)
{
    DrawStream longer = makeStream(200, 30);
    DrawStream shorter = makeStream(199, 30);
    EXPECT_EQ(united(longer.damageSince(shorter)), column(199));
    EXPECT_EQ(united(shorter.damageSince(longer)), column(199));
}

}  // namespace
