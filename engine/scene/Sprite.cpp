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
    TexturedQuad quad = makeTexturedQuad(RectF{PointF{}, getContentSize()}, color, flipX_, flipY_);
    Renderer::shared().drawTexturedQuad(texture_, ShaderCache::shared().getProgram(ShaderPositionTextureColor),
                                        blendFunc_, quad);
}

}  // namespace engine
