// Sprite drawing.
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// The share of a texture's area its visible part may have for a sprite to draw only that.
constexpr float kCutWhenVisibleAtMost = 0.75f;

}  // namespace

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
    texture_ = texture;
    DisplayRevision::bump();
    if (!texture)
        return;
    setContentSize(texture->getContentSize());
    blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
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
    // The cut quad's texture coordinates come out of a different rounding, which filtering can
    // turn into a step of a channel; it is worth that only where it leaves out a good part.
    RectF part{PointF{}, SizeF{1, 1}};
    if (blendFunc_.keepsDestinationUnderZero()) {
        const RectF& visible = texture_->getVisibleBounds();
        if (visible.size.width <= 0 || visible.size.height <= 0)
            return;
        if (visible.size.width * visible.size.height <= kCutWhenVisibleAtMost)
            part = visible;
    }
    TexturedQuad quad = makeTexturedQuad(RectF{PointF{}, getContentSize()}, color, flipX_, flipY_, part);
    Renderer::shared().drawTexturedQuad(texture_, ShaderCache::shared().getProgram(ShaderPositionTextureColor),
                                        blendFunc_, quad);
}

}  // namespace engine
