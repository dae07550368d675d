// The embedded VM's start-up: its options and the hand-over to the JNI glue.
#include "JavaVm.h"

#include <jni.h>

#include "engine/platform/JniHelper.h"

namespace engine {

bool startJavaVm(const std::string& classPath)
{
    std::string classPathOption = "-Djava.class.path=" + classPath;
    // -Xrs leaves the process's own signals (Ctrl-C of a tool) alone. With -Xrs the JVM opens its
    // attach socket at start and, like its perf data, leaves it in /tmp: neither is wanted here.
    const char* options[] = {classPathOption.c_str(), "-Xcheck:jni", "-Xrs", "-Xmx64m", "-XX:+UseSerialGC",
                             "-XX:+DisableAttachMechanism", "-XX:-UsePerfData"};
    JavaVMOption vmOptions[sizeof options / sizeof options[0]];
    for (size_t i = 0; i < sizeof options / sizeof options[0]; ++i) {
        vmOptions[i].optionString = const_cast<char*>(options[i]);
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs arguments;
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = sizeof options / sizeof options[0];
    arguments.options = vmOptions;
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        return false;
    JniHelper::setJavaVM(vm);
    return true;
}

}  // namespace engine
