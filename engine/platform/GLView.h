// The GL view: the one OpenGL ES 2.0 context, made headless with Mesa's surfaceless EGL, and the
// framebuffer of the frame size every frame is drawn into and read back from.
// Depends on EGL and GLES2; knows nothing of the scene graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    ExactFit,  // stretched to fill, aspect ratio lost
    NoBorder,  // uniform scale filling the frame, cropping the overflow
    ShowAll,   // uniform scale showing the whole design area, leaving borders
};

// Takes the context of a lost surface instead of its destruction and gives it back for the next
// surface, sparing the driver a new one. For test harnesses: the product installs none.
class ContextKeeper {
public:
    virtual ~ContextKeeper() = default;
    // With the lost context current: empties it as a new one is and keeps it; false to have it
    // destroyed.
    virtual bool keep(void* context) = 0;
    // The kept context, handed over once; none when none is kept.
    virtual void* takeKept() = 0;
};

class GLView {
public:
    // No frame or texture is larger a side: that is beyond any screen, and a few of them at the
    // GL limit would take gigabytes.
    static constexpr int kMaxPixelSide = 4096;

    static GLView& shared();

    // Makes sure a context and a framebuffer of the frame size exist and are current, as the
    // platform does before it hands a new surface over; false when EGL offers no context.
    bool ensureContext();
    bool hasContext() const { return context_ != nullptr; }
    // Counts contexts made by this process: GL objects made under another one are gone.
    uint64_t getContextGeneration() const { return generation_; }
    // Destroys the context with every GL object in it, as a lost surface does.
    void destroyContext();
    // Where lost contexts go instead of their destruction; none to destroy them.
    void setContextKeeper(ContextKeeper* keeper) { keeper_ = keeper; }

    // The frame in pixels; resizing keeps the context and re-creates the framebuffer.
    // Its pixels are clamped to 1 .. kMaxPixelSide a side, or the largest renderbuffer the
    // context allows when that is less.
    void setFrameSize(SizeF size);
    SizeF getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(SizeF size, ResolutionPolicy policy);
    SizeF getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The framebuffer's size in pixels.
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    // Pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design area inside the frame, in design points.
    RectF getVisibleRect() const;

    // The framebuffer object frames are drawn into, and a count of the ones made: a frame drawn
    // into an earlier one is not in this one.
    unsigned getFramebuffer() const { return framebuffer_; }
    uint64_t getFramebufferGeneration() const { return framebufferGeneration_; }
    // The frame's pixels changed within the rectangle (GL's pixels, row 0 at the bottom), or all of
    // them: readChangedPixelsArgb reads it next.
    void addChange(int x, int y, int width, int height);
    void addWholeChange();

    // Binds the frame's framebuffer with the viewport of the design area.
    void bindFramebuffer();
    // Waits until the frame is drawn, as a real swap would before the next frame.
    void swapBuffers();

    // The frame's pixels, top row first: RGBA bytes, or one 0xAARRGGBB word per pixel.
    // False (output untouched) without a context.
    bool readPixels(std::vector<uint8_t>* rgba);
    bool readPixelsArgb(std::vector<uint32_t>* argb);
    // The same into count words of the caller's (from the top row; words beyond the frame untouched),
    // through a buffer kept from frame to frame: a host showing every frame allocates nothing.
    bool readPixelsArgb(uint32_t* argb, size_t count);
    // The same, into a whole frame's words of the caller's, of only the pixels changed since the
    // last read of either kind; rect gets their rectangle (left, top, width, height, from the top
    // row), all zero when none changed. False (nothing read) without a context or when count is
    // less than the frame.
    bool readChangedPixelsArgb(uint32_t* argb, size_t count, int rect[4]);
    // Writes the frame as an RGBA PNG file.
    bool saveFrame(const std::string& pngPath);
    // A framebuffer's RGBA pixels as GL keeps them, bottom row first; the binding is kept.
    static std::vector<uint8_t> readFramebuffer(unsigned framebuffer, int width, int height);

private:
    // A rectangle of it into a buffer the caller keeps, as RGBA or (where the driver offers it) BGRA bytes.
    static void readFramebuffer(unsigned framebuffer, int x, int y, int width, int height, bool bgra,
                                std::vector<uint8_t>* pixels);
    // GL's rows of a rectangle of the frame into the caller's top-down words at their place.
    void readArgb(int x, int y, int width, int height, uint32_t* argb, size_t count);
    GLView() = default;
    bool createFramebuffer();
    void deleteFramebuffer();
    void updateScale();
    // Whether the context reads pixels as BGRA bytes, asked once per context.
    bool readsBgra();

    void* display_ = nullptr;
    void* context_ = nullptr;
    ContextKeeper* keeper_ = nullptr;
    uint64_t generation_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    uint64_t framebufferGeneration_ = 0;
    int changed_[4] = {0, 0, 0, 0};  // left, bottom, right, top (exclusive) not yet read
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    std::vector<uint8_t> readBuffer_;  // the last read's rows, as GL gives them
    uint64_t bgraGeneration_ = 0;      // the context readsBgra_ was asked in
    bool readsBgra_ = false;
    SizeF frameSize_{480, 320};
    SizeF designSize_{480, 320};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine
