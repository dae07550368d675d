// ZTGenGuiImage: an engine image filled with a bitmap the host renders, one initialiser per
// shape. Each asks BitmapDC for the shape and takes the pixels it received over.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/FontDefinition.h"
#include "engine/render/Image.h"

class ZTGenGuiImage : public engine::Image {
public:
    // Each answers false when the host lacks the method, threw, or delivered no pixels.
    bool initWithTextInRect(const engine::String* text, const engine::String* fontName, int fontSize,
                            engine::TextHAlignment alignment, int width, int height, const engine::RgbaF& color1,
                            const engine::RgbaF& color2);
    bool initWithTextCenteredInRect(const engine::String* string1, const engine::String* string2, int int1, int int2,
                                    const engine::RgbaF& fill, const engine::RgbaF& stroke, int int3);
    bool initWithRoundedRect(float radius1, float radius2, int width, int height, const engine::RgbaF& fill,
                             const engine::RgbaF& stroke, float strokeWidth);
    bool initWithRoundedRectAlt(float radius1, float radius2, int width, int height, const engine::RgbaF& fill,
                                const engine::RgbaF& stroke, float strokeWidth);
    bool initWithTintedAssetsImage(const engine::String* assetName, int tint);
    bool initWithCircle(float radius, int width, int height, const engine::RgbaF& fill, const engine::RgbaF& stroke,
                        float strokeWidth);
    bool initWithCircleGradient(float radius, int width, int height, const engine::RgbaF& color1,
                                const engine::RgbaF& color2, float value);
    bool initWithX(float p, int width, int height, const engine::RgbaF& color, float strokeWidth);
    bool initWithStar(int width, int height, const engine::RgbaF& color);
    bool initWithLineAlt(const engine::SizeF& size, const engine::PointF& from, const engine::PointF& to,
                         float lineWidth, const engine::RgbaF& color);
    bool initWithDrawable(const char* drawableName, bool flag);

private:
    // Takes the receiver's pixels after a host call that answered called.
    bool takeBitmap(bool called);
};
