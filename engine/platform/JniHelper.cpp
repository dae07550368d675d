// The JNI glue. Text crosses as UTF-16 (NewString, GetStringRegion) rather than as modified
// UTF-8, so no byte sequence from either side can reach the VM's own UTF-8 decoder.
#include "engine/platform/JniHelper.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

JavaVM* javaVM = nullptr;

// The static methods found so far, by class path, name and descriptor. Finding a class again
// costs the VM a search of its class loaders on every host call; a global reference to it keeps
// its method ids valid for later calls, from any thread (hence the lock).
struct FoundMethods {
    std::mutex mutex;
    std::unordered_map<std::string, std::pair<jclass, jmethodID>> table;
};

FoundMethods& foundMethods()
{
    // Never destroyed: host calls may come while the process ends.
    static FoundMethods* found = new FoundMethods();
    return *found;
}

const char32_t replacementCharacter = 0xFFFD;

// Detaches, when the thread ends, a thread that getEnv attached.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher threadDetacher;

// Decodes one code point at text[*position] and moves past it; a byte that does not start a
// valid sequence (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// decodes as U+FFFD and is skipped alone.
char32_t decodeUtf8(const std::string& text, size_t* position)
{
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(*position);
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++*position;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    }
    bool valid = length > 0 && *position + length <= text.size();
    for (size_t i = 1; valid && i < length; ++i) {
        valid = (byte(*position + i) & 0xC0) == 0x80;
        codePoint = (codePoint << 6) | (byte(*position + i) & 0x3F);
    }
    valid = valid && codePoint >= smallest && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    *position += valid ? length : 1;
    return valid ? codePoint : replacementCharacter;
}

