// Every host call of the core but the family name, as a table: how to make it, what the test host
// then records, what it answers with a given host answer and what it falls back to. Shared by the
// processes on the whole host and on the host lacking the methods.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "generic/host/HostCalls.h"
#include "generic/host/ZTAppUtils.h"
#include "kelvo/KelvoHostCalls.h"

// A result as text, so that one table holds every kind.
inline std::string show(bool value) { return value ? "true" : "false"; }
inline std::string show(int value) { return std::to_string(value); }
inline std::string show(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}
inline std::string show(const engine::String* value) { return value ? value->text() : "none"; }
inline std::string show(engine::SizeF value) { return show(value.width) + "x" + show(value.height); }

struct HostCallCase {
    const char* classPath;
    const char* method;
    std::function<std::string()> call;  // makes the call and shows its result ("" for none)
    const char* answer;                 // the host's answer, none for a method without one
    const char* record;                 // the call as the host received it
    const char* result;                 // the result with that answer
    const char* fallback;               // the result when the method is missing or throws

    // The test host's key for the method: "GenAppUtils.getDeviceDensity".
    std::string key() const
    {
        std::string path = classPath;
        return path.substr(path.rfind('/') + 1) + "." + method;
    }
};

inline const std::vector<HostCallCase>& hostCallCases()
{
    static const char* const activity = "com/zentoria/generic/GenPuzzleActivity";
    static const char* const appUtils = "com/zentoria/generic/GenAppUtils";
    static const std::vector<HostCallCase> cases = {
        {activity, "onNativePuzzleChanged", [] { puzzleChanged(3); return std::string(); }, nullptr,
         "GenPuzzleActivity.onNativePuzzleChanged(3)", "", ""},
        {activity, "getNativeDeviceOrientation", [] { return show(getDeviceOrientation()); }, "2",
         "GenPuzzleActivity.getNativeDeviceOrientation()", "2", "-1"},
        {activity, "getNativeIsDarkmode", [] { return show(getIsDarkmode()); }, "true",
         "GenPuzzleActivity.getNativeIsDarkmode()", "true", "false"},
        // The top byte comes back as the host set it: callers mask it.
        {activity, "getNativeColorResource", [] { return show(getColorFromResource("mode_family_mid_black_color")); },
         "-13421773", "GenPuzzleActivity.getNativeColorResource(\"mode_family_mid_black_color\")", "-13421773", "0"},
        {activity, "getNativeLocalizedString", [] { return show(localizedString("AllCongratulationsButtonNext")); },
         "Next puzzle", "GenPuzzleActivity.getNativeLocalizedString(\"AllCongratulationsButtonNext\")", "Next puzzle",
         "AllCongratulationsButtonNext"},
        {activity, "onNativeExitPuzzle", [] { exitPuzzle(); return std::string(); }, nullptr,
         "GenPuzzleActivity.onNativeExitPuzzle()", "", ""},
        {activity, "onNativePlayPrevPuzzle", [] { playPrevPuzzle(); return std::string(); }, nullptr,
         "GenPuzzleActivity.onNativePlayPrevPuzzle()", "", ""},
        {activity, "onNativePlayNextPuzzle", [] { playNextPuzzle(); return std::string(); }, nullptr,
         "GenPuzzleActivity.onNativePlayNextPuzzle()", "", ""},
        {"com/zentoria/kelvo/KelPuzzleActivity", "onNativeAlertNotAllIslandsConnected",
         [] { alertNotAllIslandsConnectedJNI(); return std::string(); }, nullptr,
         "KelPuzzleActivity.onNativeAlertNotAllIslandsConnected()", "", ""},
        {appUtils, "isDeviceTablet", [] { return show(ZTAppUtils::isDeviceTablet()); }, "true",
         "GenAppUtils.isDeviceTablet()", "true", "false"},
        {appUtils, "isRunningOnPCPlatform", [] { return show(ZTAppUtils::isRunningOnPCPlatform()); }, "true",
         "GenAppUtils.isRunningOnPCPlatform()", "true", "false"},
        {appUtils, "toastMessage", [] { ZTAppUtils::toastMessage("Progress saved"); return std::string(); }, nullptr,
         "GenAppUtils.toastMessage(\"Progress saved\")", "", ""},
        {appUtils, "getLocalizedString", [] { return show(ZTAppUtils::getLocalizedString("AllCongratulationsTimerMessage")); },
         "%lld:%02lld:%02lld", "GenAppUtils.getLocalizedString(\"AllCongratulationsTimerMessage\")", "%lld:%02lld:%02lld",
         "none"},
        {appUtils, "getLocalizedString", [] { return show(ZTAppUtils::getLocalizedString("Undo", "the undo button")); },
         "R\\u00fcckg\\u00e4ngig", "GenAppUtils.getLocalizedString(\"Undo\")", "R\xC3\xBC" "ckg\xC3\xA4" "ngig", "none"},
        {appUtils, "getDeviceDensity", [] { return show(ZTAppUtils::getDeviceDensity()); }, "3.5",
         "GenAppUtils.getDeviceDensity()", "3.5", "2"},
        {appUtils, "getDeviceSize", [] { return show(ZTAppUtils::getDeviceSize()); }, "1920 1080",
         "GenAppUtils.getDeviceSize()", "1080x1920", "0x0"},
    };
    return cases;
}
