// The engine's side of the host class EngineRenderer: paths, frames, touches, life cycle,
// clock, user defaults and frame read-back. Host arrays and strings may be null or of
// different lengths; every entry copes and does nothing it cannot do safely.
#include "engine/platform/EngineRendererJni.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::TouchPhase;

// Turns calls from the Java host into calls on the engine's shared objects. Touches pass through
// one filter before they reach the scene manager, whether they arrive singly or as arrays.
// Rendering and pixel reads first ask the GL view for a context and answer false or 0 without one.
// Strings are converted up front, and a call whose key or path cannot be converted changes
// nothing. Pixel reads write directly into the host's array, inside a critical section that must
// be closed on every path.
static_assert(sizeof(jint) == sizeof(int) && sizeof(jfloat) == sizeof(float), "host arrays are copied as they are");

// The string as UTF-8 (not the VM's modified form, which would mangle characters beyond the
// basic plane in paths and keys); none for a null string.
std::optional<std::string> stringFrom(JNIEnv* env, jstring text)
{
    std::string result;
    // Failure to convert and a null string look the same to callers: no value. An empty string is
    // still a value.
    if (!env || !engine::JniHelper::getString(env, text, &result))
        return std::nullopt;
    return result;
}

// Far beyond any screen, yet small enough for whole-number arithmetic on points and cells.
constexpr float maxTouchPixels = 1e6f;

// Hands the fingers to the scene manager, leaving out those at no real position and bounding
// the others.
void dispatch(TouchPhase phase, const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys)
{
    std::vector<int> keptIds;
    std::vector<float> keptXs, keptYs;
    for (size_t i = 0; i < ids.size(); ++i) {
        // A finger is dropped whole, so the three lists stay in step. The clamp below could not do
        // this job: NaN compares false with both bounds and would pass through it unchanged. With
        // x values 5, NaN and 2000000, the first is kept, the second dropped and the third becomes
        // 1000000.
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
            continue;
        keptIds.push_back(ids[i]);
        keptXs.push_back(std::clamp(xs[i], -maxTouchPixels, maxTouchPixels));
        keptYs.push_back(std::clamp(ys[i], -maxTouchPixels, maxTouchPixels));
    }
    // When no finger is left the scene manager is not called at all, so it never gets an empty
    // touch event.
    if (!keptIds.empty())
        engine::SceneManager::shared().handleTouches(phase, static_cast<int>(keptIds.size()), keptIds.data(),
                                                     keptXs.data(), keptYs.data());
}

