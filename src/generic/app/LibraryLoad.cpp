// The library-load hook: the host's VM goes to the engine's JNI glue for every later host call.
#include <jni.h>

#include "engine/platform/JniHelper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
