// HostMethod: one call of a static method of the host application, through the engine's JNI
// glue, or through the host double when one is installed and takes the method. A method the
// host lacks or that throws is logged at error priority and the caller's fallback is answered
// instead; a null answer counts as no answer.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JniHelper.h"
#include "generic/host/HostDouble.h"

class HostMethod {
public:
    // Gives the tag of the lines this call logs.
    using LogTag = const char* (*)();

    // Looks the method up and logs "<class path>/<name>() not found" when that fails. The default
    // tag is the product's (the family name), which itself may need a host call.
    HostMethod(const char* classPath, const char* name, const char* descriptor, LogTag logTag = defaultLogTag);

    // The double every later call asks first; none sends them all to the VM again.
    static void setDouble(HostDouble* host);

    template <class... Args>
    void callVoid(const Args&... args)
    {
        if (double_)
            static_cast<void>(askDouble(args...));
        else
            report(method_->callVoid(args...));
    }
    template <class... Args>
    bool callBool(bool fallback, const Args&... args)
    {
        if (double_) {
            const std::optional<std::string> answer = askDouble(args...);
            return answer ? *answer == "true" : fallback;
        }
        jboolean answer = JNI_FALSE;
        return report(method_->call(&answer, args...)) ? answer != JNI_FALSE : fallback;
    }
    template <class... Args>
    int callInt(int fallback, const Args&... args)
    {
        if (double_) {
            const std::optional<std::string> answer = askDouble(args...);
            return answer ? static_cast<int>(std::strtol(answer->c_str(), nullptr, 10)) : fallback;
        }
        jint answer = 0;
        return report(method_->call(&answer, args...)) ? answer : fallback;
    }
    template <class... Args>
    float callFloat(float fallback, const Args&... args)
    {
        if (double_) {
            const std::optional<std::string> answer = askDouble(args...);
            return answer ? std::strtof(answer->c_str(), nullptr) : fallback;
        }
        jfloat answer = 0;
        return report(method_->call(&answer, args...)) ? answer : fallback;
    }
    // False when there is no text to give: the method is missing, threw or answered null.
    template <class... Args>
    bool callString(std::string* text, const Args&... args)
    {
        if (double_) {
            const std::optional<std::string> answer = askDouble(args...);
            if (answer)
                *text = *answer;
            return answer.has_value();
        }
        return report(method_->callString(text, args...));
    }
    // The object answered (owned by this call); none when missing, thrown or null. A double
    // makes no objects: it answers none.
    template <class... Args>
    jobject callObject(const Args&... args)
    {
        jobject answer = nullptr;
        return !double_ && report(method_->call(&answer, args...)) ? answer : nullptr;
    }
    // An int field of the object answered; false when it has none (logged).
    bool getIntField(jobject object, const char* name, int* value)
    {
        return !double_ && report(method_->getIntField(object, name, value));
    }

private:
    static const char* defaultLogTag();
    // Logs the exception behind a failed step, if any; answers whether the step succeeded.
    bool report(bool succeeded);
    static std::string text(int argument) { return std::to_string(argument); }
    static std::string text(const std::string& argument) { return argument; }
    static std::string text(const char* argument) { return argument ? argument : std::string(); }
    template <class... Args>
    std::optional<std::string> askDouble(const Args&... args)
    {
        return double_->answer(classPath_, name_, std::vector<std::string>{text(args)...});
    }

    // The double when it takes this method; the VM's method otherwise.
    HostDouble* double_ = nullptr;
    std::optional<engine::JniStaticMethod> method_;
    const char* classPath_;
    const char* name_;
    LogTag logTag_;
};
