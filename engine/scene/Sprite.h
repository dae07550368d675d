// Sprites: a texture drawn over the node's content size, tinted by the node's colour and
// opacity, optionally flipped. Drawn through the render layer's textured-quad batch.
#pragma once

#include <cstddef>

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public ColorNode {
public:
    static Sprite* create() { return createObject<Sprite>(); }
    // None without a texture.
    static Sprite* createWithTexture(Texture2D* texture) { return texture ? createObject<Sprite>(texture) : nullptr; }
    // Anchor point (0.5, 0.5).
    bool init() override;
    bool init(Texture2D* texture);

    Texture2D* getTexture() const { return texture_; }
    // The content size becomes the texture's; the blend function follows its alpha kind.
    void setTexture(Texture2D* texture);
    // Picture index of the atlas: the content size becomes the picture's, and the sprite draws
    // its part from the atlas's texture (setTexture goes back to whole textures).
    void setAtlasPicture(TextureAtlas* atlas, size_t index);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool flip) { DisplayRevision::assign(flipX_, flip); }
    void setFlipY(bool flip) { DisplayRevision::assign(flipY_, flip); }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { DisplayRevision::assign(blendFunc_, blend); }

    void draw() override;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<TextureAtlas> atlas_;  // with the picture's entry, when drawing one
    TextureAtlas::Entry picture_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
};

}  // namespace engine
