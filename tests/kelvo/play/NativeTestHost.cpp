// NativeTestHost: the answers, as the Java test host gives them when no test set any.
#include "NativeTestHost.h"

#include <unordered_map>

namespace {

// What a method answers: a fixed text, its first argument (texts that are their keys), the
// density, or nothing (the callbacks, which only tell the host something).
enum class Reply { Fixed, FirstArgument, Density, Nothing };
struct Answer {
    std::string_view classPath;
    Reply reply;
    const char* text;
};

// Keyed by the method's name alone, which no two classes share here: a hash of it and one
// comparison each of the name and the class find an answer, where an ordered look-up compared
// the long common prefixes of the class paths several times on every host call of a run.
// Views of literals, so that a look-up by the wrappers' own views makes no text.
const Answer* answerOf(std::string_view classPath, std::string_view name)
{
    static constexpr std::string_view activity = "com/zentoria/generic/GenPuzzleActivity";
    static constexpr std::string_view utils = "com/zentoria/generic/GenAppUtils";
    static const std::unordered_map<std::string_view, Answer> table = {
        {"onNativePuzzleChanged", {activity, Reply::Nothing, ""}},
        {"getNativeDeviceOrientation", {activity, Reply::Fixed, "0"}},
        {"getNativeIsDarkmode", {activity, Reply::Fixed, "false"}},
        {"getNativeColorResource", {activity, Reply::Fixed, "0"}},
        {"getNativeLocalizedString", {activity, Reply::FirstArgument, ""}},
        {"onNativeExitPuzzle", {activity, Reply::Nothing, ""}},
        {"onNativePlayPrevPuzzle", {activity, Reply::Nothing, ""}},
        {"onNativePlayNextPuzzle", {activity, Reply::Nothing, ""}},
        {"onNativeAlertNotAllIslandsConnected", {"com/zentoria/kelvo/KelPuzzleActivity", Reply::Nothing, ""}},
        {"getFamilyName", {utils, Reply::Fixed, "kelvo"}},
        {"getDeviceDensity", {utils, Reply::Density, ""}},
        {"isDeviceTablet", {utils, Reply::Fixed, "false"}},
        {"isRunningOnPCPlatform", {utils, Reply::Fixed, "false"}},
        {"toastMessage", {utils, Reply::Nothing, ""}},
        {"getLocalizedString", {utils, Reply::FirstArgument, ""}},
    };
    const auto found = table.find(name);
    return found != table.end() && found->second.classPath == classPath ? &found->second : nullptr;
}

}  // namespace

bool NativeTestHost::takes(std::string_view classPath, std::string_view name) const
{
    return answerOf(classPath, name) != nullptr;
}

std::optional<std::string> NativeTestHost::answer(std::string_view classPath, std::string_view name,
                                                  const std::vector<std::string>& arguments)
{
    const Answer* found = answerOf(classPath, name);
    if (!found)
        return std::nullopt;
    switch (found->reply) {
    case Reply::Fixed: return std::string(found->text);
    case Reply::FirstArgument: return arguments.empty() ? std::string() : arguments[0];
    case Reply::Density: return std::to_string(density_);
    case Reply::Nothing: return std::nullopt;
    }
    return std::nullopt;
}
