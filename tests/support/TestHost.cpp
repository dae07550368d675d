// The test host: JVM start-up and the switchboard's static methods, called through the engine's
// JNI glue. The jar paths come from the build.
#include "TestHost.h"

#include <jni.h>

#include "engine/platform/JniHelper.h"

namespace {

const char* const switchboardClass = "com/zentoria/testhost/TestHost";

bool started = false;
TestHost::Variant startedVariant = TestHost::Variant::Full;

const char* const twoTextsDescriptor = "(Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

bool TestHost::start(Variant variant)
{
    if (started)
        return startedVariant == variant;
    std::string classPath = std::string("-Djava.class.path=") + (variant == Variant::Full ? TEST_HOST_JAR : TEST_HOST_BARE_JAR);
    // -Xrs leaves the process's own signals (Ctrl-C of a tool) alone. With -Xrs the JVM opens its
    // attach socket at start and, like its perf data, leaves it in /tmp: neither is wanted here.
    const char* options[] = {classPath.c_str(), "-Xcheck:jni", "-Xrs", "-Xmx64m", "-XX:+UseSerialGC",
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
    engine::JniHelper::setJavaVM(vm);
    started = true;
    startedVariant = variant;
    return true;
}

void TestHost::setAnswer(const std::string& key, const std::string& answer)
{
    engine::JniStaticMethod(switchboardClass, "setAnswer", twoTextsDescriptor).callVoid(key, answer);
}

void TestHost::setNullAnswer(const std::string& key)
{
    engine::JniStaticMethod(switchboardClass, "setAnswer", twoTextsDescriptor).callVoid(key, nullptr);
}

void TestHost::setFailure(const std::string& method, const std::string& message)
{
    engine::JniStaticMethod(switchboardClass, "setFailure", twoTextsDescriptor).callVoid(method, message);
}

void TestHost::reset()
{
    engine::JniStaticMethod(switchboardClass, "reset", "()V").callVoid();
}

std::vector<std::string> TestHost::takeCalls()
{
    std::string text;
    engine::JniStaticMethod(switchboardClass, "takeCalls", "()Ljava/lang/String;").callString(&text);
    std::vector<std::string> calls;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        calls.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}
