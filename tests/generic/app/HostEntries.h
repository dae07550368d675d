// The host's side of the core's entries in tests: registers the natives the core exports for the
// host classes (and the engine's natives a host drives it with) with the embedded JVM, then calls
// them through the JVM exactly as a host would. A Java exception left by a call fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/EngineRendererJni.h"
#include "engine/platform/JniHelper.h"
#include "generic/app/NativeEntries.h"

class HostEntries {
public:
    static constexpr const char* activityClass = "com/zentoria/generic/GenPuzzleActivity";
    static constexpr const char* utilsClass = "com/zentoria/generic/GenAppUtils";
    static constexpr const char* rendererClass = "com/zentoria/engine/EngineRenderer";

    // Registering fails when a name or signature differs from the Java declaration.
    static bool bind()
    {
        JNIEnv* env = engine::JniHelper::getEnv();
        if (!env)
            return false;
#define ACTIVITY(name, signature) \
    JNINativeMethod{const_cast<char*>(#name), const_cast<char*>(signature), \
                    reinterpret_cast<void*>(&Java_com_zentoria_generic_GenPuzzleActivity_##name)}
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
#undef ACTIVITY
        const JNINativeMethod utils[] = {{const_cast<char*>("isRuntimeArch64"), const_cast<char*>("()Z"),
                                          reinterpret_cast<void*>(&Java_com_zentoria_generic_GenAppUtils_isRuntimeArch64)}};
#define RENDERER(name, signature) \
    JNINativeMethod{const_cast<char*>(#name), const_cast<char*>(signature), \
                    reinterpret_cast<void*>(&Java_com_zentoria_engine_EngineRenderer_##name)}
        const JNINativeMethod renderer[] = {
            RENDERER(nativeInit, "(II)V"),        RENDERER(nativeOnSurfaceChanged, "(II)V"),
            RENDERER(nativeRender, "()V"),        RENDERER(nativeOnPause, "()V"),
            RENDERER(nativeOnResume, "()V"),      RENDERER(nativeSurfaceLost, "()V"),
        };
#undef RENDERER
        return registerAll(env, activityClass, activity, sizeof activity / sizeof activity[0]) &&
               registerAll(env, utilsClass, utils, 1) &&
               registerAll(env, rendererClass, renderer, sizeof renderer / sizeof renderer[0]);
    }

    // Null texts cross as null strings.
    static void setPuzzleParams(const char* puzzleId, const char* volumeId, int puzzleIndex, int volumeSize)
    {
        Call call(activityClass, "nativeSetPuzzleParams", "(Ljava/lang/String;Ljava/lang/String;II)V");
        jstring id = text(call.env, puzzleId);
        jstring volume = text(call.env, volumeId);
        if (call)
            call.env->CallStaticVoidMethod(call.type, call.method, id, volume, puzzleIndex, volumeSize);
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
    static void render() { renderer("nativeRender"); }
    static void pause() { renderer("nativeOnPause"); }
    static void resume() { renderer("nativeOnResume"); }
    static void surfaceLost() { renderer("nativeSurfaceLost"); }

private:
    // One static method, looked up when made; checks on its way out that the call threw nothing.
    struct Call {
        Call(const char* className, const char* name, const char* signature)
            : env(engine::JniHelper::getEnv()), type(env->FindClass(className)),
              method(type ? env->GetStaticMethodID(type, name, signature) : nullptr)
        {
            EXPECT_NE(method, nullptr) << className << "." << name << signature;
        }
        explicit operator bool() const { return method != nullptr; }
        ~Call()
        {
            EXPECT_FALSE(env->ExceptionCheck()) << "a call left a Java exception";
            env->ExceptionClear();
            if (type)
                env->DeleteLocalRef(type);
        }
        JNIEnv* env;
        jclass type;
        jmethodID method;
    };

    static bool registerAll(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count)
    {
        jclass type = env->FindClass(className);
        bool bound = type && env->RegisterNatives(type, methods, count) == JNI_OK;
        env->ExceptionClear();
        if (type)
            env->DeleteLocalRef(type);
        return bound;
    }
    static jstring text(JNIEnv* env, const char* value) { return value ? env->NewStringUTF(value) : nullptr; }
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