// As many fingers as all three arrays hold.
void dispatchArrays(JNIEnv* env, TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    if (!env || !ids || !xs || !ys)
        return;
    // Lengths of 3, 2 and 2 give two fingers. Asking for a region beyond an array's end would
    // raise a Java exception instead of copying.
    jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (count <= 0)
        return;
    std::vector<int> idValues(count);
    std::vector<float> xValues(count), yValues(count);
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    dispatch(phase, idValues, xValues, yValues);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring writableDir,
                                                                              jstring assetDir)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    // The two paths are independent: one that is null leaves its current setting alone while the
    // other is still applied.
    if (std::optional<std::string> writable = stringFrom(env, writableDir))
        files.setWritablePath(*writable);
    if (std::optional<std::string> assets = stringFrom(env, assetDir))
        files.setSearchPaths({*assets});
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_engine_EngineRenderer_nativeRender(JNIEnv*, jclass)
{
    // No surface, no frame: drawing waits for the next nativeInit, which the host follows with
    // a frame whatever this says.
    if (!engine::GLView::shared().hasContext())
        return JNI_FALSE;
    // The main loop's own answer goes back to the host, so false can mean either that there was no
    // surface or that the loop said so.
    return engine::SceneManager::shared().mainLoop() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y)
{
    // A single finger travels as lists of one, so it gets the same filtering as the array calls.
    dispatch(TouchPhase::Began, {id}, {x}, {y});
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys)
{
    dispatchArrays(env, TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y)
{
    dispatch(TouchPhase::Ended, {id}, {x}, {y});
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                   jfloatArray xs, jfloatArray ys)
{
    dispatchArrays(env, TouchPhase::Cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass)
{
    // There may be no application object yet when the host reports a change of life cycle; the
    // event is then dropped.
    if (engine::Application* application = engine::Application::shared())
        application->didEnterBackground();
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass)
{
    if (engine::Application* application = engine::Application::shared())
        application->willEnterForeground();
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSurfaceLost(JNIEnv*, jclass)
{
    engine::GLView::shared().destroyContext();
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSetClock(JNIEnv*, jclass, jdouble seconds)
{
    // Zero fixes the clock at the epoch. A negative number, NaN or an infinity is the host's way
    // to return to real time; NaN already fails the first comparison.
    if (seconds >= 0 && std::isfinite(seconds))
        engine::Clock::fix(seconds);
    else
        engine::Clock::release();
}

JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSetBoolForKey(JNIEnv* env, jclass, jstring key,
                                                                                   jboolean value)
{
    std::optional<std::string> name = stringFrom(env, key);
    if (!name)
        return;
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    defaults.setBoolForKey(*name, value != JNI_FALSE);
    // A setting that cannot be written still holds for this run.
    static_cast<void>(defaults.flush());
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_engine_EngineRenderer_nativeGetBoolForKey(JNIEnv* env, jclass, jstring key,
                                                                                       jboolean defaultValue)
{
    std::optional<std::string> name = stringFrom(env, key);
    // Without a usable key the host's own default goes back, just as it is handed on as the
    // fallback for a usable one.
    if (!name)
        return defaultValue;
    return engine::UserDefaults::shared().getBoolForKey(*name, defaultValue != JNI_FALSE) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_zentoria_engine_EngineRenderer_nativeReadPixels(JNIEnv* env, jclass, jintArray argb)
{
    engine::GLView& view = engine::GLView::shared();
    if (!env || !argb || !view.hasContext())
        return 0;
    // Widened before multiplying, so the product is not computed in int. The smaller of frame and
    // array then bounds the write: a frame of 100 pixels and an array of 60 give a count of 60.
    size_t frame = static_cast<size_t>(view.getPixelWidth()) * static_cast<size_t>(view.getPixelHeight());
    jsize count = static_cast<jsize>(std::min<size_t>(frame, static_cast<size_t>(env->GetArrayLength(argb))));
    // Straight into the host's array: no copy of the frame on either side.
    void* words = env->GetPrimitiveArrayCritical(argb, nullptr);
    if (!words)
        return 0;
    // Until the release below, this thread must make no other JNI calls and must not block for
    // long, because the VM may have paused garbage collection. That rule extends to whatever the
    // view does in this call.
    bool read = view.readPixelsArgb(static_cast<uint32_t*>(words), static_cast<size_t>(count));
    // Mode 0 copies the pixels back if the VM handed out a copy; JNI_ABORT discards such a copy
    // after a failed read. Either way the array is released, which must happen on both paths.
    env->ReleasePrimitiveArrayCritical(argb, words, read ? 0 : JNI_ABORT);
    return read ? count : 0;
}

JNIEXPORT jint JNICALL Java_com_zentoria_engine_EngineRenderer_nativeReadChangedPixels(JNIEnv* env, jclass,
                                                                                       jintArray argb, jintArray rect)
{
    engine::GLView& view = engine::GLView::shared();
    // The rectangle is written as four ints, so a shorter array is refused before any pixels are
    // read.
    if (!env || !argb || !rect || env->GetArrayLength(rect) < 4 || !view.hasContext())
        return 0;
    auto count = static_cast<size_t>(env->GetArrayLength(argb));
    void* words = env->GetPrimitiveArrayCritical(argb, nullptr);
    if (!words)
        return 0;
    // The view fills a native array first, because the host's rect may only be written through JNI
    // once the critical section has ended.
    int changed[4] = {0, 0, 0, 0};
    bool read = view.readChangedPixelsArgb(static_cast<uint32_t*>(words), count, changed);
    env->ReleasePrimitiveArrayCritical(argb, words, read ? 0 : JNI_ABORT);
    if (!read)
        return 0;
    const jint values[4] = {changed[0], changed[1], changed[2], changed[3]};
    env->SetIntArrayRegion(rect, 0, 4, values);
    // The last two values multiplied give the number of pixels: 8, 16, 10, 4 returns 40. Zero
    // therefore means either nothing changed or no read took place; rect is written only after a
    // successful read.
    return changed[2] * changed[3];
}

JNIEXPORT jboolean JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSaveFrame(JNIEnv* env, jclass, jstring pngPath)
{
    std::optional<std::string> path = stringFrom(env, pngPath);
    // The path is tested first, so it is never dereferenced when the string could not be
    // converted.
    return path && engine::GLView::shared().saveFrame(*path) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
