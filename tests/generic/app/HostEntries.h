// The host's side of the core's entries in tests: registers the natives the core exports for the
// host classes (and the engine's natives a host drives it with) with the embedded JVM, then calls
// them through the JVM exactly as a host would. A Java exception left by a call fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/EngineRendererJni.h"
#include "engine/platform/JniHelper.h"
#include "generic/app/NativeEntries.h"

// The host's bitmaps come back through this export of the core.
extern "C" JNIEXPORT void JNICALL Java_com_zentoria_generic_GenNativeBitmap_nativeInitBitmapDC(JNIEnv*, jclass, jint,
                                                                                              jint, jbyteArray);

// Wraps each native entry in a C++ function that makes a static JNI call by class name, method
// name and signature, so a test crosses the same Java-to-native border as a running host. bind()
// comes first, as it ties the Java declarations to the core's functions. After that each wrapper
// builds a Call, which looks the method up, invokes it only if it was found, and leaves the
// exception check to the Call's destructor. Entries of the same shape share the private helpers.
// The class keeps no state between calls, so the order of life-cycle calls is up to the test.
class HostEntries {
public:
    // Slashes instead of dots, the form FindClass takes.
    static constexpr const char* activityClass = "com/zentoria/generic/GenPuzzleActivity";
    static constexpr const char* utilsClass = "com/zentoria/generic/GenAppUtils";
    static constexpr const char* bitmapClass = "com/zentoria/generic/GenNativeBitmap";
    static constexpr const char* rendererClass = "com/zentoria/engine/EngineRenderer";

