// ZTAppUtils: the family name and the token lists.
#include "generic/host/ZTAppUtils.h"

#include "engine/platform/JniHelper.h"
#include "engine/platform/Log.h"

namespace {

const char* const appUtilsClass = "com/zentoria/generic/GenAppUtils";
// Tags the lines logged while the host has not told the family name.
const char* const fallbackLogTag = "ZTAppUtils";

engine::String* familyName = nullptr;

// Asks the host; false when the method is missing or answers nothing.
bool askHostFamilyName(std::string* name)
{
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env)
        return false;
    jclass hostClass = env->FindClass(appUtilsClass);
    jmethodID method = hostClass ? env->GetStaticMethodID(hostClass, "getFamilyName", "()Ljava/lang/String;") : nullptr;
    if (!method) {
        env->ExceptionClear();
        if (hostClass)
            env->DeleteLocalRef(hostClass);
        return false;
    }
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(hostClass, method));
    bool ok = !env->ExceptionCheck() && answer;
    env->ExceptionClear();
    if (ok) {
        const char* chars = env->GetStringUTFChars(answer, nullptr);
        ok = chars != nullptr;
        if (chars) {
            name->assign(chars);
            env->ReleaseStringUTFChars(answer, chars);
        }
    }
    if (answer)
        env->DeleteLocalRef(answer);
    env->DeleteLocalRef(hostClass);
    return ok;
}

}  // namespace

engine::String* ZTAppUtils::getFamilyName()
{
    if (familyName)
        return familyName;
    std::string name;
    if (!askHostFamilyName(&name)) {
        engine::logMessage(engine::LogPriority::Error, fallbackLogTag, "%s/getFamilyName() not found", appUtilsClass);
        return nullptr;
    }
    familyName = engine::String::create(name);
    familyName->retain();
    return familyName;
}

const char* ZTAppUtils::getLogTag()
{
    engine::String* name = getFamilyName();
    return name ? name->c_str() : fallbackLogTag;
}

engine::Array* ZTAppUtils::stringComponentsSeparatedByString(const std::string& text, const std::string& separator)
{
    engine::Array* tokens = engine::Array::create();
    if (separator.empty()) {
        if (!text.empty())
            tokens->addObject(engine::String::create(text));
        return tokens;
    }
    const char mark = separator[0];
    size_t start = 0;
    for (size_t position = text.find(mark); position != std::string::npos; position = text.find(mark, start)) {
        if (position > start)
            tokens->addObject(engine::String::create(text.substr(start, position - start)));
        start = position + 1;
    }
    if (start < text.size())
        tokens->addObject(engine::String::create(text.substr(start)));
    return tokens;
}

engine::Array* ZTAppUtils::stringComponentsSeparatedByString(const engine::String* text, const std::string& separator)
{
    return stringComponentsSeparatedByString(text ? text->text() : std::string(), separator);
}

engine::String* ZTAppUtils::arrayComponentsJoinedByString(const engine::Array* array, const std::string& separator)
{
    std::string joined;
    if (array) {
        for (int i = 0; i < array->count(); ++i) {
            engine::Object* element = array->objectAtIndex(i);
            if (auto* string = dynamic_cast<engine::String*>(element))
                joined += string->text();
            else if (auto* integer = dynamic_cast<engine::Integer*>(element))
                joined += std::to_string(integer->value());
            if (i + 1 < array->count())
                joined += separator;
        }
    }
    return engine::String::create(joined);
}
