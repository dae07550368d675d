// The GL view: the one OpenGL ES 2.0 context, made headless with Mesa's surfaceless EGL, and the
// framebuffer of the frame size every frame is drawn into and read back from.
// Depends on EGL and GLES2; knows nothing of the scene graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class GLView {
public:
    static GLView& shared();

    // Makes sure a context and a framebuffer of the frame size exist and are current, as the
    // platform does before it hands a new surface over; false when EGL offers no context.
    bool ensureContext();
    bool hasContext() const { return context_ != nullptr; }
    // Counts contexts made by this process: GL objects made under another one are gone.
    uint64_t getContextGeneration() const { return generation_; }
    // Destroys the context with every GL object in it, as a lost surface does.
    void destroyContext();

    // The frame in pixels; resizing keeps the context and re-creates the framebuffer.
    // Sizes are clamped to 1 .. the largest renderbuffer the context allows.
    void setFrameSize(SizeF size);
    SizeF getFrameSize() const { return frameSize_; }

    // Where frames are drawn, in pixels from the frame's lower left corner (the design area the
    // scene manager fits in; it may reach beyond the frame). A new frame size resets it to the
    // whole frame.
    void setViewport(const RectF& pixels) { viewport_ = pixels; }
    const RectF& getViewport() const { return viewport_; }

    // Binds the frame's framebuffer with the viewport.
    void bindFramebuffer();
    // Completes the frame's drawing.
    void swapBuffers();

    // The frame's pixels, top row first: RGBA bytes, or one 0xAARRGGBB word per pixel.
    // False (output untouched) without a context.
    bool readPixels(std::vector<uint8_t>* rgba);
    bool readPixelsArgb(std::vector<uint32_t>* argb);
    // Writes the frame as an RGBA PNG file.
    bool saveFrame(const std::string& pngPath);

private:
    GLView() = default;
    bool createFramebuffer();
    void deleteFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    uint64_t generation_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    SizeF frameSize_{480, 320};
    RectF viewport_{{0, 0}, {480, 320}};
};

}  // namespace engine
