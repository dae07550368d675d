// The atlas: pictures in rows, each cut to what it draws, a clamped border around every cut.
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "engine/platform/GLView.h"
#include "engine/render/VolatileTextureList.h"

namespace engine {
namespace {

// The texels of one picture that go into the atlas, in its pixels.
struct Cut {
    int left, top, width, height;
};

// Whole texels: the drawn part of a picture always starts and ends between two texels.
Cut cutOf(const RectF& part, int width, int height)
{
    int left = static_cast<int>(part.minX() * static_cast<float>(width) + 0.5f);
    int top = static_cast<int>(part.minY() * static_cast<float>(height) + 0.5f);
    int right = static_cast<int>(part.maxX() * static_cast<float>(width) + 0.5f);
    int bottom = static_cast<int>(part.maxY() * static_cast<float>(height) + 0.5f);
    return Cut{left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

}  // namespace

TextureAtlas* TextureAtlas::create(const std::vector<Image*>& images)
{
    return createObject<TextureAtlas>(images);
}

bool TextureAtlas::init(const std::vector<Image*>& images)
{
    // Rows of cuts, each with a border of one texel; the widest cut sets the least row width.
    std::vector<Cut> cuts;
    std::vector<RectF> shown;
    int rowWidth = 1024;
    for (Image* image : images) {
        if (!image || image->getData().empty())
            return false;
        RectF part = Texture2D::drawnPart(
            Texture2D::visibleBoundsOf(image->getData().data(), image->getWidth(), image->getHeight()));
        shown.push_back(part);
        cuts.push_back(cutOf(part, image->getWidth(), image->getHeight()));
        rowWidth = std::max(rowWidth, cuts.back().width + 2);
    }
    std::vector<PointF> places;  // of each cut's first texel in the atlas
    int x = 0, y = 0, rowHeight = 0;
    for (const Cut& cut : cuts) {
        if (x + cut.width + 2 > rowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        places.push_back(PointF{static_cast<float>(x + 1), static_cast<float>(y + 1)});
        x += cut.width + 2;
        rowHeight = std::max(rowHeight, cut.height + 2);
    }
    const int width = rowWidth, height = std::max(1, y + rowHeight);
    if (height > GLView::kMaxPixelSide)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < cuts.size(); ++i) {
        const Image& image = *images[i];
        const Cut& cut = cuts[i];
        const int px = static_cast<int>(places[i].x), py = static_cast<int>(places[i].y);
        // The border texels are those the picture's own clamped edges would give.
        for (int row = -1; row <= cut.height; ++row) {
            const int from = std::clamp(cut.top + row, 0, image.getHeight() - 1);
            for (int column = -1; column <= cut.width; ++column) {
                const int fromX = std::clamp(cut.left + column, 0, image.getWidth() - 1);
                std::memcpy(&pixels[(static_cast<size_t>(py + row) * width + static_cast<size_t>(px + column)) * 4],
                            &image.getData()[(static_cast<size_t>(from) * image.getWidth() + fromX) * 4], 4);
            }
        }
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        entries_.push_back(Entry{SizeF{static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight())},
                                 shown[i],
                                 RectF{PointF{places[i].x / w, places[i].y / h},
                                       SizeF{static_cast<float>(cut.width) / w, static_cast<float>(cut.height) / h}}});
    }
    Image* atlas = Image::create(std::move(pixels), width, height, 8, true, true);
    texture_ = autoreleased(new (std::nothrow) Texture2D());
    if (!atlas || !texture_ || !texture_->initWithImage(atlas))
        return false;
    VolatileTextureList::shared().addImageTexture(texture_, atlas);
    return true;
}

}  // namespace engine