    // Registering fails when a name or signature differs from the Java declaration.
    static bool bind()
    {
        JNIEnv* env = engine::JniHelper::getEnv();
        // Without a JNI environment nothing can be registered, so the bind reports failure instead
        // of calling through null.
        if (!env)
            return false;
// Builds one table row: # makes the Java name and ## the C++ symbol from the same word, so the two
// cannot drift apart. ACTIVITY(nativeUndo, "()V") gives the name "nativeUndo" and the address of
// Java_com_zentoria_generic_GenPuzzleActivity_nativeUndo. A name the core does not declare fails
// to compile, but the cast to void* drops the parameter types, so the compiler cannot compare a
// signature with its function.
#define NATIVE(prefix, name, signature) \
    JNINativeMethod{const_cast<char*>(#name), const_cast<char*>(signature), reinterpret_cast<void*>(&prefix##name)}
#define ACTIVITY(name, signature) NATIVE(Java_com_zentoria_generic_GenPuzzleActivity_, name, signature)
#define RENDERER(name, signature) NATIVE(Java_com_zentoria_engine_EngineRenderer_, name, signature)
        const JNINativeMethod activity[] = {
            ACTIVITY(nativeSetPuzzleParams, "(Ljava/lang/String;Ljava/lang/String;II)V"),
            ACTIVITY(nativeUndo, "()V"), ACTIVITY(nativeRedo, "()V"), ACTIVITY(nativeHasUndo, "()Z"),
            ACTIVITY(nativeHasRedo, "()Z"), ACTIVITY(nativeIsSolved, "()Z"), ACTIVITY(nativeIsCleared, "()Z"),
            ACTIVITY(nativeSolve, "()V"), ACTIVITY(nativeRestart, "()V"), ACTIVITY(nativeGetErrorsCount, "()I"),
            ACTIVITY(nativeShowErrors, "()V"), ACTIVITY(nativeGetNextMoveHintCategory, "()I"),
            ACTIVITY(nativeFixErrors, "()V"), ACTIVITY(nativeShowAssistant, "(Z)V"),
            ACTIVITY(nativeActionsShowed, "()V"), ACTIVITY(nativeSettingsChanged, "()V"),
            ACTIVITY(nativeGetPlayTime, "()J"), ACTIVITY(nativeSetBottomInset, "(I)V"),
            ACTIVITY(nativeGetBottomInset, "()I"), ACTIVITY(nativeGetIsAutoFillOn, "()Z"),
            ACTIVITY(nativeGetIsAssistantHintDisplayed, "()Z"),
        };
        const JNINativeMethod utils[] = {NATIVE(Java_com_zentoria_generic_GenAppUtils_, isRuntimeArch64, "()Z")};
        const JNINativeMethod bitmap[] = {NATIVE(Java_com_zentoria_generic_GenNativeBitmap_, nativeInitBitmapDC, "(II[B)V")};
        // Begin and end carry one finger (id, x, y); move and cancel carry three arrays, "[I[F[F",
        // for several fingers at once.
        const JNINativeMethod renderer[] = {
            RENDERER(nativeInit, "(II)V"),        RENDERER(nativeOnSurfaceChanged, "(II)V"),
            RENDERER(nativeRender, "()Z"),        RENDERER(nativeOnPause, "()V"),
            RENDERER(nativeOnResume, "()V"),      RENDERER(nativeSurfaceLost, "()V"),
            RENDERER(nativeTouchesBegin, "(IFF)V"), RENDERER(nativeTouchesMove, "([I[F[F)V"),
            RENDERER(nativeTouchesEnd, "(IFF)V"),   RENDERER(nativeTouchesCancel, "([I[F[F)V"),
            RENDERER(nativeSetBoolForKey, "(Ljava/lang/String;Z)V"),
        };
#undef RENDERER
#undef ACTIVITY
#undef NATIVE
        // Stops at the first class that fails; classes registered before it stay registered. The
        // sizeof division counts rows only because the tables are true arrays in this scope.
        return registerAll(env, activityClass, activity, sizeof activity / sizeof activity[0]) &&
               registerAll(env, utilsClass, utils, 1) && registerAll(env, bitmapClass, bitmap, 1) &&
               registerAll(env, rendererClass, renderer, sizeof renderer / sizeof renderer[0]);
    }

    // Null texts cross as null strings.
    static void setPuzzleParams(const char* puzzleId, const char* volumeId, int puzzleIndex, int volumeSize)
    {
        // Made before the strings, which need its env, and destroyed after they are released.
        Call call(activityClass, "nativeSetPuzzleParams", "(Ljava/lang/String;Ljava/lang/String;II)V");
        jstring id = text(call.env, puzzleId);
        jstring volume = text(call.env, volumeId);
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method, id, volume, puzzleIndex, volumeSize);
        // No Java caller's frame is there to free these references on return, so they are deleted
        // by hand. DeleteLocalRef may be called while an exception is pending, so the Call can
        // still check for one afterwards.
        if (id)
            call.env->DeleteLocalRef(id);
        if (volume)
            call.env->DeleteLocalRef(volume);
    }
    // A command of the activity without arguments: "nativeUndo".
    static void command(const char* name)
    {
        Call call(activityClass, name, "()V");
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method);
    }
    // For natives outside the activity pass the class too: flag("isRuntimeArch64", utilsClass). A
    // method that is not found answers false, but the Call has failed the test by then, so an
    // expected false cannot hide a missing method.
    static bool flag(const char* name, const char* type = activityClass)
    {
        Call call(type, name, "()Z");
        return call && call.env->CallStaticBooleanMethod(call.type, call.method) != JNI_FALSE;
    }
    static int number(const char* name)
    {
        Call call(activityClass, name, "()I");
        return call ? call.env->CallStaticIntMethod(call.type, call.method) : 0;
    }
    static long long playTime()
    {
        Call call(activityClass, "nativeGetPlayTime", "()J");
        return call ? call.env->CallStaticLongMethod(call.type, call.method) : 0;
    }
    static void showAssistant(bool show)
    {
        Call call(activityClass, "nativeShowAssistant", "(Z)V");
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method, show ? JNI_TRUE : JNI_FALSE);
    }
    static void setBottomInset(int inset)
    {
        Call call(activityClass, "nativeSetBottomInset", "(I)V");
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method, inset);
    }

    // The engine's host class: the renderer hooks, frames and the life cycle.
    static void init(int width, int height) { sized("nativeInit", width, height); }
    static void surfaceChanged(int width, int height) { sized("nativeOnSurfaceChanged", width, height); }
    // One frame; whether the engine needs another soon.
    static bool render()
    {
        // False also when the method was not found.
        Call call(rendererClass, "nativeRender", "()Z");
        return call && call.env->CallStaticBooleanMethod(call.type, call.method) == JNI_TRUE;
    }
    static void pause() { renderer("nativeOnPause"); }
    static void resume() { renderer("nativeOnResume"); }
    static void surfaceLost() { renderer("nativeSurfaceLost"); }

    // One finger in view pixels (y down).
    static void touchBegin(int id, float x, float y) { finger("nativeTouchesBegin", id, x, y); }
    static void touchEnd(int id, float x, float y) { finger("nativeTouchesEnd", id, x, y); }
    // A single finger goes through the array entry as three arrays of length one.
    static void touchMove(int id, float x, float y) { touchesMove({id}, {x}, {y}); }
    // Every finger that moves, or every finger the host cancels, at once.
    static void touchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys)
    {
        fingers("nativeTouchesMove", ids, xs, ys);
    }
    static void touchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys)
    {
        fingers("nativeTouchesCancel", ids, xs, ys);
    }
    // The host's settings screen writes a preference of the user-defaults store.
    static void setBoolForKey(const char* key, bool value)
    {
        Call call(rendererClass, "nativeSetBoolForKey", "(Ljava/lang/String;Z)V");
        jstring name = text(call.env, key);
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method, name, value ? JNI_TRUE : JNI_FALSE);
        if (name)
            call.env->DeleteLocalRef(name);
    }

