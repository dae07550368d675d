// The renderer: one batch at a time, of textured quads or of coloured triangles or lines, recorded
// into the frame's stream and drawn at the frame's end.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// 16-bit indices address this many quads in one draw call.
constexpr size_t maxQuadsPerDraw = (std::numeric_limits<uint16_t>::max() + 1) / 4;

// An opaque fill of at least this many square points is worth a draw call of its own.
constexpr float kLargeFillArea = 128 * 128;

// Rectangles a frame drawn in part draws at most: each draws again what reaches into it.
constexpr size_t kDamageRects = 4;

// Rounded and bounded before the conversion; NaN gives 0.
uint8_t toByte(float component)
{
    // The 0.5 rounds to nearest, because the cast truncates: 0.5 gives 127.5 + 0.5 = 128, while 1
    // and anything above it give 255.5, cut to 255. A negative component fails the test and gives
    // 0.
    return component > 0 ? static_cast<uint8_t>(std::min(component, 1.0f) * 255.0f + 0.5f) : 0;
}

// A corner of the colour's bytes, made once for the four.
QuadVertex vertexAt(float x, float y, const QuadVertex& colored, float u, float v)
{
    return QuadVertex{x, y, colored.r, colored.g, colored.b, colored.a, u, v};
}

// What the framebuffer keeps of a colour: eight bits a channel.
RgbaF stored(const RgbaF& color)
{
    // Going through toByte keeps this rounding the same as the vertices' own: 0.5 comes back as
    // 128 / 255, about 0.502.
    auto channel = [](float c) { return static_cast<float>(toByte(c)) / 255.0f; };
    return RgbaF{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// One blend factor for a channel of source s and destination d; false for a factor not folded.
bool factor(unsigned name, float s, float sa, float d, float da, float* result)
{
    // The names apply to the alpha channel too: there s equals sa and d equals da, so the colour
    // factors and the alpha factors agree.
    switch (name) {
    case BlendZero: *result = 0; return true;
    case BlendOne: *result = 1; return true;
    case BlendSrcColor: *result = s; return true;
    case BlendOneMinusSrcColor: *result = 1 - s; return true;
    case BlendSrcAlpha: *result = sa; return true;
    case BlendOneMinusSrcAlpha: *result = 1 - sa; return true;
    case BlendDstAlpha: *result = da; return true;
    case BlendOneMinusDstAlpha: *result = 1 - da; return true;
    case BlendDstColor: *result = d; return true;
    case BlendOneMinusDstColor: *result = 1 - d; return true;
    default: return false;
    }
}

// The source blended over the destination as GL does it (one function for colour and alpha),
// clamped and stored; false for a blend function it does not know.
bool blended(const RgbaF& source, const RgbaF& destination, BlendFunc blend, RgbaF* result)
{
    // The source is rounded to bytes before blending and the result after it. Black at alpha 0.5
    // over opaque white with source alpha and one minus source alpha: alpha is 128 / 255, the
    // colour comes to byte 127 and the alpha to 64.25 + 127, stored as 191. The destination is
    // taken as it is, so callers pass a colour already stored.
    RgbaF src = stored(source);
    // The channels are walked through a pointer to r, so RgbaF has to keep r, g, b and a as
    // consecutive floats in this order.
    const float* s = &src.r;
    const float* d = &destination.r;
    float* out = &result->r;
    for (int i = 0; i < 4; ++i) {
        float fs = 0, fd = 0;
        // The factor names are the same for all four channels, so an unknown one fails in the
        // first pass, before anything is written to the result.
        if (!factor(blend.src, s[i], src.a, d[i], destination.a, &fs) ||
            !factor(blend.dst, s[i], src.a, d[i], destination.a, &fd))
            return false;
        out[i] = std::clamp(s[i] * fs + d[i] * fd, 0.0f, 1.0f);
    }
    *result = stored(*result);
    return true;
}

// Whether a blend function gives an opaque source's own colour, whatever lies below: blending
// can then be switched off without changing a pixel.
bool replacesWhenOpaque(BlendFunc blend)
{
    // With a source alpha of 1, One and SrcAlpha are both 1, and Zero and OneMinusSrcAlpha are
    // both 0, so each pairing gives s * 1 + d * 0. This covers premultiplied and straight colours
    // alike.
    return (blend.src == BlendOne || blend.src == BlendSrcAlpha) &&
           (blend.dst == BlendZero || blend.dst == BlendOneMinusSrcAlpha);
}

// A matrix applied to points of depth 0 for their x and y alone: the same float operations in
// the same order as glm's product with (x, y, 0, 1), whose z and w nobody reads.
class PlaneTransform {
public:
    // The products with 0 look removable, but an infinite or NaN entry in the third column turns
    // them into NaN, just as the full product would.
    explicit PlaneTransform(const glm::mat4& m)
        : xx_(m[0][0]), xy_(m[0][1]), yx_(m[1][0]), yy_(m[1][1]), x_(m[2][0] * 0.0f + m[3][0] * 1.0f),
          y_(m[2][1] * 0.0f + m[3][1] * 1.0f)
    {
    }
    // The brackets matter: float addition is not associative, and another grouping could move a
    // vertex by a rounding step from where the full matrix product puts it.
    float x(float px, float py) const { return (xx_ * px + yx_ * py) + x_; }
    float y(float px, float py) const { return (xy_ * px + yy_ * py) + y_; }
    QuadVertex operator()(const QuadVertex& vertex) const
    {
        QuadVertex result = vertex;
        result.x = x(vertex.x, vertex.y);
        result.y = y(vertex.x, vertex.y);
        return result;
    }

private:
    float xx_, xy_, yx_, yy_;  // the first two columns' x and y
    float x_, y_;              // what the last two columns add
};

}  // namespace

TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY)
{
    return makeTexturedQuad(rect, color, flipX, flipY, RectF{PointF{}, SizeF{1, 1}});
}

TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY, const RectF& part)
{
    return makeTexturedQuad(rect, color, flipX, flipY, part, part);
}

// Here part is the fraction of the rectangle that is drawn, measured in the picture's own
// directions, and coords is the piece of texture shown on it. Keeping them apart lets a picture be
// cut down while its texture coordinates come from elsewhere, such as a region of a larger
// texture.
TexturedQuad makeTexturedQuad(const RectF& rect, const RgbaF& color, bool flipX, bool flipY, const RectF& part,
                              const RectF& coords)
{
    // Upright, u grows to the right and v downwards; a flip turns the axis round.
    float left = flipX ? part.maxX() : part.minX();
    float right = flipX ? part.minX() : part.maxX();
    float top = flipY ? part.maxY() : part.minY();
    float bottom = flipY ? part.minY() : part.maxY();
    float w = rect.size.width, h = rect.size.height;
    // A flip mirrors the drawn part within the rectangle as well as the picture. With a part from
    // 0 to 0.25 and a rectangle from 0 to 100, upright gives x 0 to 25; flipped, left is 0.25 and
    // right is 0, so x runs from 75 to 100.
    float x0 = rect.minX() + (flipX ? 1 - left : left) * w;
    float x1 = rect.minX() + (flipX ? 1 - right : right) * w;
    // The part is measured from the top while y grows upwards, hence the 1 - bottom. A part from 0
    // to 0.25 of a height of 100 lies at y 75 to 100 upright, and at 0 to 25 when flipped.
    float y0 = rect.minY() + (flipY ? bottom : 1 - bottom) * h;
    float y1 = rect.minY() + (flipY ? top : 1 - top) * h;
    // u0 and v0 belong to the bottom left corner. As v grows downwards, the bottom edge takes the
    // largest v unless the picture is flipped.
    float u0 = flipX ? coords.maxX() : coords.minX(), u1 = flipX ? coords.minX() : coords.maxX();
    float v0 = flipY ? coords.minY() : coords.maxY(), v1 = flipY ? coords.maxY() : coords.minY();
    QuadVertex colored{0, 0, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a), 0, 0};
    return TexturedQuad{vertexAt(x0, y0, colored, u0, v0), vertexAt(x1, y0, colored, u1, v0),
                        vertexAt(x0, y1, colored, u0, v1), vertexAt(x1, y1, colored, u1, v1)};
}

Renderer& Renderer::shared()
{
    // Never destroyed: objects released at exit still reach it.
    static Renderer* renderer = new Renderer();
    return *renderer;
}

bool Renderer::FrameSetting::operator==(const FrameSetting& other) const
{
    // Exact float comparison is enough, since these colours have been through stored and equal
    // bytes give equal floats. A view colour left over while viewFilled is false paints nothing,
    // so it is left out of the comparison.
    auto same = [](const RgbaF& a, const RgbaF& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return framebufferGeneration == other.framebufferGeneration && surface == other.surface &&
           viewport == other.viewport && same(clearColor, other.clearColor) && viewFilled == other.viewFilled &&
           (!viewFilled || same(viewColor, other.viewColor));
}

void Renderer::beginFrame(const RgbaF& clearColor)
{
    // A batch still open is dealt with before the framebuffer is bound. Outside a recording it is
    // drawn into the target it was queued for; within an unfinished recording it is dropped with
    // the stream below.
    closeBatch();
    recording_ = false;
    stream_.clear();
    GLView& view = GLView::shared();
    view.bindFramebuffer();
    if (!view.hasContext())
        return;
    // The viewport is read back because it may be smaller than the surface or offset in it. It
    // arrives as origin and size and is kept as edges: x 10 and width 100 become left 10 and right
    // 110.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    setting_ = FrameSetting{view.getFramebufferGeneration(),
                            PixelRect{0, 0, view.getPixelWidth(), view.getPixelHeight()},
                            PixelRect{viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]},
                            stored(clearColor), false, RgbaF{}};
    // The clear is only noted here. That leaves foldIntoClear free to change what it paints until
    // the first item is queued.
    clearPending_ = true;
    recording_ = true;
    drawCalls_ = 0;
}

