// ZTGenGuiUtils: static helpers the board views share: the zoom factor, points in rectangles,
// colour arithmetic, polygons from grid paths and groups of squares, the world hit test, and
// textures of host-rendered shapes (ZTGenGuiImage) and of rows of values (engine text).
#pragma once

#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/PointArray.h"
#include "engine/base/Value.h"
#include "engine/render/FontDefinition.h"

namespace engine {
class Node;
class Texture2D;
}

class ZTGenGuiUtils {
public:
    // The factor every device-independent size is multiplied by: the window width over 320 on
    // phones, over 1024 (landscape) or 768 (portrait) on tablets. Computed from the window at
    // the first call that finds one and kept for the life of the process.
    static float getZoomFactor();
    // The same for a given window and kind of device.
    static float getZoomFactorFor(engine::SizeF window, bool isTablet);

    // Rectangles with negative sizes behave like their standardised form throughout.
    static engine::PointF boundPoint(engine::PointF point, const engine::RectF& rect);
    // Edges count as inside.
    static bool isPointInRect(engine::PointF point, const engine::RectF& rect);
    // A point inside moves to the rectangle's corner in its quadrant; one outside stays.
    static engine::PointF outBoundPoint(engine::PointF point, const engine::RectF& rect);

    // Readability of two packed 0xRRGGBB colours: 1 when both the brightness difference and
    // the colour difference reach their limits, -1 when neither does, 0 otherwise.
    static int getContrastMatchForColor(uint32_t color, uint32_t other, int brightnessLimit, int differenceLimit);
    // Whichever of two packed colours reads better on the given one (the first on a tie).
    static uint32_t getBetterContrastForColor(uint32_t color, uint32_t first, uint32_t second);

    // The colour seen with the opacity (0..1, clamped) over white; alpha 1.
    static engine::RgbaF getColorWithOpacity(const engine::RgbaF& color, float opacity);
    // The same with an opacity 0..255 (clamped).
    static engine::Rgb8 getColorWithOpacity(engine::Rgb8 color, int opacity);
    // Top over bottom with the alpha 0..255 (clamped).
    static engine::Rgb8 getColorBlended(engine::Rgb8 top, engine::Rgb8 bottom, int alpha);
    // From the one colour (t = 0) to the other (t = 1); t is not clamped.
    static engine::Rgb8 getColorInterpolated(engine::Rgb8 from, engine::Rgb8 to, float t);
    // Each byte of the packed colour moved by the amount towards black or white, kept in 0..255.
    static uint32_t getGradientForColor(uint32_t color, float amount, bool darker);

    // A triangle strip of two vertices per point covering a path of horizontal and vertical
    // segments with a band of the width: square ends, mitred corners.
    static engine::PointArray* getPolygonStripFromPath(const engine::PointArray* path, float width);
    // The same band as a closed outline: left side in path order, right side back.
    static engine::PointArray* getPolygonOutlineFromPath(const engine::PointArray* path, float width);
    // Outlines (corner points only, clockwise from the upper-left corner) of a set of equal
    // squares given by their lower-left corners: an object array of point arrays.
    static engine::Array* getPolygonsOutlineFromGroup(const engine::PointArray* corners, float side);
    // The first of those outlines, or none.
    static engine::PointArray* getPolygonOutlineFromBlock(const engine::PointArray* corners, float side);
    // The centres of count equal parts of the segment.
    static engine::PointArray* getDottedLinePoints(engine::PointF start, engine::PointF end, uint32_t count);

    // Whether the world point falls on the node's content, shrunk on every side by the tolerance
    // in world units (a negative tolerance enlarges it); edges count.
    static bool hitTestNodeWithWorldPos(const engine::Node* node, engine::PointF worldPoint, float tolerance);

    // Textures of host-rendered shapes: autoreleased, or none when the host gave no bitmap. Each
    // keeps its image in the volatile-texture list, so it comes back after a context loss.
    // Float sizes are truncated to whole pixels.
    static engine::Texture2D* textureTextInRect(const engine::String* text, const engine::String* fontName,
                                                int fontSize, engine::TextHAlignment alignment, int width, int height,
                                                const engine::RgbaF& color1, const engine::RgbaF& color2);
    static engine::Texture2D* textureTextCenteredInRect(const engine::String* string1, const engine::String* string2,
                                                        int int1, int int2, const engine::RgbaF& fill,
                                                        const engine::RgbaF& stroke, int int3);
    static engine::Texture2D* textureRoundedRect(float width, float height, float radius1, float radius2,
                                                 const engine::RgbaF& fill, const engine::RgbaF& stroke,
                                                 float strokeWidth);
    static engine::Texture2D* textureRoundedRectAlt(float width, float height, float radius1, float radius2,
                                                    const engine::RgbaF& fill, const engine::RgbaF& stroke,
                                                    float strokeWidth);
    static engine::Texture2D* textureFromTintedAssetsImage(const engine::String* assetName, int tint);
    static engine::Texture2D* textureCircleInRect(float width, float height, float radius, const engine::RgbaF& fill,
                                                  const engine::RgbaF& stroke, float strokeWidth);
    static engine::Texture2D* textureCircleGradientInRect(float width, float height, float radius,
                                                          const engine::RgbaF& color1, const engine::RgbaF& color2,
                                                          float value);
    static engine::Texture2D* textureXInRect(float width, float height, float p, const engine::RgbaF& color,
                                             float strokeWidth);
    static engine::Texture2D* textureStarInRect(float width, float height, const engine::RgbaF& color);
    static engine::Texture2D* textureLineInRectAlt(const engine::SizeF& size, const engine::PointF& from,
                                                   const engine::PointF& to, float lineWidth,
                                                   const engine::RgbaF& color);
    static engine::Texture2D* textureFromDrawable(const char* drawableName, bool flag);

    // An atlas: value i (a string, or an integer written in decimal; other objects leave their
    // cell empty) rendered with the engine's text in the strip from i x cw to (i + 1) x cw, cw
    // being the cell width rounded up. The font template gives alignment, colour, shadow and
    // stroke (centred white text without one). Kept in the volatile-texture list.
    static engine::Texture2D* textureForValues(const engine::Array* values, engine::SizeF cellSize,
                                               const engine::String* fontName, float fontSize, bool flag,
                                               const engine::FontDefinition* fontTemplate);
    // The same for the numbers first, first + 1, ..., first + count - 1.
    static engine::Texture2D* textureForValuesRange(int first, int count, engine::SizeF cellSize,
                                                    const engine::String* fontName, float fontSize, bool flag,
                                                    const engine::FontDefinition* fontTemplate);
};
