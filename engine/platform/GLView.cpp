// The GL view on Mesa's surfaceless EGL platform: no window and no display; the frame is an
// RGBA texture of a framebuffer object, with no depth or stencil buffer (nothing draws with a depth
// or stencil test), read back with glReadPixels.
#include "engine/platform/GLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Keeps one headless OpenGL ES 2 context and a texture-backed framebuffer that frames are drawn
// into and read back from. ensureContext creates display, context and framebuffer on demand, and
// the other methods call it before touching GL. Frame size, design size and policy give the scale,
// from which bindFramebuffer sets the viewport. Drawing code reports changed areas, which are
// merged into one rectangle in GL's bottom-up pixels; the ARGB reads turn rows top down and clear
// that rectangle. Two generation counters tell holders of GL objects or old frames that these are
// gone.
const char* const logTag = "GLView";

// The entry point belongs to an EGL extension, so it is looked up at run time and may be null; a
// missing function, a missing display and a failed initialization all end as EGL_NO_DISPLAY.
EGLDisplay openDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return EGL_NO_DISPLAY;
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return EGL_NO_DISPLAY;
    return display;
}

// With a maximum of 4096, 320.9 gives 320, 5000 gives 4096 and 0.4 gives 1. The limit is applied
// while still a float, as converting a float beyond the range of int is undefined.
int clampDimension(float value, int maximum)
{
    if (!(value >= 1))  // also NaN
        return 1;
    return static_cast<int>(std::min(static_cast<float>(maximum), std::floor(value)));
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports errors by jumping back to this setjmp with a nonzero value, which skips the
    // block and leaves written false, so the cleanup below runs on both paths.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int row = 0; row < height; ++row)
            png_write_row(png, rgba.data() + static_cast<size_t>(row) * width * 4);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose writes out what stdio still buffers, so a full disk may show only here.
    written = std::fclose(file) == 0 && written;
    // Removes a partial image, so that a file left by this function is a complete one.
    if (!written)
        std::remove(path.c_str());
    return written;
}

}  // namespace

GLView& GLView::shared()
{
    // Never destroyed: objects released at exit still reach it.
    static GLView* view = new GLView();
    return *view;
}

bool GLView::ensureContext()
{
    // GL calls act on the calling thread's current context, so an existing one is made current
    // again on each call.
    if (context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        return true;
    }
    // The display outlives contexts: destroyContext leaves it open, and the next context is made
    // on it.
    if (!display_)
        display_ = openDisplay();
    if (!display_) {
        logMessage(LogPriority::Error, logTag, "no surfaceless EGL display");
        return false;
    }
    // Selects OpenGL ES for this thread; eglCreateContext below depends on it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(display_, configAttributes, &config, 1, &configs);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // A kept context is preferred to a new one; takeKept hands it over, so this function destroys
    // it if it cannot be made current.
    EGLContext context = keeper_ ? static_cast<EGLContext>(keeper_->takeKept()) : EGL_NO_CONTEXT;
    if (context == EGL_NO_CONTEXT)
        context = eglCreateContext(display_, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                   contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        logMessage(LogPriority::Error, logTag, "cannot create a GL ES 2 context (EGL error 0x%x)", eglGetError());
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display_, context);
        return false;
    }
    // Set before the framebuffer is made, because destroyContext does nothing while context_ is
    // null. The generation rises for a kept context as well, so objects from its former use count
    // as gone.
    context_ = context;
    ++generation_;
    if (!createFramebuffer()) {
        destroyContext();
        return false;
    }
    return true;
}

void GLView::destroyContext()
{
    if (!context_)
        return;
    // The keeper is asked while the context has not yet been released, as it has to empty it with
    // GL calls.
    const bool kept = keeper_ && keeper_->keep(context_);
    // Released before destruction, since EGL puts off destroying a context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (!kept)
        eglDestroyContext(display_, context_);
    context_ = nullptr;
    // The names are only forgotten, not deleted: the objects go with the context or are left to
    // the keeper.
    framebuffer_ = colorBuffer_ = 0;
    pixelWidth_ = pixelHeight_ = 0;
}