void appendUtf8(char32_t codePoint, std::string* text)
{
    if (codePoint < 0x80) {
        text->push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text->push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text->push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text->push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text->push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isHighSurrogate(jchar unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(jchar unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    FoundMethods& found = foundMethods();
    std::lock_guard<std::mutex> lock(found.mutex);
    // The references and ids of another VM mean nothing in this one.
    if (vm != javaVM)
        found.table.clear();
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
    if (state == JNI_EDETACHED && javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        threadDetacher.vm = javaVM;
        return env;
    }
    return nullptr;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text)
{
    std::vector<jchar> units;
    units.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        char32_t codePoint = decodeUtf8(text, &position);
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (codePoint >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(codePoint));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

bool JniHelper::getString(JNIEnv* env, jstring string, std::string* text)
{
    if (!string)
        return false;
    std::vector<jchar> units(static_cast<size_t>(env->GetStringLength(string)));
    env->GetStringRegion(string, 0, static_cast<jsize>(units.size()), units.data());
    std::string decoded;
    decoded.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(units[i]) || isLowSurrogate(units[i])) {
            codePoint = replacementCharacter;
        }
        appendUtf8(codePoint, &decoded);
    }
    *text = std::move(decoded);
    return true;
}

bool JniHelper::takeException(JNIEnv* env, std::string* description)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown)
        return false;
    env->ExceptionClear();
    description->clear();
    jclass thrownClass = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(thrownClass, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(toString ? env->CallObjectMethod(thrown, toString) : nullptr);
    if (env->ExceptionCheck() || !getString(env, text, description))
        *description = "an exception that cannot describe itself";
    env->ExceptionClear();
    if (text)
        env->DeleteLocalRef(text);
    env->DeleteLocalRef(thrownClass);
    env->DeleteLocalRef(thrown);
    return true;
}

bool JniHelper::findStaticMethod(JNIEnv* env, const char* classPath, const char* name, const char* descriptor,
                                 jclass* type, jmethodID* method)
{
    if (!env || !classPath || !name || !descriptor)
        return false;
    // Built in a buffer of the thread's own: a host call then allocates nothing to find its method.
    thread_local std::string key;
    key.assign(classPath).append(1, '\n').append(name).append(1, '\n').append(descriptor);
    FoundMethods& found = foundMethods();
    {
        std::lock_guard<std::mutex> lock(found.mutex);
        auto entry = found.table.find(key);
        if (entry != found.table.end()) {
            *type = entry->second.first;
            *method = entry->second.second;
            return true;
        }
    }
    // The class's initialiser may make host calls of its own, which reuse the buffer.
    std::string missed = key;
    // A missing class or method leaves NoClassDefFoundError or NoSuchMethodError pending: that
    // is the "not found" answer, not a failure of the host.
    jclass local = env->FindClass(classPath);
    jmethodID id = local ? env->GetStaticMethodID(local, name, descriptor) : nullptr;
    env->ExceptionClear();
    auto global = static_cast<jclass>(id ? env->NewGlobalRef(local) : nullptr);
    if (local)
        env->DeleteLocalRef(local);
    if (!global)
        return false;
    std::lock_guard<std::mutex> lock(found.mutex);
    auto [entry, added] = found.table.emplace(std::move(missed), std::make_pair(global, id));
    // Another thread found it meanwhile: its reference stays, this one goes.
    if (!added)
        env->DeleteGlobalRef(global);
    *type = entry->second.first;
    *method = entry->second.second;
    return true;
}

JniStaticMethod::JniStaticMethod(const char* classPath, const char* name, const char* descriptor)
    : env_(JniHelper::getEnv())
{
    JniHelper::findStaticMethod(env_, classPath, name, descriptor, &class_, &method_);
}

JniStaticMethod::~JniStaticMethod()
{
    for (jobject reference : references_)
        env_->DeleteLocalRef(reference);
}

jobject JniStaticMethod::keep(jobject reference)
{
    if (reference)
        references_.push_back(reference);
    return reference;
}

bool JniStaticMethod::succeeded()
{
    return !JniHelper::takeException(env_, &exception_);
}

jvalue JniStaticMethod::value(int argument)
{
    jvalue value;
    value.i = argument;
    return value;
}

jvalue JniStaticMethod::value(bool argument)
{
    jvalue value;
    value.z = argument ? JNI_TRUE : JNI_FALSE;
    return value;
}

jvalue JniStaticMethod::value(float argument)
{
    jvalue value;
    value.f = argument;
    return value;
}

jvalue JniStaticMethod::value(const std::string& argument)
{
    jvalue value;
    value.l = nullptr;
    if (found() && argumentsMade_) {
        value.l = keep(JniHelper::newString(env_, argument));
        argumentsMade_ = succeeded() && value.l;
    }
    return value;
}

jvalue JniStaticMethod::value(const char* argument)
{
    return value(std::string(argument ? argument : ""));
}

jvalue JniStaticMethod::value(std::nullptr_t)
{
    jvalue value;
    value.l = nullptr;
    return value;
}

bool JniStaticMethod::invoke(const jvalue* arguments)
{
    env_->CallStaticVoidMethodA(class_, method_, arguments);
    return succeeded();
}

template <class Result>
bool JniStaticMethod::invokeWith(Result (JNIEnv::*function)(jclass, jmethodID, const jvalue*), const jvalue* arguments,
                                 Result* result)
{
    Result answer = (env_->*function)(class_, method_, arguments);
    if (!succeeded())
        return false;
    *result = answer;
    return true;
}

bool JniStaticMethod::invoke(const jvalue* arguments, jint* result)
{
    return invokeWith(&JNIEnv::CallStaticIntMethodA, arguments, result);
}

bool JniStaticMethod::invoke(const jvalue* arguments, jboolean* result)
{
    return invokeWith(&JNIEnv::CallStaticBooleanMethodA, arguments, result);
}

bool JniStaticMethod::invoke(const jvalue* arguments, jfloat* result)
{
    return invokeWith(&JNIEnv::CallStaticFloatMethodA, arguments, result);
}

bool JniStaticMethod::invoke(const jvalue* arguments, jobject* result)
{
    if (!invokeWith(&JNIEnv::CallStaticObjectMethodA, arguments, result))
        return false;
    keep(*result);
    return true;
}

bool JniStaticMethod::getIntField(jobject object, const char* name, int* value)
{
    if (!object)
        return false;
    jclass objectClass = static_cast<jclass>(keep(env_->GetObjectClass(object)));
    jfieldID field = env_->GetFieldID(objectClass, name, "I");
    if (!succeeded() || !field)
        return false;
    *value = env_->GetIntField(object, field);
    return true;
}

}  // namespace engine
