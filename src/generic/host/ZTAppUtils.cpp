// ZTAppUtils: the family name, the data directory, the host's device facts and texts, deferred
// calls, the memory queries and the token lists.
#include "generic/host/ZTAppUtils.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "generic/host/HostMethod.h"

namespace {

const char* const appUtilsClass = "com/zentoria/generic/GenAppUtils";
// Tags the lines logged while the host has not told the family name.
const char* const fallbackLogTag = "ZTAppUtils";
// The longest family, variant or serial number that a puzzle id is made of.
const size_t maxIdPart = 100;

engine::String* familyName = nullptr;
// Carries the deferred calls; in no scene, made on the first call and kept for the process.
engine::Node* actionsNode = nullptr;

// The family name's own host call cannot be tagged with the family name.
const char* familyNameLogTag()
{
    return fallbackLogTag;
}

// A name that stays one directory below where it is put: not empty, not "." or "..", and
// without a path separator or a NUL.
bool isPlainPathComponent(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

int64_t systemMemory(int pagesName)
{
    long pages = sysconf(pagesName);
    long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<int64_t>(pages) * pageSize : 0;
}

}  // namespace

engine::String* ZTAppUtils::getFamilyName()
{
    if (familyName)
        return familyName;
    std::string name;
    if (!HostMethod(appUtilsClass, "getFamilyName", "()Ljava/lang/String;", familyNameLogTag).callString(&name))
        return nullptr;
    if (!isPlainPathComponent(name)) {
        engine::logMessage(engine::LogPriority::Error, fallbackLogTag,
                           "%s/getFamilyName() answered \"%s\", which cannot name a directory", appUtilsClass,
                           name.c_str());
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

engine::Result ZTAppUtils::composePuzzleId(const std::string& family, const std::string& variant,
                                           const std::string& serialNumber, std::string* id)
{
    id->clear();
    for (const std::string* part : {&family, &variant, &serialNumber}) {
        if (part->size() > maxIdPart)
            return engine::Result::failure(engine::Result::Status::invalid,
                                           "the family, variant or serialNumber is longer than " +
                                               std::to_string(maxIdPart) +
                                               " characters, so the puzzle has no id and no data directory");
    }
    *id = family + variant + serialNumber;
    return engine::Result::success();
}

engine::Result ZTAppUtils::dataDirUnder(const std::string& writable, const std::string& family,
                                        const std::string& puzzleId, std::string* dir)
{
    // Puzzles of one volume share the id but for its last two characters.
    const std::string volume = puzzleId.size() < 2 ? puzzleId : puzzleId.substr(0, puzzleId.size() - 2);
    if (!isPlainPathComponent(puzzleId) || (!volume.empty() && !isPlainPathComponent(volume)))
        // The id as text ends at a NUL, as the log shows it.
        return engine::Result::failure(engine::Result::Status::invalid,
                                       "getDataDir: puzzle id \"" + std::string(puzzleId.c_str()) +
                                           "\" cannot name a directory");
    *dir = writable + family + "/puzzles/" + volume + "/" + puzzleId;
    return engine::Result::success();
}

engine::Result ZTAppUtils::getDataDir(const std::string& puzzleId, std::string* dir)
{
    engine::String* family = getFamilyName();
    engine::Result found =
        family ? dataDirUnder(engine::FileUtils::shared().getWritablePath(), family->text(), puzzleId, dir)
               : engine::Result::failure(engine::Result::Status::invalid,
                                         "getDataDir: no family name, no data directory for puzzle \"" +
                                             std::string(puzzleId.c_str()) + "\"");
    if (!found)
        engine::logMessage(engine::LogPriority::Error, family ? family->c_str() : fallbackLogTag, "%s",
                           found.message().c_str());
    return found;
}

float ZTAppUtils::getDeviceDensity()
{
    return HostMethod(appUtilsClass, "getDeviceDensity", "()F").callFloat(2.0f);
}

engine::SizeF ZTAppUtils::getDeviceSize()
{
    HostMethod method(appUtilsClass, "getDeviceSize", "()Landroid/graphics/Point;");
    jobject point = method.callObject();
    int x = 0;
    int y = 0;
    if (!point || !method.getIntField(point, "x", &x) || !method.getIntField(point, "y", &y))
        return engine::SizeF();
    return {static_cast<float>(std::min(x, y)), static_cast<float>(std::max(x, y))};
}

bool ZTAppUtils::isDeviceTablet()
{
    return HostMethod(appUtilsClass, "isDeviceTablet", "()Z").callBool(false);
}

bool ZTAppUtils::isRunningOnPCPlatform()
{
    return HostMethod(appUtilsClass, "isRunningOnPCPlatform", "()Z").callBool(false);
}

engine::String* ZTAppUtils::getLocalizedString(const std::string& key)
{
    std::string text;
    if (!HostMethod(appUtilsClass, "getLocalizedString", "(Ljava/lang/String;)Ljava/lang/String;").callString(&text, key))
        return nullptr;
    return engine::String::create(text);
}

engine::String* ZTAppUtils::getLocalizedString(const std::string& key, const std::string&)
{
    return getLocalizedString(key);
}

void ZTAppUtils::toastMessage(const std::string& text)
{
    if (!text.empty())
        HostMethod(appUtilsClass, "toastMessage", "(Ljava/lang/String;)V").callVoid(text);
}

void ZTAppUtils::runDeferred(engine::CallBack* call, float delay, int tag)
{
    if (!actionsNode) {
        actionsNode = engine::Node::create();
        actionsNode->retain();
    }
    engine::Action* sequence = engine::Sequence::create({engine::Delay::create(delay), call});
    if (tag != 0)
        sequence->setTag(tag);
    actionsNode->runAction(sequence);
    // The node joins no running scene, which would otherwise keep its actions paused.
    engine::SceneManager::shared().getActionManager().resumeTarget(actionsNode);
}

void ZTAppUtils::cancelPerformSelector(int tag)
{
    if (actionsNode && tag != 0)
        actionsNode->stopActionByTag(tag);
}

int64_t ZTAppUtils::getFreeSystemMemory()
{
    return systemMemory(_SC_AVPHYS_PAGES);
}

int64_t ZTAppUtils::getTotalSystemMemory()
{
    return systemMemory(_SC_PHYS_PAGES);
}

namespace {

// The token as a string object. The plain decimal text of a small number (the "-1" of every
// empty cell of a placement, the islands' numbers, the bridge counts) is one object shared by
// every token list, as the model shares its small integers: token lists are only ever read.
engine::String* tokenString(std::string_view text)
{
    constexpr int lowest = -1;
    constexpr int highest = 1023;
    static engine::String* shared[highest - lowest + 1] = {};
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    const bool plain = !digits.empty() && digits.size() <= 4 && (digits[0] != '0' || digits.size() == 1) &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    int value = 0;
    for (char c : plain ? digits : std::string_view())
        value = value * 10 + (c - '0');
    value = negative ? -value : value;
    if (!plain || value < lowest || value > highest || (negative && value == 0))
        return engine::String::create(std::string(text));
    engine::String*& token = shared[value - lowest];
    if (!token) {
        token = engine::String::create(std::string(text));
        token->retain();
    }
    return token;
}

}  // namespace

engine::Array* ZTAppUtils::stringComponentsSeparatedByString(const std::string& text, const std::string& separator)
{
    if (separator.empty()) {
        engine::Array* whole = engine::Array::create();
        if (!text.empty())
            whole->addObject(engine::String::create(text));
        return whole;
    }
    const char mark = separator[0];
    // Every piece between marks, empty ones dropped, counted first so that the array is made once.
    auto forEachPiece = [&](auto&& take) {
        size_t start = 0;
        for (size_t position = text.find(mark); position != std::string::npos; position = text.find(mark, start)) {
            if (position > start)
                take(std::string_view(text).substr(start, position - start));
            start = position + 1;
        }
        if (start < text.size())
            take(std::string_view(text).substr(start));
    };
    int count = 0;
    forEachPiece([&](std::string_view) { ++count; });
    engine::Array* tokens = engine::Array::createWithCapacity(count);
    forEachPiece([&](std::string_view piece) { tokens->addObject(tokenString(piece)); });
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
