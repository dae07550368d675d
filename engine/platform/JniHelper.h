// The JNI glue: keeps the Java VM the host hands over when it loads the library, and gives the
// calling thread's environment, attaching the thread when needed.
#pragma once

#include <jni.h>

namespace engine {

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; none when there is no VM or attaching failed.
    static JNIEnv* getEnv();
};

}  // namespace engine
