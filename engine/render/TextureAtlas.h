// Pictures packed into one texture, so that sprites of different pictures share a draw call.
// Each picture keeps only its part worth drawing (Texture2D::drawnPart of its visible texels),
// bordered by the texels that clamping at its own edges would give, so that filtering reads
// in the atlas exactly what it read in the picture's own texture.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureAtlas : public Object {
public:
    // Where one picture lies: its size in pixels, the part of it drawn (0..1, v = 0 at its top
    // row) and where that part's texels are in the atlas (texture coordinates of the atlas).
    struct Entry {
        SizeF size;
        RectF shown;
        RectF source;
    };

    // An autoreleased atlas of the premultiplied RGBA images, in their order; none when an image is
    // missing or they do not fit in one texture. Registered to survive a context loss.
    static TextureAtlas* create(const std::vector<Image*>& images);
    bool init(const std::vector<Image*>& images);

    Texture2D* getTexture() const { return texture_; }
    const Entry& getEntry(size_t index) const { return entries_[index]; }
    size_t getCount() const { return entries_.size(); }

private:
    RefPtr<Texture2D> texture_;
    std::vector<Entry> entries_;
};

}  // namespace engine
