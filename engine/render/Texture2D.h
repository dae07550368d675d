// A GL texture: RGBA 8888 pixels from an image or rendered text, linear filtering, clamped.
// Its GL object belongs to one context: after a loss the name reads 0 until it is reloaded.
#pragma once

#include <cstdint>
#include <string>

#include <GLES2/gl2.h>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/FontDefinition.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D : public Object {
public:
    Texture2D() { ++liveCount_; }
    ~Texture2D() override;

    // Uploads the image's pixels; the premultiplied flag comes from the image. Sides beyond
    // GLView::kMaxPixelSide, or the GL limit, are refused.
    bool initWithImage(const Image* image);
    // A new autoreleased texture of the text (initWithString); none when it cannot be made.
    static Texture2D* createWithString(const std::string& text, const FontDefinition& font);
    // Renders the text with FreeType; the texture is registered with the volatile-texture list
    // (text and definition kept) so it survives a context loss.
    bool initWithString(const std::string& text, const FontDefinition& font);
    // An empty texture of that size (pixels undefined), as a render texture draws into.
    bool initEmpty(int width, int height);

    // The GL name in the current context, 0 when the context it was made in is gone.
    GLuint getName() const;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points (pixels at content scale 1).
    SizeF getContentSize() const { return SizeF{static_cast<float>(width_), static_cast<float>(height_)}; }
    // The part of the texture that can show, in texture coordinates (0..1, v = 0 at the first
    // row): the texels that are not all zero, with a texel of margin so that linear filtering
    // outside it reads zeros only. The whole texture when its pixels were not given.
    const RectF& getVisibleBounds() const { return visibleBounds_; }
    // The same bounds of pixels (RGBA, top row first); the zero rectangle when all are zero.
    static RectF visibleBoundsOf(const uint8_t* rgba, int width, int height);
    // What a sprite draws of a picture with those bounds: they alone where they leave out a good
    // part, else all of it (a cut quad's other rounding of the texture coordinates can move a
    // channel by a step, worth it only there).
    static RectF drawnPart(const RectF& visible);
    // Counts up, across all textures, whenever this one's pixels or filtering change: a frame
    // drawn with an older revision may show other pixels.
    uint64_t getRevision() const { return revision_; }
    // Pixels drawn into it (a render texture).
    void contentChanged() { revision_ = ++lastRevision_; }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    void setPremultipliedAlpha(bool premultiplied) { premultipliedAlpha_ = premultiplied; }
    // Linear (the default) or nearest filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Uploads the image again into a new GL texture of the current context (volatile list).
    bool reloadFromImage(const Image* image);

    // Textures made and not yet destroyed: what a soak or a storm watches for leaks.
    static long getLiveCount() { return liveCount_; }

private:
    bool upload(const uint8_t* rgba, int width, int height);
    void applyFilter();

    GLuint name_ = 0;
    uint64_t generation_ = 0;
    uint64_t revision_ = 0;
    int width_ = 0;
    int height_ = 0;
    RectF visibleBounds_{PointF{}, SizeF{1, 1}};
    bool premultipliedAlpha_ = true;
    bool antiAlias_ = true;
    static inline long liveCount_ = 0;
    static inline uint64_t lastRevision_ = 0;
};

}  // namespace engine
