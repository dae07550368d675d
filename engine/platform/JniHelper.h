// The JNI glue: keeps the Java VM the host hands over when it loads the library, gives the calling
// thread's environment, converts text both ways and calls static Java methods. Depends on jni.h.
#pragma once

#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; none when there is no VM or attaching failed. A thread
    // attached here is detached again when it ends.
    static JNIEnv* getEnv();

    // A new local reference to the Java string of UTF-8 text; each byte that does not start a
    // valid sequence becomes U+FFFD. None (with an exception pending) when Java is out of memory.
    static jstring newString(JNIEnv* env, const std::string& text);
    // The UTF-8 text of a Java string; an unpaired surrogate becomes U+FFFD. False for null.
    static bool getString(JNIEnv* env, jstring string, std::string* text);
    // When an exception is pending: clears it, describes it (its toString) and answers true.
    static bool takeException(JNIEnv* env, std::string* description);
    // The class (a global reference, held for the process) and its static method, looked up in
    // the VM the first time and then taken from a table; false, with nothing pending, when
    // either does not exist (looked up again the next time).
    static bool findStaticMethod(JNIEnv* env, const char* classPath, const char* name, const char* descriptor,
                                 jclass* type, jmethodID* method);
};

// One call of a static Java method, found by class path, name and descriptor when made.
// Every local reference made through it (argument strings, results) is deleted with it, so keep
// it no longer than the call.
class JniStaticMethod {
public:
    JniStaticMethod(const char* classPath, const char* name, const char* descriptor);
    ~JniStaticMethod();
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    // False when there is no VM, or the class or the method does not exist.
    bool found() const { return method_ != nullptr; }

    // The calls answer false when the method was not found, an argument could not be made, or
    // the method threw (cleared, then described by exception()). Arguments are int, bool, float,
    // text (UTF-8, as std::string or C string) or nullptr (a null object). An object result is
    // owned by this call.
    template <class... Args>
    bool callVoid(const Args&... args)
    {
        jvalue values[] = {value(args)..., jvalue()};
        return ready() && invoke(values);
    }
    template <class Result, class... Args>
    bool call(Result* result, const Args&... args)
    {
        jvalue values[] = {value(args)..., jvalue()};
        return ready() && invoke(values, result);
    }
    // A string result as UTF-8 text; false as well when the method answered null.
    template <class... Args>
    bool callString(std::string* text, const Args&... args)
    {
        jobject answer = nullptr;
        return call(&answer, args...) && JniHelper::getString(env_, static_cast<jstring>(answer), text);
    }
    // An int field of an object this call answered; false (the error described) when it has none.
    bool getIntField(jobject object, const char* name, int* value);

    // The description of the exception that made the last step fail; empty when none did.
    const std::string& exception() const { return exception_; }

private:
    bool ready() const { return found() && argumentsMade_; }
    jvalue value(int argument);
    jvalue value(bool argument);
    jvalue value(float argument);
    jvalue value(const std::string& argument);
    jvalue value(const char* argument);
    jvalue value(std::nullptr_t);
    bool invoke(const jvalue* arguments);
    bool invoke(const jvalue* arguments, jint* result);
    bool invoke(const jvalue* arguments, jboolean* result);
    bool invoke(const jvalue* arguments, jfloat* result);
    bool invoke(const jvalue* arguments, jobject* result);
    template <class Result>
    bool invokeWith(Result (JNIEnv::*function)(jclass, jmethodID, const jvalue*), const jvalue* arguments,
                    Result* result);
    // False (the exception kept) when the last JNI call threw.
    bool succeeded();
    jobject keep(jobject reference);

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    bool argumentsMade_ = true;
    std::string exception_;
    std::vector<jobject> references_;
};

}  // namespace engine