bool GLView::createFramebuffer()
{
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maximum);
    // The lower bound covers a query that leaves maximum at 0.
    maximum = std::clamp(maximum, 1, kMaxPixelSide);
    pixelWidth_ = clampDimension(frameSize_.width, maximum);
    pixelHeight_ = clampDimension(frameSize_.height, maximum);
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &colorBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // A texture, not a renderbuffer: ES 2 guarantees 8 bits per channel only for textures.
    // The caller's texture binding is kept, as the render state cache relies on it.
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glBindTexture(GL_TEXTURE_2D, colorBuffer_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelWidth_, pixelHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Put back before the attachment, which names the texture directly and needs no binding.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorBuffer_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logMessage(LogPriority::Error, logTag, "framebuffer of %dx%d incomplete", pixelWidth_, pixelHeight_);
        deleteFramebuffer();
        return false;
    }
    glViewport(0, 0, pixelWidth_, pixelHeight_);
    glClearColor(0, 0, 0, 1);
    // The texture was allocated without data, so its content is undefined until this clear to
    // opaque black, which also colours any borders.
    glClear(GL_COLOR_BUFFER_BIT);
    ++framebufferGeneration_;
    // Nothing of the last framebuffer's changes is left to read: all of this one is new.
    changed_[0] = changed_[1] = 0;
    changed_[2] = pixelWidth_;
    changed_[3] = pixelHeight_;
    return true;
}

// Clips to the frame, then grows the one pending rectangle to hold both. Adding 100,50 to 110,60
// to a pending 10,10 to 20,20 gives 10,10 to 110,60, so unchanged pixels in between are read too.
// A rectangle wholly outside adds nothing.
void GLView::addChange(int x, int y, int width, int height)
{
    int left = std::max(0, x), bottom = std::max(0, y);
    int right = std::min(pixelWidth_, x + width), top = std::min(pixelHeight_, y + height);
    if (left >= right || bottom >= top)
        return;
    // An empty pending rectangle is replaced, not merged: a union with 0,0,0,0 would stretch the
    // change to the corner.
    if (changed_[0] >= changed_[2] || changed_[1] >= changed_[3]) {
        changed_[0] = left, changed_[1] = bottom, changed_[2] = right, changed_[3] = top;
        return;
    }
    changed_[0] = std::min(changed_[0], left);
    changed_[1] = std::min(changed_[1], bottom);
    changed_[2] = std::max(changed_[2], right);
    changed_[3] = std::max(changed_[3], top);
}

void GLView::addWholeChange()
{
    addChange(0, 0, pixelWidth_, pixelHeight_);
}

void GLView::deleteFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colorBuffer_);
    framebuffer_ = colorBuffer_ = 0;
}

void GLView::setFrameSize(SizeF size)
{
    frameSize_ = size;
    updateScale();
    // Without a context, ensureContext builds the framebuffer at the new size already, so the
    // rebuild below is only for an existing one.
    if (!context_) {
        ensureContext();
        return;
    }
    ensureContext();
    deleteFramebuffer();
    // A context without a framebuffer is not kept; hasContext then reports false and a later
    // ensureContext starts afresh.
    if (!createFramebuffer())
        destroyContext();
}

void GLView::setDesignResolutionSize(SizeF size, ResolutionPolicy policy)
{
    // Written as negations so that NaN is refused too; the previous size and policy stay, and
    // updateScale does not divide by zero.
    if (!(size.width > 0) || !(size.height > 0))
        return;
    designSize_ = size;
    policy_ = policy;
    updateScale();
}