private:
    static void finger(const char* name, int id, float x, float y)
    {
        // The variadic call promotes x and y to double, which is how JNI reads float arguments
        // passed this way.
        Call call(rendererClass, name, "(IFF)V");
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method, id, x, y);
    }
    // The arrays run in parallel: finger ids[i] is at xs[i], ys[i]. Each is sized from its own
    // vector and the lengths are not compared here, so the caller must pass three of equal length.
    // Empty vectors still make the call, with empty arrays.
    static void fingers(const char* name, const std::vector<int>& ids, const std::vector<float>& xs,
                        const std::vector<float>& ys)
    {
        Call call(rendererClass, name, "([I[F[F)V");
        // Leaves before any array is made, so there is nothing to release on this path.
        if (!call)
            return;
        jintArray idArray = call.env->NewIntArray(static_cast<jsize>(ids.size()));
        jfloatArray xArray = call.env->NewFloatArray(static_cast<jsize>(xs.size()));
        jfloatArray yArray = call.env->NewFloatArray(static_cast<jsize>(ys.size()));
        call.env->SetIntArrayRegion(idArray, 0, static_cast<jsize>(ids.size()), ids.data());
        call.env->SetFloatArrayRegion(xArray, 0, static_cast<jsize>(xs.size()), xs.data());
        call.env->SetFloatArrayRegion(yArray, 0, static_cast<jsize>(ys.size()), ys.data());
        call.env->CallStaticVoidMethod(call.type, call.method, idArray, xArray, yArray);
        for (jobject array : {static_cast<jobject>(idArray), static_cast<jobject>(xArray), static_cast<jobject>(yArray)})
            call.env->DeleteLocalRef(array);
    }
    // One static method, found when made (by the engine's table of found methods, as the core's
    // host calls are); checks on its way out that the call threw nothing.
    struct Call {
        // A failed lookup is recorded as a test failure and leaves method null. The wrapper then
        // carries on and has to test the Call before using it.
        Call(const char* className, const char* name, const char* signature) : env(engine::JniHelper::getEnv())
        {
            engine::JniHelper::findStaticMethod(env, className, name, signature, &type, &method);
            EXPECT_NE(method, nullptr) << className << "." << name << signature;
        }
        explicit operator bool() const { return method != nullptr; }
        // Runs when the wrapper returns, after the result was read. EXPECT is used since gtest's
        // ASSERT macros return from the function and cannot stand in a constructor or destructor.
        // Clearing the exception lets the next wrapper start without it, as most JNI functions
        // must not be called while one is pending.
        ~Call()
        {
            EXPECT_FALSE(env->ExceptionCheck()) << "a call left a Java exception";
            env->ExceptionClear();
        }
        JNIEnv* env;
        jclass type = nullptr;
        jmethodID method = nullptr;
    };

    // FindClass and RegisterNatives both leave a Java exception when they fail. It is cleared here
    // so that the caller sees only false and can go on using env. Registering a class again
    // replaces its earlier bindings, so several suites in one process may each bind.
    static bool registerAll(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count)
    {
        jclass type = env->FindClass(className);
        bool bound = type && env->RegisterNatives(type, methods, count) == JNI_OK;
        env->ExceptionClear();
        if (type)
            env->DeleteLocalRef(type);
        return bound;
    }
    // Returns a local reference that the caller deletes, or null for a null text.
    static jstring text(JNIEnv* env, const char* value) { return value ? env->NewStringUTF(value) : nullptr; }
    // Passes the sizes on unchanged, so a test can send a surface such as 0 x -5 and see how the
    // core deals with it.
    static void sized(const char* name, int width, int height)
    {
        Call call(rendererClass, name, "(II)V");
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method, width, height);
    }
    static void renderer(const char* name)
    {
        Call call(rendererClass, name, "()V");
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method);
    }
};
