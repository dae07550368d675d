// The library as a host loads it: libkelvo.so loaded into a JVM that binds the natives of the
// host classes by their names, with no registration. Every native the host classes declare is
// called once, so one missing from the library, or exported under another signature, fails here;
// the library's own host calls show that its load hook took the VM.
#include <jni.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/TempDirectory.h"

namespace {

// Starts a JVM inside the test process, has a host class load the library, then calls natives from
// a table through JNI and checks their answers with no puzzle open. The order matters: install,
// load, set the paths, then the table from top to bottom, with a check for a pending exception
// between the steps. Reflection then compares the table with what the host classes declare, so
// that neither can grow alone. The VM is made once and kept for the whole process; its JNIEnv is
// valid only on the thread that made it, so the tests must run there.
JNIEnv* startJvm()
{
    // A function-local static, because a process cannot create a second VM. A failed start is
    // remembered as null as well and is not tried again.
    static JNIEnv* env = [] {
        JavaVMOption options[] = {
            {const_cast<char*>("-Djava.class.path=" TEST_HOST_JAR ":" KELVO_HOST_JAR), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-XX:+DisableAttachMechanism"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        };
        // JNI_FALSE makes an option the VM does not know an error, so creation fails instead of
        // going on without it.
        JavaVMInitArgs arguments{JNI_VERSION_1_8, sizeof options / sizeof options[0], options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* made = nullptr;
        return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &arguments) == JNI_OK ? made : nullptr;
    }();
    return env;
}

// A native's call: class, name, signature and the arguments that make sense for it.
struct Native {
    // Filled from the constants below and later compared with them by address, not by text. A row
    // that spelled out the class name itself might not be counted for its class.
    const char* type;
    const char* name;
    const char* signature;
};

const char* const activity = "com/zentoria/generic/GenPuzzleActivity";
const char* const utils = "com/zentoria/generic/GenAppUtils";
const char* const product = "com/zentoria/kelvo/KelPuzzleActivity";
const char* const renderer = "com/zentoria/engine/EngineRenderer";

class ExportsTest : public ::testing::Test {
protected:
    // Stops a test before its body when there is no VM, since every helper below goes through env.
    void SetUp() override
    {
        env = startJvm();
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override { env->ExceptionClear(); }

    // Describes and clears a pending exception; empty when there was none.
    std::string exception()
    {
        jthrowable thrown = env->ExceptionOccurred();
        if (!thrown)
            return std::string();
        // Cleared before anything else, because most JNI functions, FindClass among them, must not
        // be called while an exception is pending.
        env->ExceptionClear();
        jclass type = env->FindClass("java/lang/Object");
        jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        // The call is virtual, so the method id taken from Object still runs the thrown class's
        // own toString, with its name and message.
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString may itself throw or return null, and that second exception must not stay
        // pending either.
        if (env->ExceptionCheck() || !text) {
            env->ExceptionClear();
            return "an exception that cannot describe itself";
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string description = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(type);
        env->DeleteLocalRef(thrown);
        return description;
    }
    // A missing class is reported but does not end the test here, so the caller may get null. The
    // message is built only on failure, and building it clears the pending exception.
    jclass find(const char* name)
    {
        jclass type = env->FindClass(name);
        EXPECT_NE(type, nullptr) << name << ": " << exception();
        return type;
    }
    // A returned host string as text; "null" for none, the exception's description after one.
    std::string stringResult(jobject result)
    {
        // The exception is looked at first, because the returned value means nothing after a
        // throw.
        const std::string thrown = exception();
        if (!thrown.empty())
            return thrown;
        if (!result)
            return "null";
        const char* chars = env->GetStringUTFChars(static_cast<jstring>(result), nullptr);
        std::string text = chars;
        env->ReleaseStringUTFChars(static_cast<jstring>(result), chars);
        // The local reference is used up here; the caller must not touch the result again.
        env->DeleteLocalRef(result);
        return text;
    }
    // The natives a host class declares, by reflection; -1 when reflection fails.
    int nativesDeclaredBy(const char* name)
    {
        // getDeclaredMethods gives the class's own methods, private ones included and inherited
        // ones left out, so each native counts only for the class that declares it.
        jclass type = find(name);
        jclass classType = env->FindClass("java/lang/Class");
        jclass methodType = env->FindClass("java/lang/reflect/Method");
        auto methods = static_cast<jobjectArray>(env->CallObjectMethod(
            type, env->GetMethodID(classType, "getDeclaredMethods", "()[Ljava/lang/reflect/Method;")));
        // -1 marks a failure and also ends the loop below through its condition. It can never
        // equal a real count, so a reflection failure cannot pass as a match.
        int count = env->ExceptionCheck() || !methods ? -1 : 0;
        jmethodID modifiers = env->GetMethodID(methodType, "getModifiers", "()I");
        for (jsize i = 0; count >= 0 && i < env->GetArrayLength(methods); ++i) {
            jobject method = env->GetObjectArrayElement(methods, i);
            const jint flags = env->CallIntMethod(method, modifiers);
            count = env->ExceptionCheck() ? -1 : count + ((flags & 0x100) ? 1 : 0);  // Modifier.NATIVE
            // Released in each pass, so that the references do not pile up with the number of
            // methods.
            env->DeleteLocalRef(method);
        }
        env->ExceptionClear();
        for (jobject reference : {static_cast<jobject>(methods), static_cast<jobject>(methodType),
                                  static_cast<jobject>(classType), static_cast<jobject>(type)})
            env->DeleteLocalRef(reference);
        return count;
    }
    jstring text(const char* value) { return env->NewStringUTF(value); }

    JNIEnv* env = nullptr;
    // A fresh directory for each test, given to the library as the first of its two paths.
    TempDirectory directory;
};

TEST_F(ExportsTest, EveryNativeOfTheHostClassesIsInTheLibrary)
{
    jclass host = find("com/zentoria/testhost/TestHost");
    env->CallStaticVoidMethod(host, env->GetStaticMethodID(host, "install", "()V"));
    // A failure in install ends the test, since the steps after it build on it.
    ASSERT_EQ(exception(), "");
    env->CallStaticVoidMethod(host, env->GetStaticMethodID(host, "loadLibrary", "(Ljava/lang/String;)V"),
                              text(KELVO_LIBRARY));
    // A library that cannot be loaded shows up here as a Java exception; without it no native
    // below could be bound.
    ASSERT_EQ(exception(), "");

    jclass engine = find(renderer);
    // The paths come before the table, so they are already set when nativeInit runs.
    env->CallStaticVoidMethod(engine, env->GetStaticMethodID(engine, "nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V"),
                              text(directory.path().c_str()), text(KELVO_ASSET_DIR));
    ASSERT_EQ(exception(), "");

    // In the order a host calls them: the puzzle (not installed, so none opens), the surface, the rest.
    const Native natives[] = {
        {activity, "nativeSetPuzzleParams", "(Ljava/lang/String;Ljava/lang/String;II)V"},
        {renderer, "nativeInit", "(II)V"},
        {renderer, "nativeOnSurfaceChanged", "(II)V"},
        {activity, "nativeUndo", "()V"},
        {activity, "nativeRedo", "()V"},
        {activity, "nativeHasUndo", "()Z"},
        {activity, "nativeHasRedo", "()Z"},
        {activity, "nativeIsSolved", "()Z"},
        {activity, "nativeIsCleared", "()Z"},
        {activity, "nativeSolve", "()V"},
        {activity, "nativeRestart", "()V"},
        {activity, "nativeGetErrorsCount", "()I"},
        {activity, "nativeShowErrors", "()V"},
        {activity, "nativeGetNextMoveHintCategory", "()I"},
        {activity, "nativeFixErrors", "()V"},
        {activity, "nativeShowAssistant", "(Z)V"},
        {activity, "nativeActionsShowed", "()V"},
        {activity, "nativeSettingsChanged", "()V"},
        {activity, "nativeGetPlayTime", "()J"},
        {activity, "nativeSetBottomInset", "(I)V"},
        {activity, "nativeGetBottomInset", "()I"},
        {activity, "nativeGetIsAutoFillOn", "()Z"},
        {activity, "nativeGetIsAssistantHintDisplayed", "()Z"},
        {utils, "isRuntimeArch64", "()Z"},
        {product, "nativeHint", "()Ljava/lang/String;"},
        {product, "nativeHintClear", "()V"},
        {product, "nativeHintsUsed", "()I"},
    };
    // Counted from the table as it is walked: 21 for the activity, 1 for the utils and 3 for the
    // product class.
    int activityNatives = 0;
    int utilsNatives = 0;
    int productNatives = 0;
    for (const Native& native : natives) {
        jclass type = find(native.type);
        // This finds only the Java declaration, with the name and signature of the row; a null
        // here means the host class and the table differ. Whether the library exports the function
        // shows only at the call, when the VM tries to bind it.
        jmethodID method = env->GetStaticMethodID(type, native.name, native.signature);
        ASSERT_NE(method, nullptr) << native.name << native.signature << " is not declared: " << exception();
        const std::string signature = native.signature;
        // The last character tells the return type: "()Z" gives Z, and a string's signature ends
        // in a semicolon. The rows with arguments are picked out before the plain V branch,
        // because "(II)V" ends in V too and would otherwise be called without its arguments. What
        // remains for the last branch is J, a long.
        const char result = signature.back();
        // Neutral answers: no puzzle is open.
        if (native.name == std::string("nativeSetPuzzleParams"))
            env->CallStaticVoidMethod(type, method, text("KelvoB0701"), text("volume"), 0, 1);
        else if (signature == "(II)V")
            env->CallStaticVoidMethod(type, method, 64, 64);
        else if (signature == "(Z)V")
            env->CallStaticVoidMethod(type, method, JNI_TRUE);
        else if (signature == "(I)V")
            env->CallStaticVoidMethod(type, method, 12);
        else if (result == ';')
            EXPECT_EQ(stringResult(env->CallStaticObjectMethod(type, method)), "") << native.name;
        else if (result == 'V')
            env->CallStaticVoidMethod(type, method);
        else if (result == 'Z')
            EXPECT_EQ(env->CallStaticBooleanMethod(type, method), native.type == utils ? JNI_TRUE : JNI_FALSE)
                << native.name;
        else if (result == 'I')
            EXPECT_EQ(env->CallStaticIntMethod(type, method), native.name == std::string("nativeGetBottomInset") ? 0 : -1)
                << native.name;
        else
            EXPECT_EQ(env->CallStaticLongMethod(type, method), 0) << native.name;
        // A native missing from the library throws UnsatisfiedLinkError when called, and it is
        // caught here. EXPECT lets the loop go on, so one run names every missing native, and the
        // exception is cleared before the next call.
        EXPECT_EQ(exception(), "") << native.name;
        activityNatives += native.type == activity ? 1 : 0;
        utilsNatives += native.type == utils ? 1 : 0;
        productNatives += native.type == product ? 1 : 0;
        // JNI promises room for only 16 local references by default, and the table has 27 rows.
        env->DeleteLocalRef(type);
    }
    // A native added to one of these three classes but not to the table raises its declared count
    // and fails here, as a reminder to call it above.
    EXPECT_EQ(nativesDeclaredBy(activity), activityNatives);
    EXPECT_EQ(nativesDeclaredBy(utils), utilsNatives);
    EXPECT_EQ(nativesDeclaredBy(product), productNatives);

    // The library's load hook handed it the VM: its own calls reached the host.
    auto calls = static_cast<jstring>(
        env->CallStaticObjectMethod(host, env->GetStaticMethodID(host, "takeCalls", "()Ljava/lang/String;")));
    ASSERT_EQ(exception(), "");
    const char* chars = env->GetStringUTFChars(calls, nullptr);
    // The library can call into the host only with the VM it was given, so one recorded call is
    // enough proof. On failure the whole list of calls is printed.
    EXPECT_NE(std::string(chars).find("GenAppUtils.getFamilyName()"), std::string::npos) << chars;
    env->ReleaseStringUTFChars(calls, chars);
}

}  // namespace
