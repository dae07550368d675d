// NativeTestHost: the answers, as the Java test host gives them when no test set any.
#include "NativeTestHost.h"

#include <map>
#include <utility>

namespace {

// What a method answers: a fixed text, its first argument (texts that are their keys), the
// density, or nothing (the callbacks, which only tell the host something).
enum class Reply { Fixed, FirstArgument, Density, Nothing };
struct Answer {
    Reply reply;
    const char* text;
};

// Keyed by views of literals, so that a look-up by the wrappers' own views makes no text.
using Method = std::pair<std::string_view, std::string_view>;

const std::map<Method, Answer>& answers()
{
    static constexpr std::string_view activity = "com/zentoria/generic/GenPuzzleActivity";
    static constexpr std::string_view utils = "com/zentoria/generic/GenAppUtils";
    static const std::map<Method, Answer> table = {
        {{activity, "onNativePuzzleChanged"}, {Reply::Nothing, ""}},
        {{activity, "getNativeDeviceOrientation"}, {Reply::Fixed, "0"}},
        {{activity, "getNativeIsDarkmode"}, {Reply::Fixed, "false"}},
        {{activity, "getNativeColorResource"}, {Reply::Fixed, "0"}},
        {{activity, "getNativeLocalizedString"}, {Reply::FirstArgument, ""}},
        {{activity, "onNativeExitPuzzle"}, {Reply::Nothing, ""}},
        {{activity, "onNativePlayPrevPuzzle"}, {Reply::Nothing, ""}},
        {{activity, "onNativePlayNextPuzzle"}, {Reply::Nothing, ""}},
        {{"com/zentoria/kelvo/KelPuzzleActivity", "onNativeAlertNotAllIslandsConnected"}, {Reply::Nothing, ""}},
        {{utils, "getFamilyName"}, {Reply::Fixed, "kelvo"}},
        {{utils, "getDeviceDensity"}, {Reply::Density, ""}},
        {{utils, "isDeviceTablet"}, {Reply::Fixed, "false"}},
        {{utils, "isRunningOnPCPlatform"}, {Reply::Fixed, "false"}},
        {{utils, "toastMessage"}, {Reply::Nothing, ""}},
        {{utils, "getLocalizedString"}, {Reply::FirstArgument, ""}},
    };
    return table;
}

}  // namespace

bool NativeTestHost::takes(std::string_view classPath, std::string_view name) const
{
    return answers().count({classPath, name}) > 0;
}

std::optional<std::string> NativeTestHost::answer(std::string_view classPath, std::string_view name,
                                                  const std::vector<std::string>& arguments)
{
    const auto found = answers().find({classPath, name});
    if (found == answers().end())
        return std::nullopt;
    switch (found->second.reply) {
    case Reply::Fixed: return std::string(found->second.text);
    case Reply::FirstArgument: return arguments.empty() ? std::string() : arguments[0];
    case Reply::Density: return std::to_string(density_);
    case Reply::Nothing: return std::nullopt;
    }
    return std::nullopt;
}
