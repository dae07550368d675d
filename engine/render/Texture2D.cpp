// Textures: RGBA 8888 uploads, filtering, and the link to the volatile-texture list.
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/platform/GLView.h"
#include "engine/render/DisplayRevision.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/VolatileTextureList.h"

namespace engine {
namespace {

// The share of a picture's area its visible part may have for a sprite to draw only that.
constexpr float kCutWhenVisibleAtMost = 0.75f;

}  // namespace

Texture2D::~Texture2D()
{
    --liveCount_;
    VolatileTextureList::shared().removeTexture(this);
    if (GLuint name = getName())
        GLStateCache::deleteTexture(name);
}

GLuint Texture2D::getName() const
{
    const GLView& view = GLView::shared();
    return view.hasContext() && generation_ == view.getContextGeneration() ? name_ : 0;
}

bool Texture2D::upload(const uint8_t* rgba, int width, int height)
{
    GLView& view = GLView::shared();
    if (width < 1 || height < 1 || !view.ensureContext())
        return false;
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    maximum = std::min(maximum, GLint{GLView::kMaxPixelSide});
    if (width > maximum || height > maximum)
        return false;
    if (GLuint old = getName())
        GLStateCache::deleteTexture(old);
    glGenTextures(1, &name_);
    generation_ = view.getContextGeneration();
    DisplayRevision::bump();  // new pixels, also of a texture re-created after a context loss
    contentChanged();
    width_ = width;
    height_ = height;
    GLStateCache::bindTexture2D(name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
    visibleBounds_ = rgba ? visibleBoundsOf(rgba, width, height) : RectF{PointF{}, SizeF{1, 1}};
    return true;
}

RectF Texture2D::visibleBoundsOf(const uint8_t* rgba, int width, int height)
{
    // Each row from both ends to its outermost visible texels: a picture's inside is never read.
    const auto clear = [](const uint8_t* texel) {
        uint32_t value;
        std::memcpy(&value, texel, sizeof value);
        return value == 0;
    };
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        int first = 0;
        while (first < width && clear(row + static_cast<size_t>(first) * 4))
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (clear(row + static_cast<size_t>(last) * 4))
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return RectF{};
    // A sample reads the two texels nearest it on each axis: half a texel beyond the last
    // visible one it still reads it, and a whole texel leaves room for rounding.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(width, right + 2);
    bottom = std::min(height, bottom + 2);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    return RectF{PointF{static_cast<float>(left) / w, static_cast<float>(top) / h},
                 SizeF{static_cast<float>(right - left) / w, static_cast<float>(bottom - top) / h}};
}

RectF Texture2D::drawnPart(const RectF& visible)
{
    return visible.size.width * visible.size.height <= kCutWhenVisibleAtMost ? visible : RectF{PointF{}, SizeF{1, 1}};
}

void Texture2D::applyFilter()
{
    GLuint name = getName();
    if (!name)
        return;
    contentChanged();
    GLStateCache::bindTexture2D(name);
    GLint filter = antiAlias_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool Texture2D::initWithImage(const Image* image)
{
    // Whatever was registered to re-create the old content no longer applies.
    VolatileTextureList::shared().removeTexture(this);
    if (!reloadFromImage(image))
        return false;
    premultipliedAlpha_ = image->isPremultipliedAlpha();
    return true;
}

bool Texture2D::reloadFromImage(const Image* image)
{
    return image && !image->getData().empty() &&
           upload(image->getData().data(), image->getWidth(), image->getHeight());
}

Texture2D* Texture2D::createWithString(const std::string& text, const FontDefinition& font)
{
    auto* texture = autoreleased(new (std::nothrow) Texture2D());
    return texture && texture->initWithString(text, font) ? texture : nullptr;
}

bool Texture2D::initWithString(const std::string& text, const FontDefinition& font)
{
    bool made = initWithImage(TextRenderer::renderText(text, font));
    if (made)
        VolatileTextureList::shared().addStringTexture(this, text, font);
    return made;
}

bool Texture2D::initEmpty(int width, int height)
{
    return upload(nullptr, width, height);
}

void Texture2D::setAntiAliasTexParameters()
{
    antiAlias_ = true;
    applyFilter();
}

void Texture2D::setAliasTexParameters()
{
    antiAlias_ = false;
    applyFilter();
}

}  // namespace engine
