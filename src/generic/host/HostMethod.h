// HostMethod: one call of a static method of the host application, through the engine's JNI
// glue. A method the host lacks or that throws is logged at error priority and the caller's
// fallback is answered instead; a null answer counts as no answer.
#pragma once

#include <string>

#include "engine/platform/JniHelper.h"

class HostMethod {
public:
    // Gives the tag of the lines this call logs.
    using LogTag = const char* (*)();

    // Looks the method up and logs "<class path>/<name>() not found" when that fails. The default
    // tag is the product's (the family name), which itself may need a host call.
    HostMethod(const char* classPath, const char* name, const char* descriptor, LogTag logTag = defaultLogTag);

    template <class... Args>
    void callVoid(const Args&... args)
    {
        report(method_.callVoid(args...));
    }
    template <class... Args>
    bool callBool(bool fallback, const Args&... args)
    {
        jboolean answer = JNI_FALSE;
        return report(method_.call(&answer, args...)) ? answer != JNI_FALSE : fallback;
    }
    template <class... Args>
    int callInt(int fallback, const Args&... args)
    {
        jint answer = 0;
        return report(method_.call(&answer, args...)) ? answer : fallback;
    }
    template <class... Args>
    float callFloat(float fallback, const Args&... args)
    {
        jfloat answer = 0;
        return report(method_.call(&answer, args...)) ? answer : fallback;
    }
    // False when there is no text to give: the method is missing, threw or answered null.
    template <class... Args>
    bool callString(std::string* text, const Args&... args)
    {
        return report(method_.callString(text, args...));
    }
    // The object answered (owned by this call); none when missing, thrown or null.
    template <class... Args>
    jobject callObject(const Args&... args)
    {
        jobject answer = nullptr;
        return report(method_.call(&answer, args...)) ? answer : nullptr;
    }
    // An int field of the object answered; false when it has none (logged).
    bool getIntField(jobject object, const char* name, int* value) { return report(method_.getIntField(object, name, value)); }

private:
    static const char* defaultLogTag();
    // Logs the exception behind a failed step, if any; answers whether the step succeeded.
    bool report(bool succeeded);

    engine::JniStaticMethod method_;
    const char* classPath_;
    const char* name_;
    LogTag logTag_;
};
