// ZTGenGuiImage: host-rendered shapes as engine images.
#include "generic/gui/ZTGenGuiImage.h"

#include <utility>

#include "generic/gui/BitmapDC.h"

using engine::RgbaF;

namespace {

// Lets the initialisers below take null strings, which reach the host as empty ones. The result
// points into the engine string, so it is good only while that string lives and is unchanged.
const char* textOf(const engine::String* string)
{
    return string ? string->c_str() : "";
}

// The image loader's channel step: each pixel's bytes (b0, b1, b2, b3) become (b1, b2, b3, b0).
// It undoes the receiver's swapAlpha, so the pixels are the host's red, green, blue, alpha.
void rotateChannels(std::vector<uint8_t>& pixels)
{
    // Comparing i + 4 with the size keeps the last step inside the vector: with 10 bytes the loop
    // handles 0 to 3 and 4 to 7 and leaves the two trailing bytes as they are.
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        // The first byte has to be saved because the next line overwrites it. For example (255,
        // 10, 20, 30) becomes (10, 20, 30, 255).
        uint8_t first = pixels[i];
        pixels[i] = pixels[i + 1];
        pixels[i + 1] = pixels[i + 2];
        pixels[i + 2] = pixels[i + 3];
        pixels[i + 3] = first;
    }
}

}  // namespace

// The shared last step of every initialiser. The host call is written as the argument, so it has
// finished, and the receiver holds its result, before this body reads anything.
bool ZTGenGuiImage::takeBitmap(bool called)
{
    BitmapDC& receiver = BitmapDC::shared();
    // The size is read before the pixels are taken, so it belongs to the same bitmap whatever
    // taking them does to the receiver.
    int width = receiver.width;
    int height = receiver.height;
    std::vector<uint8_t> pixels = receiver.takeData();
    // A call can succeed and still deliver nothing, so both conditions are tested. Returning here
    // leaves the image uninitialised.
    if (!called || pixels.empty())
        return false;
    rotateChannels(pixels);
    // The buffer is moved, not copied, and must not be used after this. The answer is the image's
    // own, so an initialiser can also fail here with pixels at hand.
    return initWithRawData(std::move(pixels), width, height, 8, true, true);
}

bool ZTGenGuiImage::initWithTextInRect(const engine::String* text, const engine::String* fontName, int fontSize,
                                       engine::TextHAlignment alignment, int width, int height, const RgbaF& color1,
                                       const RgbaF& color2)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaTextInRect(textOf(text), textOf(fontName), fontSize,
                                                                      alignment, width, height, color1, color2));
}

bool ZTGenGuiImage::initWithTextCenteredInRect(const engine::String* string1, const engine::String* string2,
                                               int int1, int int2, const RgbaF& fill, const RgbaF& stroke, int int3)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaCharCenteredInRectFillStroke(
        textOf(string1), textOf(string2), int1, int2, fill, stroke, int3));
}

bool ZTGenGuiImage::initWithRoundedRect(float radius1, float radius2, int width, int height, const RgbaF& fill,
                                        const RgbaF& stroke, float strokeWidth)
{
    return takeBitmap(
        BitmapDC::shared().getBitmapFromJavaRoundedRect(radius1, radius2, width, height, fill, stroke, strokeWidth));
}

bool ZTGenGuiImage::initWithRoundedRectAlt(float radius1, float radius2, int width, int height, const RgbaF& fill,
                                           const RgbaF& stroke, float strokeWidth)
{
    return takeBitmap(
        BitmapDC::shared().getBitmapFromJavaRoundedRectAlt(radius1, radius2, width, height, fill, stroke, strokeWidth));
}

bool ZTGenGuiImage::initWithTintedAssetsImage(const engine::String* assetName, int tint)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaTintedAssetsImage(textOf(assetName), tint));
}

bool ZTGenGuiImage::initWithCircle(float radius, int width, int height, const RgbaF& fill, const RgbaF& stroke,
                                   float strokeWidth)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaCircle(radius, width, height, fill, stroke, strokeWidth));
}

bool ZTGenGuiImage::initWithCircleGradient(float radius, int width, int height, const RgbaF& color1,
                                           const RgbaF& color2, float value)
{
    return takeBitmap(
        BitmapDC::shared().getBitmapFromJavaCircleGradient(radius, width, height, color1, color2, value));
}

bool ZTGenGuiImage::initWithX(float p, int width, int height, const RgbaF& color, float strokeWidth)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaX(p, width, height, color, strokeWidth));
}

bool ZTGenGuiImage::initWithStar(int width, int height, const RgbaF& color)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaStar(width, height, color));
}

bool ZTGenGuiImage::initWithLineAlt(const engine::SizeF& size, const engine::PointF& from, const engine::PointF& to,
                                    float lineWidth, const RgbaF& color)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaLineAlt(size, from, to, lineWidth, color));
}

// The name is a plain C string, not an engine string, so the null check is made here instead of in
// textOf.
bool ZTGenGuiImage::initWithDrawable(const char* drawableName, bool flag)
{
    return takeBitmap(BitmapDC::shared().getBitmapFromJavaDrawable(drawableName ? drawableName : "", flag));
}
