// The host-rendered bitmaps' way back into a process that carries the core itself rather than
// libkelvo.so: binds the host class's native declaration to the core's callback.
#pragma once

#include <jni.h>

#include "engine/platform/JniHelper.h"

extern "C" JNIEXPORT void JNICALL Java_com_zentoria_generic_GenNativeBitmap_nativeInitBitmapDC(JNIEnv*, jclass, jint,
                                                                                              jint, jbyteArray);

// As the JVM does when the host loads the library; false without a JVM or the host class.
inline bool bindBitmapCallback()
{
    JNIEnv* env = engine::JniHelper::getEnv();
    jclass hostClass = env ? env->FindClass("com/zentoria/generic/GenNativeBitmap") : nullptr;
    if (!hostClass)
        return false;
    JNINativeMethod callback{const_cast<char*>("nativeInitBitmapDC"), const_cast<char*>("(II[B)V"),
                             reinterpret_cast<void*>(&Java_com_zentoria_generic_GenNativeBitmap_nativeInitBitmapDC)};
    bool bound = env->RegisterNatives(hostClass, &callback, 1) == JNI_OK;
    env->DeleteLocalRef(hostClass);
    return bound;
}