void Renderer::clearIfPending()
{
    if (!clearPending_)
        return;
    clearPending_ = false;
    if (GLView::shared().hasContext())
        clearArea(nullptr);
}

// Clears the area, or the whole surface for null. glClear obeys the scissor but not the viewport,
// so each colour is confined with a scissor rectangle. On return the scissor is off for null and
// set to the area otherwise, ready for the batches drawn next.
void Renderer::clearArea(const PixelRect* area)
{
    const PixelRect& surface = setting_.surface;
    PixelRect target = area ? *area : surface;
    PixelRect inView = target.intersection(setting_.viewport);
    auto clear = [&surface](const PixelRect& rect, const RgbaF& color) {
        if (rect.contains(surface)) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect.left, rect.bottom, rect.right - rect.left, rect.top - rect.bottom);
        }
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // The folded colour covers the viewport; the clear's own colour what lies outside it.
    if (!setting_.viewFilled || !(inView == target))
        clear(target, setting_.clearColor);
    // This comes second because it paints over the first clear. With a surface 100 wide and a
    // viewport from 10 to 90, the whole surface gets the clear colour and then 10 to 90 the
    // view's; if the viewport fills the target, this is the one clear made.
    if (setting_.viewFilled && !inView.isEmpty())
        clear(inView, setting_.viewColor);
    if (!area) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The clears above may have left the scissor off or narrowed to the viewport, so it is set
    // again for the drawing that follows.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area->left, area->bottom, area->right - area->left, area->top - area->bottom);
}

// Turns a plain fill of the whole view into a change of the clear colour, which saves both a draw
// call and a blended pass. It returns true when the fill has been taken in and must not be queued.
bool Renderer::foldIntoClear(const PointF* positions, const RgbaF* colors, BlendFunc blend)
{
    // Anything already queued lies below the fill, and a clear would come before it, so the fold
    // is allowed just while the frame is still empty.
    if (!clearPending_ || batchOpen_ || !stream_.isEmpty())
        return false;
    for (int i = 1; i < 4; ++i) {
        if (colors[i].r != colors[0].r || colors[i].g != colors[0].g || colors[i].b != colors[0].b ||
            colors[i].a != colors[0].a)
            return false;
    }
    // The corners in normalised device coordinates: an upright rectangle over all of [-1, 1]
    // (within half a pixel, as rasterisation counts pixel centres) covers every pixel of the view.
    glm::mat4 matrix = MatrixStack::shared().top(MatrixMode::Projection) * MatrixStack::shared().top(MatrixMode::ModelView);
    glm::vec4 corner[4];
    for (int i = 0; i < 4; ++i) {
        corner[i] = matrix * glm::vec4(positions[i].x, positions[i].y, 0.0f, 1.0f);
        // With w at 1 the coordinates are normalised without a division; anything else, such as a
        // perspective view, is drawn the ordinary way.
        if (corner[i].w != 1.0f)
            return false;
    }
    // bottom left, bottom right, top left, top right
    if (corner[0].x != corner[2].x || corner[1].x != corner[3].x || corner[0].y != corner[1].y ||
        corner[2].y != corner[3].y)
        return false;
    GLView& view = GLView::shared();
    // The normalised range is 2 wide, so a pixel takes 2 / width and half of one 1 / width:
    // 0.00125 for 800 pixels. The lower bound of 1 avoids a division by zero.
    float halfPixelX = 1.0f / std::max(1, view.getPixelWidth());
    float halfPixelY = 1.0f / std::max(1, view.getPixelHeight());
    // Taking the smaller and larger value accepts a mirrored rectangle, which covers the same
    // pixels.
    float left = std::min(corner[0].x, corner[1].x), right = std::max(corner[0].x, corner[1].x);
    float bottom = std::min(corner[0].y, corner[2].y), top = std::max(corner[0].y, corner[2].y);
    if (!(left <= -1 + halfPixelX && right >= 1 - halfPixelX && bottom <= -1 + halfPixelY && top >= 1 - halfPixelY))
        return false;
    RgbaF color;
    // Folds build on one another: a second full fill is blended over the result of the first, as
    // it would be on the screen.
    if (!blended(colors[0], setting_.viewFilled ? setting_.viewColor : setting_.clearColor, blend, &color))
        return false;
    // The colour is part of the frame's setting, so a background that differs from the last
    // frame's makes damage ask for a whole redraw.
    setting_.viewColor = color;
    setting_.viewFilled = true;
    return true;
}

// Compares a recorded frame with the last one, draws it whole or just in the rectangles that
// changed, and reports those rectangles to the view before the swap. A frame no longer recording
// counts as changed everywhere.
void Renderer::endFrame()
{
    // This must come while recording_ is still true, or the last batch would be drawn at once and
    // cleared from the stream instead of being compared with the last frame.
    closeBatch();
    GLView& view = GLView::shared();
    lastDamage_.clear();
    if (recording_) {
        recording_ = false;
        bool whole = true;
        std::vector<PixelRect> rects = damage(&whole);
        if (whole) {
            drawWhole();
            lastDamage_.push_back(setting_.surface);
        } else {
            // drawDamage clears each rectangle itself. A clear still pending would later wipe the
            // parts that are kept from the frame before.
            clearPending_ = false;
            drawDamage(rects);
            lastDamage_ = rects;
            if (damageCheck_)
                checkDamage();
        }
        for (const PixelRect& rect : lastDamage_)
            view.addChange(rect.left, rect.bottom, rect.right - rect.left, rect.top - rect.bottom);
        lastWhole_ = whole;
        // The recording just drawn becomes the one the next frame is compared with, and the older
        // one is emptied below for reuse.
        std::swap(stream_, last_);
        last_.releaseTextures();
        lastSetting_ = setting_;
        lastKnown_ = true;
    } else {
        // Drawn at once, in part outside the stream: what the frame shows is not all recorded.
        clearIfPending();
        // With nothing reliable to compare against, the next frame is drawn whole.
        lastKnown_ = false;
        lastWhole_ = true;
        view.addWholeChange();
    }
    stream_.clear();
    view.swapBuffers();
    lastFrameDrawCalls_ = drawCalls_;
}

// The flag tells two empty results apart: with whole true everything is drawn, with whole false
// and no rectangles nothing changed and nothing is drawn.
std::vector<PixelRect> Renderer::damage(bool* whole) const
{
    *whole = true;
    // The last recording is of use only if the framebuffer still holds its pixels and the surface,
    // viewport and background are the same.
    if (!lastKnown_ || !(setting_ == lastSetting_))
        return {};
    // A texture changed after its items were queued shows its new pixels in all of them.
    for (const DrawBatch& batch : stream_.batches())
        if (batch.texture && batch.texture->getRevision() != batch.state.textureRevision)
            return {};
    std::vector<PixelRect> rects = mergeDamage(stream_.damageSince(last_), kDamageRects);
    // For a surface of 10000 pixels, rectangles adding up to 5000 are still drawn as parts; 5001
    // makes the frame whole.
    long long area = 0;
    for (const PixelRect& rect : rects)
        area += rect.area();
    // Most of the surface is cheaper drawn whole than as parts that each draw what reaches in.
    if (area * 2 > setting_.surface.area())
        return {};
    *whole = false;
    return rects;
}

void Renderer::drawWhole()
{
    clearIfPending();
    for (const DrawBatch& batch : stream_.batches())
        drawBatch(batch, nullptr);
}

// Each rectangle is cleared and then gets the batches in their recorded order, so overlapping and
// blended items build up as in a whole frame. The scissor set by clearArea cuts off what items
// paint outside it.
void Renderer::drawDamage(const std::vector<PixelRect>& damage)
{
    for (const PixelRect& rect : damage) {
        clearArea(&rect);
        for (const DrawBatch& batch : stream_.batches())
            drawBatch(batch, &rect);
    }
    // Left on, the scissor would clip the drawing that comes after to the last rectangle.
    glDisable(GL_SCISSOR_TEST);
}

// Draws the same stream whole into a texture of its own and compares it byte for byte with the
// frame drawn in parts. A difference is counted and its first pixel logged; the frame on the view
// stays as it is.
void Renderer::checkDamage()
{
    GLView& view = GLView::shared();
    const PixelRect& surface = setting_.surface;
    int width = surface.right, height = surface.top;
    if (checkGeneration_ != view.getContextGeneration() || !(checkSurface_ == surface)) {
        // Names made in an earlier context went with it, and the same numbers may now belong to
        // other objects, so they are deleted only within their own context.
        if (checkFramebuffer_ && checkGeneration_ == view.getContextGeneration()) {
            glDeleteFramebuffers(1, &checkFramebuffer_);
            GLStateCache::deleteTexture(checkTexture_);
        }
        glGenTextures(1, &checkTexture_);
        GLStateCache::bindTexture2D(checkTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &checkFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, checkFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, checkTexture_, 0);
        checkGeneration_ = view.getContextGeneration();
        checkSurface_ = surface;
    }
    // The extra drawing is kept out of the frame's count of draw calls, which is put back
    // afterwards.
    unsigned calls = drawCalls_;
    glBindFramebuffer(GL_FRAMEBUFFER, checkFramebuffer_);
    // The flag was dropped for the partial drawing; without it drawWhole would leave the texture's
    // old content below the items.
    clearPending_ = true;
    drawWhole();
    glBindFramebuffer(GL_FRAMEBUFFER, view.getFramebuffer());
    drawCalls_ = calls;
    ++damageChecks_;
    std::vector<uint8_t> whole = GLView::readFramebuffer(checkFramebuffer_, width, height);
    std::vector<uint8_t> drawn = GLView::readFramebuffer(view.getFramebuffer(), width, height);
    auto differs = std::mismatch(whole.begin(), whole.end(), drawn.begin(), drawn.end());
    if (differs.first == whole.end())
        return;
    ++damageCheckFailures_;
    // Four bytes make a pixel: with a width of 100, a difference at byte 1030 is in pixel 257,
    // which is (57, 2).
    auto pixel = static_cast<int>((differs.first - whole.begin()) / 4);
    logMessage(LogPriority::Error, "Renderer", "a frame drawn in part differs from it drawn whole at (%d, %d)",
               pixel % width, pixel / width);
}

// Keeps the open batch if the new item can share its draw call, and otherwise closes it and opens
// another. The model-view matrix is not compared, as vertices are transformed before they are
// queued; the projection is, because it goes to the shader once per batch. The program must not be
// null.
void Renderer::prepareBatch(BatchKind kind, Texture2D* texture, GLProgram* program, BlendFunc blend)
{
    const glm::mat4& projection = MatrixStack::shared().top(MatrixMode::Projection);
    // With 16-bit indices the limit is 65536 / 4 = 16384 quads, so the next one opens a new batch.
    // Coloured vertices are drawn without indices and have no such limit.
    bool full = kind == BatchKind::Quads && batchItems_ >= maxQuadsPerDraw;
    if (batchOpen_ && (kind != batchKind_ || texture != batchTexture_ || program != batchProgram_ ||
                       blend != batchBlend_ || projection != batchProjection_ || full))
        closeBatch();
    if (batchOpen_)
        return;
    batchOpen_ = true;
    batchKind_ = kind;
    batchTexture_ = texture;
    batchProgram_ = program;
    batchBlend_ = blend;
    batchProjection_ = projection;
    // This reads batchProjection_, so it has to follow the assignment above.
    mapBatchToPixels();
    batchItems_ = 0;
    batchOpaque_ = true;
    batchOpaqueArea_ = 0;
    // The texture's revision is noted as the batch opens; damage compares it with the one at the
    // frame's end to find textures changed in between.
    DrawState state{kind, texture, texture ? texture->getRevision() : 0, program, program->getProgram(), blend,
                    projection};
    stream_.openBatch(state, texture, program);
}

// Ends the open batch in the stream and settles its blend function. While recording, it waits
// there for endFrame or flush; otherwise it is drawn at once, after any clear still due, and the
// stream is emptied.
void Renderer::closeBatch()
{
    if (!batchOpen_)
        return;
    batchOpen_ = false;
    // Blending reads every pixel below; an opaque batch whose blend gives its own colour skips it.
    bool unblended = batchOpaque_ && batchKind_ != BatchKind::Quads && replacesWhenOpaque(batchBlend_);
    stream_.closeBatch(unblended ? BlendFunc::disabled() : batchBlend_);
    batchTexture_ = nullptr;
    batchProgram_ = nullptr;
    if (recording_)
        return;
    clearIfPending();
    if (GLView::shared().hasContext())
        drawBatch(stream_.batches().back(), nullptr);
    stream_.clear();
}

// Gives the pixels an item may touch, from its bounds before projection. The result may be too
// large but must not be too small, or a partial redraw would miss the item; whatever cannot be
// worked out therefore counts as the whole surface.
PixelRect Renderer::pixelBounds(float left, float bottom, float right, float top) const
{
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (batchPixelAxes_) {
        // An upright projection (every 2D one the scene makes): two corners decide.
        x0 = batchPixelScale_[0] * left + batchPixelOffset_[0];
        x1 = batchPixelScale_[0] * right + batchPixelOffset_[0];
        y0 = batchPixelScale_[1] * bottom + batchPixelOffset_[1];
        y1 = batchPixelScale_[1] * top + batchPixelOffset_[1];
        // A projection that mirrors an axis has a negative scale, which turns the edges round.
        if (x0 > x1)
            std::swap(x0, x1);
        if (y0 > y1)
            std::swap(y0, y1);
    } else {
        const PixelRect& viewport = setting_.viewport;
        x0 = y0 = std::numeric_limits<float>::max();
        x1 = y1 = -x0;
        for (float x : {left, right}) {
            for (float y : {bottom, top}) {
                glm::vec4 point = batchProjection_ * glm::vec4(x, y, 0.0f, 1.0f);
                // A corner at or behind the eye has no usable place on the screen. Written as a
                // negation, the test catches NaN too.
                if (!(point.w > 0))
                    return setting_.surface;
                // From -1 to 1 onto the viewport: with edges at 100 and 500, a projected x of 0
                // lands at 100 + 0.5 * 400 = 300.
                float px = static_cast<float>(viewport.left) +
                           (point.x / point.w + 1) * 0.5f * static_cast<float>(viewport.right - viewport.left);
                float py = static_cast<float>(viewport.bottom) +
                           (point.y / point.w + 1) * 0.5f * static_cast<float>(viewport.top - viewport.bottom);
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            }
        }
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return setting_.surface;
    // Two pixels of margin: lines are a pixel wide, and rasterisation rounds to its own grid.
    const PixelRect& surface = setting_.surface;
    // Clamping comes before the conversion, since a float beyond the range of int has no defined
    // result. The surface's edges bound it.
    auto clamped = [](float value, int low, int high) {
        return static_cast<int>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
    };
    // Edges at 10.3 and 20.1 become 10 - 2 = 8 and 21 + 2 = 23.
    return PixelRect{clamped(std::floor(x0) - 2, surface.left, surface.right),
                     clamped(std::floor(y0) - 2, surface.bottom, surface.top),
                     clamped(std::ceil(x1) + 2, surface.left, surface.right),
                     clamped(std::ceil(y1) + 2, surface.bottom, surface.top)};
}

void Renderer::mapBatchToPixels()
{
    const glm::mat4& p = batchProjection_;
    // With these entries x depends on x alone, y on y alone, and w is 1 for points of depth 0, so
    // a scale and an offset per axis replace the matrix product.
    batchPixelAxes_ = p[0][1] == 0 && p[1][0] == 0 && p[0][3] == 0 && p[1][3] == 0 && p[3][3] == 1;
    if (!batchPixelAxes_)
        return;
    const PixelRect& viewport = setting_.viewport;
    float halfWidth = 0.5f * static_cast<float>(viewport.right - viewport.left);
    float halfHeight = 0.5f * static_cast<float>(viewport.top - viewport.bottom);
    // An orthographic 0 to 200 on a viewport from 0 to 400 has p[0][0] = 0.01 and p[3][0] = -1:
    // the scale is 0.01 * 200 = 2 and the offset 0, so x 50 falls on pixel 100.
    batchPixelScale_[0] = p[0][0] * halfWidth;
    batchPixelScale_[1] = p[1][1] * halfHeight;
    batchPixelOffset_[0] = static_cast<float>(viewport.left) + (p[3][0] + 1) * halfWidth;
    batchPixelOffset_[1] = static_cast<float>(viewport.bottom) + (p[3][1] + 1) * halfHeight;
}

void Renderer::drawTexturedQuad(Texture2D* texture, GLProgram* program, BlendFunc blend, const TexturedQuad& quad)
{
    if (!texture || !program)
        return;
    // The batch is made ready first because pixelBounds below works with the open batch's
    // projection.
    prepareBatch(BatchKind::Quads, texture, program, blend);
    PlaneTransform toWorld(MatrixStack::shared().top(MatrixMode::ModelView));
    // The order bottom left, bottom right, top left, top right is the one the indices in drawQuads
    // count on.
    QuadVertex corners[4] = {toWorld(quad.bl), toWorld(quad.br), toWorld(quad.tl), toWorld(quad.tr)};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const QuadVertex& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    stream_.addQuad(corners, pixelBounds(left, bottom, right, top));
    ++batchItems_;
}

// The common path of the coloured draws. colorAt gives the colour for a vertex index, so a single
// colour needs no array. Strips and fans are turned into separate triangles, which lets
// unconnected shapes share one batch.
template <class ColorAt>
void Renderer::queueColored(Primitive primitive, const PointF* positions, size_t count, BlendFunc blend, ColorAt colorAt)
{
    bool lines = primitive == Primitive::Lines;
    // Incomplete shapes are dropped: 5 points make 2 lines, 7 points make 2 triangles, and a strip
    // or fan needs at least 3.
    size_t used = lines ? count / 2 * 2 : primitive == Primitive::Triangles ? count / 3 * 3 : count < 3 ? 0 : count;
    if (!positions || used == 0)
        return;
    if (!colorProgram_)
        colorProgram_ = ShaderCache::shared().getProgram(ShaderPositionColor);
    if (!colorProgram_)
        return;
    // A strip of four is the order foldIntoClear expects: bottom left, bottom right, top left, top
    // right.
    if (primitive == Primitive::TriangleStrip && used == 4) {
        RgbaF corners[4] = {colorAt(0), colorAt(1), colorAt(2), colorAt(3)};
        if (foldIntoClear(positions, corners, blend))
            return;
    }
    bool opaque = true;
    for (size_t i = 0; i < used && opaque; ++i)
        opaque = colorAt(i).a >= 1.0f;
    BatchKind kind = lines ? BatchKind::Lines : BatchKind::Triangles;
    PlaneTransform toWorld(MatrixStack::shared().top(MatrixMode::ModelView));
    // Each vertex is transformed once, however many triangles of a strip or fan share it.
    scratch_.clear();
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    for (size_t i = 0; i < used; ++i) {
        PointF point{toWorld.x(positions[i].x, positions[i].y), toWorld.y(positions[i].x, positions[i].y)};
        scratch_.push_back(ColorVertex{point.x, point.y, colorAt(i)});
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    // Blending reads every pixel below, so a large opaque fill goes out in a call of its own
    // without it, and what follows it goes on blended in the next.
    float area = opaque ? (right - left) * (top - bottom) : 0;
    if (batchOpen_ && batchKind_ == kind && batchItems_ > 0 && replacesWhenOpaque(blend) &&
        replacesWhenOpaque(batchBlend_)) {
        // An opaque batch closes before a translucent item if it has gathered a large area, and a
        // blended batch closes before a large opaque item. After an opaque fill of 200 by 100, or
        // 20000, a translucent shape starts a new batch; after one of 100 by 100 it joins, and
        // both are drawn blended.
        if (batchOpaque_ ? !opaque && batchOpaqueArea_ >= kLargeFillArea : area >= kLargeFillArea)
            closeBatch();
    }
    prepareBatch(kind, nullptr, colorProgram_, blend);
    // These follow prepareBatch because opening a batch resets them. One translucent item makes
    // the whole batch blended.
    batchOpaque_ = batchOpaque_ && opaque;
    batchOpaqueArea_ += area;
    ++batchItems_;
    PixelRect bounds = pixelBounds(left, bottom, right, top);
    if (primitive == Primitive::Triangles || lines) {
        stream_.addColored(scratch_.data(), scratch_.size(), bounds);
        return;
    }
    triangles_.clear();
    // Four strip points give the triangles 0, 1, 2 and 2, 1, 3; five fan points give 0, 1, 2, then
    // 0, 2, 3, then 0, 3, 4.
    for (size_t i = 0; i + 2 < used; ++i) {
        // GL's own order: every other triangle of a strip swaps its first two vertices.
        bool swapped = primitive == Primitive::TriangleStrip && i % 2 == 1;
        size_t first = primitive == Primitive::TriangleFan ? 0 : swapped ? i + 1 : i;
        size_t second = swapped ? i : i + 1;
        triangles_.insert(triangles_.end(), {scratch_[first], scratch_[second], scratch_[i + 2]});
    }
    stream_.addColored(triangles_.data(), triangles_.size(), bounds);
}

void Renderer::drawColored(Primitive primitive, const PointF* positions, const RgbaF* colors, size_t count,
                           BlendFunc blend)
{
    if (colors)
        queueColored(primitive, positions, count, blend, [colors](size_t i) { return colors[i]; });
}

void Renderer::drawColored(Primitive primitive, const PointF* positions, size_t count, const RgbaF& color,
                           BlendFunc blend)
{
    queueColored(primitive, positions, count, blend, [&color](size_t) { return color; });
}

void Renderer::drawColoredQuad(const ColoredQuad& quad, BlendFunc blend)
{
    drawColored(Primitive::TriangleStrip, quad.position, quad.color, 4, blend);
}

// Puts everything queued so far on the target now, for code about to issue GL calls of its own. In
// a recorded frame this ends the recording: later batches are drawn as they close, and endFrame
// treats the frame as changed everywhere.
void Renderer::flush()
{
    // drawBatch holds this flag while it works, so a flush reached from within it returns instead
    // of drawing the batch again.
    if (flushing_)
        return;
    closeBatch();
    if (!recording_) {
        clearIfPending();
        return;
    }
    recording_ = false;
    drawWhole();
    stream_.clear();
}

// Draws one batch, or for an area just the items whose bounds reach into it. Items are taken whole
// and in order, and the scissor does the exact cutting, so a batch with nothing in the area costs
// no draw call.
void Renderer::drawBatch(const DrawBatch& batch, const PixelRect* area)
{
    size_t count = stream_.vertexCount(batch);
    if (count == 0)
        return;
    flushing_ = true;
    // Whoever set a blend function for its own drawing still finds it set.
    BlendFunc callers = GLStateCache::currentBlendFunc();
    bool quads = batch.state.kind == BatchKind::Quads;
    if (!area && quads) {
        drawQuads(batch, stream_.quadVertices(batch), count / 4);
    } else if (!area) {
        drawColoredVertices(batch, stream_.colorVertices(batch), count);
    } else {
        picked_.clear();
        pickedColors_.clear();
        for (size_t i = batch.firstItem; i < batch.endItem; ++i) {
            const DrawItem& item = stream_.items()[i];
            if (!item.bounds.intersects(*area))
                continue;
            if (quads) {
                const QuadVertex* vertices = stream_.quadVertices(item);
                picked_.insert(picked_.end(), vertices, vertices + item.vertexCount);
            } else {
                const ColorVertex* vertices = stream_.colorVertices(item);
                pickedColors_.insert(pickedColors_.end(), vertices, vertices + item.vertexCount);
            }
        }
        if (!picked_.empty())
            drawQuads(batch, picked_.data(), picked_.size() / 4);
        if (!pickedColors_.empty())
            drawColoredVertices(batch, pickedColors_.data(), pickedColors_.size());
    }
    GLStateCache::blendFunc(callers.src, callers.dst);
    flushing_ = false;
}

void Renderer::useBatchProgram(const DrawBatch& batch)
{
    // The program has to be current first, as glUniformMatrix4fv writes to the program in use.
    batch.program->use();
    GLint mvp = batch.program->getUniformLocation("u_MVPMatrix");
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(batch.state.projection));
    GLStateCache::blendFunc(batch.state.blend.src, batch.state.blend.dst);
}

void Renderer::drawQuads(const DrawBatch& batch, const QuadVertex* vertices, size_t quads)
{
    GLuint texture = batch.texture ? batch.texture->getName() : 0;
    if (!texture)
        return;
    // The indices grow to the largest batch seen and are kept, since the pattern is the same for
    // any quads. The second quad gets 4, 5, 6, 7, 6, 5: two triangles with the same winding that
    // share a diagonal. At the limit of 16384 quads the last index is 65535, which still fits.
    while (indices_.size() < quads * 6) {
        auto first = static_cast<uint16_t>(indices_.size() / 6 * 4);
        for (uint16_t offset : {0, 1, 2, 3, 2, 1})
            indices_.push_back(static_cast<uint16_t>(first + offset));
    }
    useBatchProgram(batch);
    GLStateCache::bindTexture2D(texture);
    GLStateCache::enableVertexAttribs(VertexAttribFlagPosColorTex);
    const GLsizei stride = sizeof(QuadVertex);
    // The attributes point straight into memory, which holds while no buffer is bound to
    // GL_ARRAY_BUFFER. GL reads the vertices during the draw call, so they must stay put until it
    // returns and may be reused after.
    const auto* base = reinterpret_cast<const uint8_t*>(vertices);
    glVertexAttribPointer(VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, x));
    // GL_TRUE scales the bytes 0 to 255 to 0 to 1, so the shader sees the same range as with the
    // float colours of drawColoredVertices.
    glVertexAttribPointer(VertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(QuadVertex, r));
    glVertexAttribPointer(VertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, u));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, indices_.data());
    ++drawCalls_;
}

void Renderer::drawColoredVertices(const DrawBatch& batch, const ColorVertex* vertices, size_t count)
{
    useBatchProgram(batch);
    GLStateCache::enableVertexAttribs(VertexAttribFlagPosition | VertexAttribFlagColor);
    const GLsizei stride = sizeof(ColorVertex);
    const auto* base = reinterpret_cast<const uint8_t*>(vertices);
    glVertexAttribPointer(VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(ColorVertex, x));
    glVertexAttribPointer(VertexAttribColor, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(ColorVertex, color));
    // queueColored has already trimmed each item to whole lines or triangles, so items picked for
    // an area can be joined without mixing their vertices.
    glDrawArrays(batch.state.kind == BatchKind::Lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    ++drawCalls_;
}

}  // namespace engine
