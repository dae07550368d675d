// BitmapDC: the host calls of "com/zentoria/generic/GenNativeBitmap" and the exported callback
// through which the host delivers each bitmap.
#include "generic/gui/BitmapDC.h"

#include <jni.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "engine/platform/JniHelper.h"
#include "engine/platform/Log.h"
#include "generic/gui/ZTGenGuiShapes.h"
#include "generic/host/ZTAppUtils.h"

using engine::RgbaF;

namespace {

// Requests bitmaps from static Java methods and keeps the latest one in a single shared receiver.
// Each request first empties the receiver, then calls the host, which hands the pixels back
// through the exported native function at the end; that function checks them and passes them to
// store. A true result from a request only says that the Java call returned without throwing,
// since a delivery can still be refused. Pixels that are still needed must be taken out before the
// next request, which drops them.
const char* const bitmapClass = "com/zentoria/generic/GenNativeBitmap";

// Maps left to -1 and right to 1; every other alignment is sent as 0.
int hostAlignment(engine::TextHAlignment alignment)
{
    switch (alignment) {
    case engine::TextHAlignment::Left:
        return -1;
    case engine::TextHAlignment::Right:
        return 1;
    default:
        return 0;
    }
}

// One host call: looked up at each call; a missing method is no error worth a log line (the
// caller simply gets no bitmap), a throwing one is logged.
template <class... Args>
bool callHost(const char* name, const char* descriptor, const Args&... args)
{
    // The descriptor must match the Java signature exactly, and the arguments must follow it in
    // number, order and type. The compiler cannot compare the string with the arguments, so change
    // both together.
    engine::JniStaticMethod method(bitmapClass, name, descriptor);
    if (!method.found())
        return false;
    if (method.callVoid(args...))
        return true;
    engine::logMessage(engine::LogPriority::Error, ZTAppUtils::getLogTag(), "%s/%s() threw %s", bitmapClass, name,
                       method.exception().c_str());
    return false;
}

}  // namespace

// The receiver is created on the first call and is the same object for requests and deliveries,
// which is how a delivery reaches the caller.
BitmapDC& BitmapDC::shared()
{
    static BitmapDC receiver;
    return receiver;
}

void BitmapDC::drop()
{
    width = height = 0;
    // Assigning a new vector also gives up the pixel memory, which clear() would keep reserved.
    data = std::vector<uint8_t>();
}

std::vector<uint8_t> BitmapDC::takeData()
{
    std::vector<uint8_t> taken = std::move(data);
    // Resets the sizes too, so that they never describe pixels that have been moved away.
    drop();
    return taken;
}

// Gives the byte count at four bytes per pixel, or -1 for a size that is not positive or a count
// above INT_MAX. For example, 100 x 50 gives 20000, while 30000 x 20000 would need 2400000000 and
// gives -1.
int64_t BitmapDC::deliveryBytes(int width, int height)
{
    if (width <= 0 || height <= 0)
        return -1;
    // The cast comes before the multiplication, so that a product beyond the int range is not
    // computed in int.
    int64_t bytes = static_cast<int64_t>(width) * height * 4;
    return bytes <= INT_MAX ? bytes : -1;
}

bool BitmapDC::store(int newWidth, int newHeight, std::vector<uint8_t> pixels)
{
    // Emptying first means that a refused bitmap leaves nothing behind, not the previous picture.
    drop();
    int64_t bytes = deliveryBytes(newWidth, newHeight);
    // The size must match exactly; this also makes it a multiple of four, which the loop below
    // relies on.
    if (bytes < 0 || static_cast<int64_t>(pixels.size()) != bytes)
        return false;
    for (size_t offset = 0; offset < pixels.size(); offset += 4) {
        uint32_t word;
        // Copying through a local word avoids alignment and aliasing trouble with the byte buffer.
        std::memcpy(&word, &pixels[offset], 4);
        word = swapAlpha(word);
        std::memcpy(&pixels[offset], &word, 4);
    }
    width = newWidth;
    height = newHeight;
    data = std::move(pixels);
    return true;
}

bool BitmapDC::getBitmapFromJavaTextInRect(const char* text, const char* fontName, int fontSize,
                                           engine::TextHAlignment alignment, int w, int h, const RgbaF& color1,
                                           const RgbaF& color2)
{
    drop();
    return callHost("createBitmapForText", "(Ljava/lang/String;Ljava/lang/String;IIIIFFFFFFFF)V", text, fontName,
                    fontSize, hostAlignment(alignment), w, h, color1.a, color1.r, color1.g, color1.b, color2.a,
                    color2.r, color2.g, color2.b);
}

bool BitmapDC::getBitmapFromJavaCharCenteredInRectFillStroke(const char* string1, const char* string2, int int1,
                                                             int int2, const RgbaF& fill, const RgbaF& stroke,
                                                             int int3)
{
    drop();
    return callHost("createBitmapCharCenteredInRectFillStroke", "(Ljava/lang/String;Ljava/lang/String;IIFFFFFFFFI)V",
                    string1, string2, int1, int2, fill.a, fill.r, fill.g, fill.b, stroke.a, stroke.r, stroke.g,
                    stroke.b, int3);
}

