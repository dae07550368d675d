// Sprite drawing.
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

namespace engine {

bool Sprite::init()
{
    setAnchorPoint(PointF{0.5f, 0.5f});
    return true;
}

bool Sprite::init(Texture2D* texture)
{
    if (!init())
        return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    atlas_ = nullptr;
    texture_ = texture;
    DisplayRevision::bump();
    if (!texture)
        return;
    setContentSize(texture->getContentSize());
    blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
}

void Sprite::setAtlasPicture(TextureAtlas* atlas, size_t index)
{
    if (!atlas || index >= atlas->getCount()) {
        setTexture(nullptr);
        return;
    }
    setTexture(atlas->getTexture());
    atlas_ = atlas;
    picture_ = atlas->getEntry(index);
    setContentSize(picture_.size);
}

void Sprite::draw()
{
    if (!texture_)
        return;
    RgbaF color = getDisplayColor();
    if (texture_->hasPremultipliedAlpha()) {
        // The texture's colours are multiplied by their alpha already; the tint must match.
        color.r *= color.a;
        color.g *= color.a;
        color.b *= color.a;
    }
    // Texels of zeros show nothing under such a blend, so the quad may stop where they begin.
    // An atlas keeps only that part of a picture, whatever the blend.
    RectF part{PointF{}, SizeF{1, 1}};
    RectF coords = part;
    if (atlas_) {
        part = picture_.shown;
        coords = picture_.source;
    } else if (blendFunc_.keepsDestinationUnderZero()) {
        const RectF& visible = texture_->getVisibleBounds();
        if (visible.size.width <= 0 || visible.size.height <= 0)
            return;
        part = coords = Texture2D::drawnPart(visible);
    }
    TexturedQuad quad = makeTexturedQuad(RectF{PointF{}, getContentSize()}, color, flipX_, flipY_, part, coords);
    Renderer::shared().drawTexturedQuad(texture_, ShaderCache::shared().getProgram(ShaderPositionTextureColor),
                                        blendFunc_, quad);
}

}  // namespace engine