// For a 480x320 design in a 960x960 frame the axes give 2 and 3: ExactFit keeps both, NoBorder
// takes 3 for each and ShowAll takes 2.
void GLView::updateScale()
{
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::NoBorder)
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    else if (policy_ == ResolutionPolicy::ShowAll)
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    // A zero, negative or NaN frame size falls back to 1, which keeps getVisibleRect from dividing
    // by zero.
    if (!(scaleX_ > 0) || !(scaleY_ > 0))
        scaleX_ = scaleY_ = 1;
}

// In that frame NoBorder shows 960 / 3 = 320 of the 480 points across, so the rectangle starts at
// x = 80; ShowAll would show 480 points down, cut to the design's 320, and the whole area is
// visible.
RectF GLView::getVisibleRect() const
{
    SizeF visible{std::min(designSize_.width, frameSize_.width / scaleX_),
                  std::min(designSize_.height, frameSize_.height / scaleY_)};
    return RectF{PointF{(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2},
                 visible};
}

void GLView::bindFramebuffer()
{
    if (!ensureContext())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    float width = designSize_.width * scaleX_;
    float height = designSize_.height * scaleY_;
    // Centres the scaled design area. The same NoBorder case gives a 1440x960 viewport at x =
    // -240, its sides falling outside the frame; ShowAll gives 960x640 at y = 160, leaving borders
    // above and below.
    glViewport(static_cast<GLint>(std::lround((pixelWidth_ - width) / 2)),
               static_cast<GLint>(std::lround((pixelHeight_ - height) / 2)), static_cast<GLsizei>(std::lround(width)),
               static_cast<GLsizei>(std::lround(height)));
}

void GLView::swapBuffers()
{
    if (context_)
        glFinish();
}

// Leaves the pending change rectangle alone, so this read, and saveFrame through it, takes nothing
// from the next readChangedPixelsArgb.
bool GLView::readPixels(std::vector<uint8_t>* rgba)
{
    if (!context_ || !rgba)
        return false;
    ensureContext();
    size_t rowBytes = static_cast<size_t>(pixelWidth_) * 4;
    std::vector<uint8_t> bottomUp = readFramebuffer(framebuffer_, pixelWidth_, pixelHeight_);
    rgba->resize(bottomUp.size());
    // Output row 0 comes from GL's last row: in a frame 320 high, row 319.
    for (int row = 0; row < pixelHeight_; ++row)
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(rowBytes * (pixelHeight_ - 1 - row)), rowBytes,
                    rgba->begin() + static_cast<ptrdiff_t>(rowBytes * row));
    return true;
}

std::vector<uint8_t> GLView::readFramebuffer(unsigned framebuffer, int width, int height)
{
    std::vector<uint8_t> pixels;
    readFramebuffer(framebuffer, 0, 0, width, height, false, &pixels);
    return pixels;
}

