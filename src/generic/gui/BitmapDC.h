// BitmapDC: the process-wide receiver of bitmaps the host renders. Each call asks the host class
// "com/zentoria/generic/GenNativeBitmap" for one shape; the host hands the pixels back through
// the exported nativeInitBitmapDC before it returns. Depends on the engine's JNI glue.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/FontDefinition.h"

class BitmapDC {
public:
    static BitmapDC& shared();

    // Each asks the host for one bitmap and answers true when the host method was found and
    // returned normally; the pixels are then in data, unless the host delivered none. Any
    // earlier pixels not taken are dropped first, so they can never pass for this call's.
    bool getBitmapFromJavaTextInRect(const char* text, const char* fontName, int fontSize,
                                     engine::TextHAlignment alignment, int width, int height,
                                     const engine::RgbaF& color1, const engine::RgbaF& color2);
    bool getBitmapFromJavaCharCenteredInRectFillStroke(const char* string1, const char* string2, int int1, int int2,
                                                       const engine::RgbaF& fill, const engine::RgbaF& stroke, int int3);
    bool getBitmapFromJavaRoundedRect(float radius1, float radius2, int width, int height, const engine::RgbaF& fill,
                                      const engine::RgbaF& stroke, float strokeWidth);
    bool getBitmapFromJavaRoundedRectAlt(float radius1, float radius2, int width, int height, const engine::RgbaF& fill,
                                         const engine::RgbaF& stroke, float strokeWidth);
    bool getBitmapFromJavaTintedAssetsImage(const char* assetName, int tint);
    bool getBitmapFromJavaCircle(float radius, int width, int height, const engine::RgbaF& fill,
                                 const engine::RgbaF& stroke, float strokeWidth);
    bool getBitmapFromJavaCircleGradient(float radius, int width, int height, const engine::RgbaF& color1,
                                         const engine::RgbaF& color2, float value);
    bool getBitmapFromJavaX(float p, int width, int height, const engine::RgbaF& color, float strokeWidth);
    bool getBitmapFromJavaStar(int width, int height, const engine::RgbaF& color);
    // Width and height truncated from the size.
    bool getBitmapFromJavaLineAlt(const engine::SizeF& size, const engine::PointF& from, const engine::PointF& to,
                                  float lineWidth, const engine::RgbaF& color);
    bool getBitmapFromJavaDrawable(const char* drawableName, bool flag);

    // The bytes a delivery of width x height pixels carries, or -1 for sizes that are not
    // positive or whose byte count does not fit an int (no Java array can be that long).
    static int64_t deliveryBytes(int width, int height);
    // Keeps a delivery of deliveryBytes(width, height) bytes, each 32-bit word (in the machine's
    // order) passed through swapAlpha; false, keeping nothing, when the sizes or the byte count
    // do not match.
    bool store(int width, int height, std::vector<uint8_t> pixels);
    // The host's 32-bit word with its top byte moved to the bottom.
    static uint32_t swapAlpha(uint32_t word) { return (word >> 24) | (word << 8); }

    // Hands the pixels over (width x height x 4 bytes; empty when there are none) and holds none.
    std::vector<uint8_t> takeData();

    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;

private:
    BitmapDC() = default;
    void drop();
};
