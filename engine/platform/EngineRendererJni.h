// The native methods of the host class com.zentoria.engine.EngineRenderer that the engine
// implements (the two renderer hooks belong to the system). Declared here so that an embedded
// JVM, which does not look natives up in the executable, can have them registered.
#pragma once

#include <jni.h>

extern "C" {

// Declares C entry points that a JVM calls for static native methods of one Java class: the second
// parameter is a jclass, so there is no instance. Each symbol spells out package, class and
// method, and C linkage keeps it unmangled, so renaming either side breaks the binding. When the
// functions are registered by hand, the parameter types fix the signature strings, and a changed
// type needs the Java declaration and its signature changed with it.
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring writableDir,
                                                                              jstring assetDir);
// Registered as ()Z: the jboolean is one byte that Java sees as a boolean.
JNIEXPORT jboolean JNICALL Java_com_zentoria_engine_EngineRenderer_nativeRender(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesBegin(JNIEnv* env, jclass, jint id, jfloat x,
                                                                                  jfloat y);
// Arrays, unlike the single values of the begin call, so one call can carry several touches; the
// signature is ([I[F[F)V against (IFF)V there.
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesEnd(JNIEnv* env, jclass, jint id, jfloat x,
                                                                                jfloat y);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                   jfloatArray xs, jfloatArray ys);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeOnPause(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeOnResume(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSurfaceLost(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSetClock(JNIEnv* env, jclass, jdouble seconds);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSetBoolForKey(JNIEnv* env, jclass, jstring key,
                                                                                   jboolean value);
// Registered as (Ljava/lang/String;Z)Z; the default comes from the caller with the key.
JNIEXPORT jboolean JNICALL Java_com_zentoria_engine_EngineRenderer_nativeGetBoolForKey(JNIEnv* env, jclass, jstring key,
                                                                                       jboolean defaultValue);
JNIEXPORT jint JNICALL Java_com_zentoria_engine_EngineRenderer_nativeReadPixels(JNIEnv* env, jclass, jintArray argb);
JNIEXPORT jint JNICALL Java_com_zentoria_engine_EngineRenderer_nativeReadChangedPixels(JNIEnv* env, jclass,
                                                                                       jintArray argb, jintArray rect);
JNIEXPORT jboolean JNICALL Java_com_zentoria_engine_EngineRenderer_nativeSaveFrame(JNIEnv* env, jclass,
                                                                                   jstring pngPath);

}  // extern "C"