bool BitmapDC::getBitmapFromJavaRoundedRect(float radius1, float radius2, int w, int h, const RgbaF& fill,
                                            const RgbaF& stroke, float strokeWidth)
{
    drop();
    return callHost("createRoundedRectBitmapFillStroke", "(FFIIFFFFFFFFF)V", radius1, radius2, w, h, fill.a, fill.r,
                    fill.g, fill.b, stroke.a, stroke.r, stroke.g, stroke.b, strokeWidth);
}

bool BitmapDC::getBitmapFromJavaRoundedRectAlt(float radius1, float radius2, int w, int h, const RgbaF& fill,
                                               const RgbaF& stroke, float strokeWidth)
{
    drop();
    // The descriptor and arguments equal those of the request above; only the Java method name
    // differs.
    return callHost("createRoundedRectBitmapFillStrokeAlt", "(FFIIFFFFFFFFF)V", radius1, radius2, w, h, fill.a,
                    fill.r, fill.g, fill.b, stroke.a, stroke.r, stroke.g, stroke.b, strokeWidth);
}

bool BitmapDC::getBitmapFromJavaTintedAssetsImage(const char* assetName, int tint)
{
    drop();
    // The tint travels as one int, unlike the colours sent as four floats.
    return callHost("createBitmapFromTintedAssetsImage", "(Ljava/lang/String;I)V", assetName, tint);
}

bool BitmapDC::getBitmapFromJavaCircle(float radius, int w, int h, const RgbaF& fill, const RgbaF& stroke,
                                       float strokeWidth)
{
    drop();
    return callHost("createCircleBitmapFillStroke", "(FIIFFFFFFFFF)V", radius, w, h, fill.a, fill.r, fill.g, fill.b,
                    stroke.a, stroke.r, stroke.g, stroke.b, strokeWidth);
}

bool BitmapDC::getBitmapFromJavaCircleGradient(float radius, int w, int h, const RgbaF& color1, const RgbaF& color2,
                                               float value)
{
    drop();
    return callHost("createCircleBitmapGradient", "(FIIFFFFFFFFF)V", radius, w, h, color1.a, color1.r, color1.g,
                    color1.b, color2.a, color2.r, color2.g, color2.b, value);
}

bool BitmapDC::getBitmapFromJavaX(float p, int w, int h, const RgbaF& color, float strokeWidth)
{
    drop();
    return callHost("createXBitmapStroke", "(FIIFFFFF)V", p, w, h, color.a, color.r, color.g, color.b, strokeWidth);
}

bool BitmapDC::getBitmapFromJavaStar(int w, int h, const RgbaF& color)
{
    drop();
    return callHost("createStarBitmapFillStroke", "(IIFFFF)V", w, h, color.a, color.r, color.g, color.b);
}

bool BitmapDC::getBitmapFromJavaLineAlt(const engine::SizeF& size, const engine::PointF& from,
                                        const engine::PointF& to, float lineWidth, const RgbaF& color)
{
    drop();
    // The descriptor takes width and height as ints, so the size is converted, while the end
    // points stay floats.
    return callHost("createLineBitmapStrokeAlt", "(IIFFFFFFFFF)V", truncatedInt(size.width),
                    truncatedInt(size.height), from.x, from.y, to.x, to.y, lineWidth, color.a, color.r, color.g,
                    color.b);
}

bool BitmapDC::getBitmapFromJavaDrawable(const char* drawableName, bool flag)
{
    drop();
    return callHost("createDrawableBitmap", "(Ljava/lang/String;Z)V", drawableName, flag);
}

// The host's delivery of the bitmap it is rendering. Sizes and the array are the host's word:
// anything that does not add up is refused before a byte is allocated or read.
extern "C" JNIEXPORT void JNICALL Java_com_zentoria_generic_GenNativeBitmap_nativeInitBitmapDC(JNIEnv* env, jclass,
                                                                                              jint width, jint height,
                                                                                              jbyteArray pixels)
{
    BitmapDC& receiver = BitmapDC::shared();
    // The result is discarded on purpose: this empties the receiver before the checks, so each
    // early return leaves it empty.
    receiver.takeData();
    int64_t bytes = BitmapDC::deliveryBytes(width, height);
    // The null test must precede GetArrayLength. A longer array is accepted and only its start is
    // used: 2 x 3 pixels need 24 bytes, so an array of 30 gives its first 24.
    if (bytes < 0 || !pixels || env->GetArrayLength(pixels) < bytes)
        return;
    std::vector<uint8_t> buffer;
    // A C++ exception must not leave a native method into the Java runtime, so failed allocation
    // ends as no bitmap.
    try {
        buffer.resize(static_cast<size_t>(bytes));
    } catch (const std::bad_alloc&) {
        return;
    }
    // The count is at most INT_MAX, so the cast to jsize loses nothing.
    env->GetByteArrayRegion(pixels, 0, static_cast<jsize>(bytes), reinterpret_cast<jbyte*>(buffer.data()));
    // The buffer holds exactly the computed byte count, as store demands.
    receiver.store(width, height, std::move(buffer));
}
