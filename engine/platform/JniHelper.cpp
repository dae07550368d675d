// The JNI glue.
#include "engine/platform/JniHelper.h"

namespace engine {
namespace {
JavaVM* javaVM = nullptr;
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM()
{
    return javaVM;
}

JNIEnv* JniHelper::getEnv()
{
    if (!javaVM)
        return nullptr;
    JNIEnv* env = nullptr;
    jint state = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK)
        return env;
    if (state == JNI_EDETACHED && javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
        return env;
    return nullptr;
}

}  // namespace engine