void GLView::readFramebuffer(unsigned framebuffer, int x, int y, int width, int height, bool bgra,
                             std::vector<uint8_t>* pixels)
{
    // A buffer passed in again keeps its capacity, so repeated reads of the same size do not
    // allocate.
    pixels->resize(static_cast<size_t>(width) * height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows follow one another without padding, as the callers' offsets assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BGRA_EXT is valid only with the extension that readsBgra looks for.
    glReadPixels(x, y, width, height, bgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

bool GLView::readPixelsArgb(std::vector<uint32_t>* argb)
{
    if (!argb || !context_)
        return false;
    argb->resize(static_cast<size_t>(pixelWidth_) * pixelHeight_);
    return readPixelsArgb(argb->data(), argb->size());
}

bool GLView::readPixelsArgb(uint32_t* argb, size_t count)
{
    if (!context_ || !argb)
        return false;
    ensureContext();
    readArgb(0, 0, pixelWidth_, pixelHeight_, argb, count);
    // The changes count as read even when count was too small for the whole frame.
    std::fill(std::begin(changed_), std::end(changed_), 0);
    return true;
}

bool GLView::readChangedPixelsArgb(uint32_t* argb, size_t count, int rect[4])
{
    // A full frame of words is required even for a small change, because pixels are stored at
    // their place in the frame and not packed together.
    if (!context_ || !argb || !rect || count < static_cast<size_t>(pixelWidth_) * pixelHeight_)
        return false;
    ensureContext();
    int left = std::max(changed_[0], 0), bottom = std::max(changed_[1], 0);
    int width = std::min(changed_[2], pixelWidth_) - left, height = std::min(changed_[3], pixelHeight_) - bottom;
    if (width > 0 && height > 0)
        readArgb(left, bottom, width, height, argb, count);
    else
        width = height = 0;
    rect[0] = width > 0 ? left : 0;
    // Turns the bottom-based position into a top-based one: in a frame 320 high, a change 20 high
    // from bottom 10 starts at top 320 - 30 = 290.
    rect[1] = height > 0 ? pixelHeight_ - (bottom + height) : 0;
    rect[2] = width;
    rect[3] = height;
    std::fill(std::begin(changed_), std::end(changed_), 0);
    return true;
}

void GLView::readArgb(int x, int y, int width, int height, uint32_t* argb, size_t count)
{
    // Where the driver reads BGRA bytes, they are already the words 0xAARRGGBB of a
    // little-endian machine, and the rows need only turning round; else each pixel is moved.
    bool bgra = readsBgra();
    readFramebuffer(framebuffer_, x, y, width, height, bgra, &readBuffer_);
    size_t frameWidth = static_cast<size_t>(pixelWidth_);
    size_t length = static_cast<size_t>(width);
    // GL's rows go bottom up; the caller's top down.
    for (int row = 0; row < height; ++row) {
        // In a 480x320 frame, the first row of a rectangle at x 100, y 10 lands at 309 * 480 + 100
        // = 148420.
        size_t start = static_cast<size_t>(pixelHeight_ - 1 - (y + row)) * frameWidth + static_cast<size_t>(x);
        // Skips instead of stopping: start falls as row rises, so later rows may still fit into a
        // short buffer.
        if (start >= count)
            continue;
        size_t words = std::min(length, count - start);
        // The read buffer holds only the rectangle, so its rows are width pixels long, not the
        // frame's width.
        const uint8_t* pixel = &readBuffer_[static_cast<size_t>(row) * length * 4];
        uint32_t* out = argb + start;
        if (bgra) {
            std::memcpy(out, pixel, words * 4);
            continue;
        }
        // The RGBA bytes 11 22 33 44 (hex) become the word 0x44112233.
        for (size_t i = 0; i < words; ++i, pixel += 4)
            out[i] = static_cast<uint32_t>(pixel[3]) << 24 | static_cast<uint32_t>(pixel[0]) << 16 |
                     static_cast<uint32_t>(pixel[1]) << 8 | pixel[2];
    }
}

bool GLView::readsBgra()
{
    // generation_ is at least 1 once a context exists while bgraGeneration_ starts at 0, so the
    // first call asks the driver; later calls in the same context reuse the answer.
    if (bgraGeneration_ != generation_) {
        bgraGeneration_ = generation_;
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        uint32_t probe = 1;
        // Byte order matters because B, G, R, A in memory form 0xAARRGGBB only where the lowest
        // byte comes first.
        bool littleEndian = *reinterpret_cast<const uint8_t*>(&probe) == 1;
        readsBgra_ = littleEndian && extensions && std::strstr(extensions, "GL_EXT_read_format_bgra");
    }
    return readsBgra_;
}

bool GLView::saveFrame(const std::string& pngPath)
{
    std::vector<uint8_t> rgba;
    // The read comes first and ends the expression when there is no context, so no file is created
    // then.
    return readPixels(&rgba) && writePng(pngPath, pixelWidth_, pixelHeight_, rgba);
}

}  // namespace engine
