// The test host: JVM start-up and the switchboard's static methods, called through the engine's
// JNI glue. The jar paths come from the build.
#include "TestHost.h"

#include "engine/jvm/JavaVm.h"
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
    if (!engine::startJavaVm(variant == Variant::Full ? TEST_HOST_JAR : TEST_HOST_BARE_JAR))
        return false;
    started = true;
    startedVariant = variant;
    // The contract classes reach the test host as the current host from now on.
    return engine::JniStaticMethod(switchboardClass, "install", "()V").callVoid();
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
