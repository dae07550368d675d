// A render texture: a texture with its own framebuffer that drawing goes into between begin
// and end, in its pixels with y up. Its texture holds the rows as drawn: the bottom row first.
#pragma once

#include <cstdint>

#include <GLES2/gl2.h>

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture : public Object {
public:
    ~RenderTexture() override;

    // An RGBA 8888 texture of that size, premultiplied, linear, cleared to transparent.
    bool init(int width, int height);

    // Redirects drawing here: own framebuffer and viewport, an orthographic projection of the
    // texture's pixels and an identity model-view (both pushed). Nested begin is refused.
    bool begin();
    bool beginWithClear(const RgbaF& color);
    // Draws what is pending and restores the previous framebuffer, viewport and matrices.
    void end();

    Texture2D* getTexture() const { return texture_.get(); }
    // An autoreleased image of the texture's rows in texture order, so a texture made from it
    // equals this one; none without a context.
    Image* readImage();

private:
    bool createFramebuffer();

    RefPtr<Texture2D> texture_;
    GLuint framebuffer_ = 0;
    uint64_t generation_ = 0;
    bool drawing_ = false;
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine
