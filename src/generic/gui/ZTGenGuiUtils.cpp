// ZTGenGuiUtils: points and rectangles, colour arithmetic, polygons from paths and squares, the
// zoom factor and hit test, and textures: host-rendered shapes (ZTGenGuiImage) and atlases of
// values drawn with the engine's text into a render texture.
#include "generic/gui/ZTGenGuiUtils.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VolatileTextureList.h"
#include "engine/scene/Node.h"
#include "generic/gui/ZTGenGuiImage.h"
#include "generic/gui/ZTGenGuiShapes.h"
#include "generic/host/ZTAppUtils.h"

using engine::PointArray;
using engine::PointF;
using engine::RectF;
using engine::Rgb8;
using engine::RgbaF;

namespace {

// Works out points, colours, polygons and textures for the GUI. A path becomes left and right
// vertex pairs in stripPairs, which the strip and outline functions emit in different orders. A
// group of squares is toggled into two edge maps that traceOutline then consumes, so the maps must
// be filled completely before the first walk. Host-drawn shapes pass through textureFromHost and
// rows of values through atlasOfTexts; both give the texture list an image to restore from when
// they have one. The zoom factor is the one value kept between calls.
struct Bounds {
    float minX, maxX, minY, maxY;
};

// Standardised first, so a rectangle with a negative width or height still yields min <= max,
// which the clamping in boundPoint depends on.
Bounds boundsOf(const RectF& rect)
{
    RectF r = rectStandardize(rect);
    return Bounds{r.minX(), r.maxX(), r.minY(), r.maxY()};
}

float clamp01(float value)
{
    // A NaN comes out as 0: both comparisons with it fail, and std::max then returns its first
    // argument.
    return std::max(0.0f, std::min(value, 1.0f));
}

// (int)(c × 255), truncated, keeping the low 8 bits.
uint8_t toByte(float component)
{
    return static_cast<uint8_t>(static_cast<int>(component * 255));
}

template <class Mix>
Rgb8 mixComponents(Rgb8 a, Rgb8 b, Mix mix)
{
    // The same rule is applied to r, g and b separately, with a from the first colour and b from
    // the second.
    return Rgb8{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

unsigned brightness(uint32_t color)
{
    engine::Rgb8 c = engine::rgb8FromPacked(color);
    // The weights add up to 1000, so the result stays within 0..255; pure green gives 587 * 255 /
    // 1000 = 149.
    return (299u * c.r + 587u * c.g + 114u * c.b) / 1000u;
}

}  // namespace

PointF ZTGenGuiUtils::boundPoint(PointF point, const RectF& rect)
{
    Bounds b = boundsOf(rect);
    return PointF{std::max(b.minX, std::min(point.x, b.maxX)), std::max(b.minY, std::min(point.y, b.maxY))};
}

bool ZTGenGuiUtils::isPointInRect(PointF point, const RectF& rect)
{
    // A point inside or on an edge comes back from boundPoint unchanged, so edges count as inside.
    PointF bound = boundPoint(point, rect);
    return std::fabs(bound.x - point.x) <= FLT_EPSILON && std::fabs(bound.y - point.y) <= FLT_EPSILON;
}

PointF ZTGenGuiUtils::outBoundPoint(PointF point, const RectF& rect)
{
    if (!isPointInRect(point, rect))
        return point;
    Bounds b = boundsOf(rect);
    float midX = (b.minX + b.maxX) / 2;
    float midY = (b.minY + b.maxY) / 2;
    // Goes to a corner, not to the nearest edge: in a square from 0 to 10 the point (3, 9) moves
    // to (0, 10). A point exactly on a middle line takes the max side.
    return PointF{point.x < midX ? b.minX : b.maxX, point.y < midY ? b.minY : b.maxY};
}

int ZTGenGuiUtils::getContrastMatchForColor(uint32_t color, uint32_t other, int brightnessLimit, int differenceLimit)
{
    // Cast to int before subtracting, since the difference of two unsigned values would wrap
    // instead of going negative.
    int brightnessDifference = std::abs(static_cast<int>(brightness(color)) - static_cast<int>(brightness(other)));
    Rgb8 a = engine::rgb8FromPacked(color);
    Rgb8 b = engine::rgb8FromPacked(other);
    int colorDifference = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    // Scores 1 when both limits are met, 0 for just one and -1 for neither. With limits 125 and
    // 500, black against white differs by 255 and 765 and scores 1; a mid grey of 128 against
    // white differs by 127 and 381 and scores 0.
    bool brightEnough = brightnessDifference >= brightnessLimit;
    bool differentEnough = colorDifference >= differenceLimit;
    if (brightEnough && differentEnough)
        return 1;
    if (!brightEnough && !differentEnough)
        return -1;
    return 0;
}

uint32_t ZTGenGuiUtils::getBetterContrastForColor(uint32_t color, uint32_t first, uint32_t second)
{
    int d = getContrastMatchForColor(color, first, 125, 500);
    if (d == 1)
        return first;
    int e = getContrastMatchForColor(color, second, 125, 500);
    // The second colour wins only with a full match or a strictly better score, so a tie, such as
    // 0 and 0, stays with the first.
    return (e == 1 || d < e) ? second : first;
}

RgbaF ZTGenGuiUtils::getColorWithOpacity(const RgbaF& color, float opacity)
{
    // Mixes with white and returns an opaque colour; the alpha of the input is not used. Red at
    // opacity 0.25 becomes (1, 0.75, 0.75).
    float o = clamp01(opacity);
    return RgbaF{color.r * o + (1 - o), color.g * o + (1 - o), color.b * o + (1 - o), 1.0f};
}

Rgb8 ZTGenGuiUtils::getColorWithOpacity(Rgb8 color, int opacity)
{
    // Here opacity runs from 0 to 255, unlike the RgbaF overload with its 0..1.
    return getColorBlended(color, Rgb8{255, 255, 255}, opacity);
}

Rgb8 ZTGenGuiUtils::getColorBlended(Rgb8 top, Rgb8 bottom, int alpha)
{
    // An alpha of 0 or less gives the bottom colour and 255 or more the top one. The clamp also
    // keeps the mix within 0..1, the range toByte needs to avoid dropping high bits.
    float o = clamp01(alpha / 255.0f);
    return mixComponents(top, bottom, [o](uint8_t t, uint8_t b) { return toByte(t / 255.0f * o + b / 255.0f * (1 - o)); });
}

Rgb8 ZTGenGuiUtils::getColorInterpolated(Rgb8 from, Rgb8 to, float t)
{
    // Interpolates directly on the byte values and truncates: halfway from 0 to 255 is 127. t is
    // not clamped, and a result beyond 255 keeps its low 8 bits, so t = 2 from 0 towards 200 gives
    // 400, stored as 144.
    return mixComponents(from, to, [t](uint8_t f, uint8_t e) {
        return static_cast<uint8_t>(truncatedInt((1 - t) * f + t * e));
    });
}

uint32_t ZTGenGuiUtils::getGradientForColor(uint32_t color, float amount, bool darker)
{
    uint32_t result = 0;
    // Handles the three low bytes one at a time, so bits 24 to 31 of the input do not reach the
    // result. With amount 0.5 a byte of 128 becomes 64 when darker, and 128 + 63.5, truncated to
    // 191, when lighter.
    for (int shift = 0; shift <= 16; shift += 8) {
        float c = static_cast<float>((color >> shift) & 0xFF);
        float moved = darker ? c - c * amount : c + (255 - c) * amount;
        // Clamped before the conversion, so that an amount outside 0..1 (or NaN) can neither
        // overflow it nor spill into the neighbouring byte.
        uint32_t byte = !(moved > 0) ? 0u : moved >= 255 ? 255u : static_cast<uint32_t>(moved);
        result |= byte << shift;
    }
    return result;
}

namespace {

// The left-of-travel vertex and the right-of-travel vertex of one path point.
struct StripPair {
    PointF left, right;
};

PointF leftOf(PointF d)
{
    // A quarter turn counterclockwise with y pointing up: travelling right (1, 0) has its left at
    // (0, 1).
    return PointF{-d.y, d.x};
}

// Moving from a towards b on a grid path: right and left win over up and down.
PointF directionFrom(PointF a, PointF b)
{
    if (a.x < b.x)
        return PointF{1, 0};
    if (a.x > b.x)
        return PointF{-1, 0};
    // Equal points also end up here and count as moving down, which gives a one-point path a
    // direction.
    return a.y < b.y ? PointF{0, 1} : PointF{0, -1};
}

// p + h (along d) + h (along left(d)) with signs for the two.
PointF offset(PointF p, float h, PointF d, float alongSign, float leftSign)
{
    PointF l = leftOf(d);
    // With h = 2, d = (1, 0) and both signs positive, (5, 5) becomes (7, 7): ahead and to the
    // left.
    return PointF{p.x + h * (alongSign * d.x + leftSign * l.x), p.y + h * (alongSign * d.y + leftSign * l.y)};
}

// d is the direction of arrival at c, and n is the point after it. Travelling right, a next point
// with smaller y is a right turn. Going straight on returns false and is handled like a left turn.
bool isRightTurn(PointF d, PointF c, PointF n)
{
    if (d.x > 0)
        return n.y < c.y;
    if (d.x < 0)
        return n.y > c.y;
    return d.y > 0 ? n.x > c.x : n.x < c.x;
}

std::vector<StripPair> stripPairs(const PointArray* path, float width)
{
    std::vector<StripPair> pairs;
    // A null path counts as empty and gives no pairs.
    int n = path ? path->count() : 0;
    if (n == 0)
        return pairs;
    float h = width / 2;
    PointF first = path->pointAtIndex(0);
    PointF d = directionFrom(first, n > 1 ? path->pointAtIndex(1) : first);
    // The first pair sits half a width behind the first point and the last pair half a width
    // beyond the last one, so the ends are square. A single point therefore gives two pairs that
    // form a square with sides of the full width.
    pairs.push_back({offset(first, h, d, -1, 1), offset(first, h, d, -1, -1)});
    for (int i = 1; i + 1 < n; ++i) {
        PointF b = path->pointAtIndex(i - 1);
        PointF c = path->pointAtIndex(i);
        d = directionFrom(b, c);
        // The vertex on the outside of the bend lies ahead of the corner and the inner one behind
        // it, which keeps the width constant on both legs. Right and then down through (10, 0)
        // with h = 1 gives left (11, 1) and right (9, -1). On a straight run the pair is only
        // skewed: both vertices still lie on the side lines.
        if (isRightTurn(d, c, path->pointAtIndex(i + 1)))
            pairs.push_back({offset(c, h, d, 1, 1), offset(c, h, d, -1, -1)});
        else
            pairs.push_back({offset(c, h, d, -1, 1), offset(c, h, d, 1, -1)});
    }
    PointF last = path->pointAtIndex(n - 1);
    d = directionFrom(n > 1 ? path->pointAtIndex(n - 2) : last, last);
    pairs.push_back({offset(last, h, d, 1, 1), offset(last, h, d, 1, -1)});
    return pairs;
}

// Unit edges of a set of squares: key = the edge's line (y of a horizontal, x of a vertical
// edge), values = its lower or left end. 64-bit, so moving by a side never overflows.
using EdgeSets = std::map<int64_t, std::set<int64_t>>;

void toggleEdge(EdgeSets& sets, int64_t key, int64_t value)
{
    std::set<int64_t>& edges = sets[key];
    // An edge added a second time is removed again, so a side shared by two squares cancels out
    // and the boundary remains. The key stays in the map even when its set is now empty.
    if (!edges.erase(value))
        edges.insert(value);
}

bool hasEdge(const EdgeSets& sets, int64_t key, int64_t value)
{
    // Looks up with find because operator[] would insert an empty key, and the number of keys
    // decides when tracing ends.
    auto found = sets.find(key);
    return found != sets.end() && found->second.count(value) > 0;
}

void dropKeyIfEmpty(EdgeSets& sets, int64_t key)
{
    auto found = sets.find(key);
    if (found != sets.end() && found->second.empty())
        sets.erase(found);
}

// Up means towards greater y; None means that no edge was left to follow.
enum class Move { None, Up, Right, Down, Left };

// Removes the edge from the set and drops the set's key once it is empty.
void takeEdge(EdgeSets& sets, int64_t key, int64_t value)
{
    sets[key].erase(value);
    dropKeyIfEmpty(sets, key);
}

// Walks one boundary clockwise from the top line's leftmost edge end, removing the edges it
// follows. The edges left after toggling meet in even numbers at every point, so the walk comes
// back to its start. A top line emptied by the toggling has no edge to start from: it gives an
// empty polygon and loses its key, which is how interior lines are used up.
PointArray* traceOutline(EdgeSets& horizontal, EdgeSets& vertical, int64_t side)
{
    // The map is sorted by line, so its last entry is the topmost one. Line and column are copied
    // out now because taking edges may erase the entry that top refers to.
    auto top = horizontal.rbegin();
    int64_t y0 = top->first;
    // An emptied line has no first element to read, so INT_MAX stands in as its column.
    int64_t x0 = top->second.empty() ? INT_MAX : *top->second.begin();
    PointArray* polygon = PointArray::create(100);
    polygon->addPoint(PointF{static_cast<float>(x0), static_cast<float>(y0)});
    int64_t x = x0;
    int64_t y = y0;
    // Pretending to arrive by Down rules out Up for the first step, so the walk sets off to the
    // right along the top. It also differs from that first Right, so the start is kept as a
    // corner.
    Move previous = Move::Down;
    for (;;) {
        Move next = Move::None;
        // Edges are stored by their lower or left end: going up or right looks at the current
        // position, going down or left one side back. Where four edges meet, the fixed order Up,
        // Right, Down, Left decides the branch. A square of side 10 at (0, 0) is walked (0, 10),
        // (10, 10), (10, 0), (0, 0).
        if (previous != Move::Down && hasEdge(vertical, x, y)) {
            next = Move::Up;
            takeEdge(vertical, x, y);
        } else if (previous != Move::Left && hasEdge(horizontal, y, x)) {
            next = Move::Right;
            takeEdge(horizontal, y, x);
        } else if (previous != Move::Up && hasEdge(vertical, x, y - side)) {
            next = Move::Down;
            takeEdge(vertical, x, y - side);
        } else if (previous != Move::Right && hasEdge(horizontal, y, x - side)) {
            next = Move::Left;
            takeEdge(horizontal, y, x - side);
        } else {
            // Drops the key of an emptied line; without this the caller would pick the same top
            // line again and never finish.
            dropKeyIfEmpty(vertical, x);
            dropKeyIfEmpty(horizontal, y);
        }
        x += next == Move::Right ? side : next == Move::Left ? -side : 0;
        y += next == Move::Up ? side : next == Move::Down ? -side : 0;
        // Straight runs keep only their corners.
        if (next == previous || next == Move::None)
            polygon->removeLastPoint();
        // After None, x and y have not moved, so the removal above and this addition cancel out.
        polygon->addPoint(PointF{static_cast<float>(x), static_cast<float>(y)});
        if (next == Move::None || (x == x0 && y == y0))
            break;
        previous = next;
    }
    // Removes the closing point that repeats the start. For an emptied top line it removes the
    // only point, leaving the polygon empty.
    polygon->removeLastPoint();
    return polygon;
}

}  // namespace

PointArray* ZTGenGuiUtils::getPolygonStripFromPath(const PointArray* path, float width)
{
    std::vector<StripPair> pairs = stripPairs(path, width);
    PointArray* strip = PointArray::create(static_cast<int>(pairs.size() * 2));
    // Alternating left and right is the vertex order of a triangle strip. The path (0, 0) to (10,
    // 0) with width 2 gives (-1, 1), (-1, -1), (11, 1), (11, -1).
    for (const StripPair& pair : pairs) {
        strip->addPoint(pair.left);
        strip->addPoint(pair.right);
    }
    return strip;
}

PointArray* ZTGenGuiUtils::getPolygonOutlineFromPath(const PointArray* path, float width)
{
    std::vector<StripPair> pairs = stripPairs(path, width);
    PointArray* outline = PointArray::create(static_cast<int>(pairs.size() * 2));
    for (const StripPair& pair : pairs)
        outline->addPoint(pair.left);
    // Coming back along the right side in reverse closes the loop without crossing: the same path
    // gives (-1, 1), (11, 1), (11, -1), (-1, -1).
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
        outline->addPoint(pair->right);
    return outline;
}

engine::Array* ZTGenGuiUtils::getPolygonsOutlineFromGroup(const PointArray* corners, float side)
{
    engine::Array* polygons = engine::Array::create();
    if (!corners)
        return polygons;
    // Side and corners are truncated to whole numbers so that edges of neighbouring squares get
    // identical keys and can cancel; a side of 20.7 counts as 20.
    int64_t s = truncatedInt(side);
    EdgeSets horizontal;
    EdgeSets vertical;
    // Squares of side 10 at (0, 0) and (10, 0) share the edge on x = 10, which is toggled away,
    // leaving one outline of 20 by 10. A corner listed twice cancels itself in the same way.
    for (PointF corner : *corners) {
        int64_t x = truncatedInt(corner.x);
        int64_t y = truncatedInt(corner.y);
        toggleEdge(horizontal, y, x);
        toggleEdge(horizontal, y + s, x);
        toggleEdge(vertical, x, y);
        toggleEdge(vertical, x + s, y);
    }
    // Interior lines emptied by the toggling keep their keys and come out as empty polygons.
    while (horizontal.size() > 1 && vertical.size() > 1)
        polygons->addObject(traceOutline(horizontal, vertical, s));
    // Reached once either map holds fewer than two lines, too few to enclose anything.
    return polygons;
}

PointArray* ZTGenGuiUtils::getPolygonOutlineFromBlock(const PointArray* corners, float side)
{
    // Takes the first outline traced and ignores further ones, so the squares are expected to form
    // one connected block. Null corners leave the array empty, with no element 0.
    return static_cast<PointArray*>(getPolygonsOutlineFromGroup(corners, side)->objectAtIndex(0));
}

PointArray* ZTGenGuiUtils::getDottedLinePoints(PointF start, PointF end, uint32_t count)
{
    ZTGenGuiPointBuffer centres(count);
    // An allocation failure gives an empty array rather than an exception.
    if (!centres.isValid())
        return PointArray::create();
    dottedLineCentres(start, end, count, centres.data());
    // The count is capped before the cast, as a value above INT_MAX would not fit the int
    // capacity.
    PointArray* points = PointArray::create(static_cast<int>(std::min<uint32_t>(count, INT_MAX)));
    for (uint32_t i = 0; i < count; ++i)
        points->addPoint(centres.data()[i]);
    return points;
}

float ZTGenGuiUtils::getZoomFactorFor(engine::SizeF window, bool isTablet)
{
    // A tablet is measured against 1024 when the window is wider than high and 768 otherwise, any
    // other device against 320: a 640 wide phone window gives 2, and so does a 1536 by 2048 tablet
    // window.
    float reference = !isTablet ? 320.0f : window.width > window.height ? 1024.0f : 768.0f;
    return window.width / reference;
}

float ZTGenGuiUtils::getZoomFactor()
{
    static float zoomFactor = 0;
    // Computed on the first call and kept, so a later change of window size has no effect. 0 marks
    // "not yet computed", which means a window of width 0 is measured again next time.
    if (zoomFactor == 0)
        zoomFactor = getZoomFactorFor(engine::windowSize(), ZTAppUtils::isDeviceTablet());
    return zoomFactor;
}

bool ZTGenGuiUtils::hitTestNodeWithWorldPos(const engine::Node* node, PointF worldPoint, float tolerance)
{
    if (!node)
        return false;
    PointF p = node->convertToNodeSpace(worldPoint);
    float scaleX = 1;
    float scaleY = 1;
    // Collects the scales of the node and its ancestors, because the tolerance is given in world
    // units while p is in the node's own.
    for (const engine::Node* n = node; n; n = n->getParent()) {
        scaleX *= n->getScaleX();
        scaleY *= n->getScaleY();
    }
    float tx = tolerance / scaleX;
    float ty = tolerance / scaleY;
    const engine::SizeF& size = node->getContentSize();
    // A positive tolerance shrinks the accepted area and, with positive scales, a negative one
    // enlarges it. Width 100, total scale 2 and tolerance 10 give tx = 5, so x is accepted from 5
    // to 95.
    return tx <= p.x && p.x <= size.width - tx && ty <= p.y && p.y <= size.height - ty;
}

namespace {

// A texture from an image the initialiser fills, with the image kept for a context loss.
template <class Init>
engine::Texture2D* textureFromHost(Init init)
{
    engine::RefPtr<ZTGenGuiImage> image(engine::autoreleased(new ZTGenGuiImage()));
    // The image is filled before a texture is created, so a failed drawing returns null without
    // touching the texture list.
    if (!init(image.get()))
        return nullptr;
    engine::Texture2D* texture = engine::autoreleased(new engine::Texture2D());
    if (!texture->initWithImage(image))
        return nullptr;
    engine::VolatileTextureList::shared().addImageTexture(texture, image);
    // Returned autoreleased: a caller that wants to keep the texture has to retain it.
    return texture;
}

}  // namespace

engine::Texture2D* ZTGenGuiUtils::textureTextInRect(const engine::String* text, const engine::String* fontName,
                                                    int fontSize, engine::TextHAlignment alignment, int width,
                                                    int height, const RgbaF& color1, const RgbaF& color2)
{
    // Capturing by reference is enough, since textureFromHost runs the lambda before it returns.
    return textureFromHost([&](ZTGenGuiImage* image) {
        return image->initWithTextInRect(text, fontName, fontSize, alignment, width, height, color1, color2);
    });
}

engine::Texture2D* ZTGenGuiUtils::textureTextCenteredInRect(const engine::String* string1,
                                                            const engine::String* string2, int int1, int int2,
                                                            const RgbaF& fill, const RgbaF& stroke, int int3)
{
    return textureFromHost([&](ZTGenGuiImage* image) {
        return image->initWithTextCenteredInRect(string1, string2, int1, int2, fill, stroke, int3);
    });
}

engine::Texture2D* ZTGenGuiUtils::textureRoundedRect(float width, float height, float radius1, float radius2,
                                                     const RgbaF& fill, const RgbaF& stroke, float strokeWidth)
{
    return textureFromHost([&](ZTGenGuiImage* image) {
        // The radii go before the size here, the reverse of this function's own parameters, and
        // the size is cut to whole numbers: 99.9 becomes 99.
        return image->initWithRoundedRect(radius1, radius2, truncatedInt(width), truncatedInt(height), fill, stroke,
                                          strokeWidth);
    });
}

engine::Texture2D* ZTGenGuiUtils::textureRoundedRectAlt(float width, float height, float radius1, float radius2,
                                                        const RgbaF& fill, const RgbaF& stroke, float strokeWidth)
{
    return textureFromHost([&](ZTGenGuiImage* image) {
        return image->initWithRoundedRectAlt(radius1, radius2, truncatedInt(width), truncatedInt(height), fill,
                                             stroke, strokeWidth);
    });
}

engine::Texture2D* ZTGenGuiUtils::textureFromTintedAssetsImage(const engine::String* assetName, int tint)
{
    return textureFromHost([&](ZTGenGuiImage* image) { return image->initWithTintedAssetsImage(assetName, tint); });
}

engine::Texture2D* ZTGenGuiUtils::textureCircleInRect(float width, float height, float radius, const RgbaF& fill,
                                                      const RgbaF& stroke, float strokeWidth)
{
    return textureFromHost([&](ZTGenGuiImage* image) {
        return image->initWithCircle(radius, truncatedInt(width), truncatedInt(height), fill, stroke, strokeWidth);
    });
}

engine::Texture2D* ZTGenGuiUtils::textureCircleGradientInRect(float width, float height, float radius,
                                                              const RgbaF& color1, const RgbaF& color2, float value)
{
    return textureFromHost([&](ZTGenGuiImage* image) {
        return image->initWithCircleGradient(radius, truncatedInt(width), truncatedInt(height), color1, color2, value);
    });
}

engine::Texture2D* ZTGenGuiUtils::textureXInRect(float width, float height, float p, const RgbaF& color,
                                                 float strokeWidth)
{
    return textureFromHost([&](ZTGenGuiImage* image) {
        return image->initWithX(p, truncatedInt(width), truncatedInt(height), color, strokeWidth);
    });
}

engine::Texture2D* ZTGenGuiUtils::textureStarInRect(float width, float height, const RgbaF& color)
{
    return textureFromHost(
        [&](ZTGenGuiImage* image) { return image->initWithStar(truncatedInt(width), truncatedInt(height), color); });
}

engine::Texture2D* ZTGenGuiUtils::textureLineInRectAlt(const engine::SizeF& size, const PointF& from, const PointF& to,
                                                       float lineWidth, const RgbaF& color)
{
    // Unlike the other shapes, the size is passed on as floats, without truncation.
    return textureFromHost(
        [&](ZTGenGuiImage* image) { return image->initWithLineAlt(size, from, to, lineWidth, color); });
}

engine::Texture2D* ZTGenGuiUtils::textureFromDrawable(const char* drawableName, bool flag)
{
    return textureFromHost([&](ZTGenGuiImage* image) { return image->initWithDrawable(drawableName, flag); });
}

namespace {

// One cell's text; none leaves the cell empty.
using CellTexts = std::vector<std::optional<std::string>>;

engine::FontDefinition atlasFont(const engine::String* fontName, float fontSize, engine::SizeF cellSize,
                                 const engine::FontDefinition* fontTemplate)
{
    engine::FontDefinition font;
    // The template supplies alignment, fill colour, shadow and stroke only. Name, size and
    // dimensions are set below from the arguments, whatever the template holds.
    if (fontTemplate) {
        font.alignment = fontTemplate->alignment;
        font.vertAlignment = fontTemplate->vertAlignment;
        font.fillColor = fontTemplate->fillColor;
        font.shadow = fontTemplate->shadow;
        font.stroke = fontTemplate->stroke;
    } else {
        font.alignment = engine::TextHAlignment::Center;
        font.vertAlignment = engine::TextVAlignment::Center;
        font.fillColor = Rgb8{255, 255, 255};
        font.shadow = engine::FontShadow();
        font.stroke = engine::FontStroke();
    }
    font.fontName = fontName ? fontName->text() : std::string();
    font.fontSize = truncatedInt(fontSize);
    font.dimensions = cellSize;
    return font;
}

// Renders the texts side by side into a render texture, cell i from x = i * ceil(width).
engine::Texture2D* atlasOfTexts(const CellTexts& texts, engine::SizeF cellSize, const engine::String* fontName,
                                float fontSize, const engine::FontDefinition* fontTemplate)
{
    float cw = std::ceil(cellSize.width);
    // Multiplied as a double, because a float could round a large product before the range check
    // below.
    double width = static_cast<double>(cw) * texts.size();
    float height = std::ceil(cellSize.height);
    // The negated form also refuses NaN sizes. An empty list of texts has width 0 and is turned
    // away here, which is how both callers report having nothing to draw.
    if (!(width >= 1 && width <= INT_MAX && height >= 1 && height < 2147483648.0f))
        return nullptr;
    engine::RenderTexture* target =
        engine::createObject<engine::RenderTexture>(static_cast<int>(width), static_cast<int>(height));
    // From a successful begin onwards there is no early return, so the matching end is always
    // reached.
    if (!target || !target->begin())
        return nullptr;
    engine::FontDefinition font = atlasFont(fontName, fontSize, cellSize, fontTemplate);
    engine::GLProgram* program = engine::ShaderCache::shared().getProgram(engine::ShaderPositionTextureColor);
    float x = 0;
    for (const std::optional<std::string>& text : texts) {
        // A missing text, or one that cannot be rendered, leaves its cell blank while x still
        // advances, so cell i keeps its place.
        if (text) {
            engine::RefPtr<engine::Texture2D> cell(engine::autoreleased(new engine::Texture2D()));
            if (cell->initWithString(*text, font)) {
                // Flipped, so that the atlas holds its rows top first like every other texture.
                engine::RectF rect{{x, 0}, cell->getContentSize()};
                engine::Renderer::shared().drawTexturedQuad(cell, program, engine::BlendFunc::premultiplied(),
                                                            engine::makeTexturedQuad(rect, RgbaF{1, 1, 1, 1}, false, true));
            }
        }
        // Cells start on whole pixels: a cell width of 33.2 is rounded up to 34, giving starts at
        // 0, 34, 68.
        x = static_cast<float>(static_cast<int>(x + cw));
    }
    target->end();
    engine::Texture2D* texture = target->getTexture();
    // The cells were blended with the premultiplied function, so the atlas holds colours already
    // multiplied by alpha and has to be marked that way.
    texture->setPremultipliedAlpha(true);
    texture->setAntiAliasTexParameters();
    // If the pixels cannot be read back, the atlas is still returned, only without an image
    // registered for restoring it.
    if (engine::Image* image = target->readImage())
        engine::VolatileTextureList::shared().addImageTexture(texture, image);
    // The texture comes from the render target, so it gets a reference of its own, balanced by the
    // autorelease, to outlive that target.
    texture->retain();
    return engine::autoreleased(texture);
}

}  // namespace

engine::Texture2D* ZTGenGuiUtils::textureForValues(const engine::Array* values, engine::SizeF cellSize,
                                                   const engine::String* fontName, float fontSize, bool,
                                                   const engine::FontDefinition* fontTemplate)
{
    CellTexts texts;
    if (values) {
        for (engine::Object* value : *values) {
            // Text is tried first, then integers. Anything else, including a null element, becomes
            // a blank cell instead of being skipped, so an index in the array stays the index of
            // its cell.
            if (auto* string = dynamic_cast<engine::String*>(value))
                texts.emplace_back(string->text());
            else if (auto* integer = dynamic_cast<engine::Integer*>(value))
                texts.emplace_back(std::to_string(integer->value()));
            else
                texts.emplace_back(std::nullopt);
        }
    }
    return atlasOfTexts(texts, cellSize, fontName, fontSize, fontTemplate);
}

engine::Texture2D* ZTGenGuiUtils::textureForValuesRange(int first, int count, engine::SizeF cellSize,
                                                        const engine::String* fontName, float fontSize, bool,
                                                        const engine::FontDefinition* fontTemplate)
{
    CellTexts texts;
    // No atlas wider than any texture can be: more cells than a GL texture has pixels are refused.
    if (count > 0 && count <= 65536) {
        // The sum is 64-bit, so a range starting near INT_MAX does not overflow; first = 5 and
        // count = 3 give "5", "6", "7". A refused count leaves the list empty, and atlasOfTexts
        // then returns null.
        for (int i = 0; i < count; ++i)
            texts.emplace_back(std::to_string(static_cast<int64_t>(first) + i));
    }
    return atlasOfTexts(texts, cellSize, fontName, fontSize, fontTemplate);
}
