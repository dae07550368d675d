// The host calls of the generic puzzle activity, and the orientation's correction by the window.
#include "generic/host/HostCalls.h"

#include "engine/platform/Window.h"
#include "generic/host/HostMethod.h"

namespace {

// Forwards each call to a static method of one host activity through a HostMethod built on the
// spot, so the lookup is repeated every time and no answer is cached; a descriptor must agree with
// the arguments passed and the call template used.
const char* const activityClass = "com/zentoria/generic/GenPuzzleActivity";

}  // namespace

void puzzleChanged(int code)
{
    HostMethod(activityClass, "onNativePuzzleChanged", "(I)V").callVoid(code);
}

int getDeviceOrientation()
{
    int orientation = HostMethod(activityClass, "getNativeDeviceOrientation", "()I").callInt(-1);
    // The host may report the orientation the device had before the window followed it.
    const engine::SizeF window = engine::windowSize();
    const bool upright = orientation == 0 || orientation == 2;
    const bool sideways = orientation == 1 || orientation == 3;
    // A 1920 x 1080 window with orientation 0 gives 1, and a tall window with 3 wraps round to 0.
    // A square window corrects nothing, and -1 is neither upright nor sideways, so it passes
    // through.
    if ((window.width > window.height && upright) || (window.height > window.width && sideways))
        orientation = (orientation + 1) % 4;
    return orientation;
}

bool getIsDarkmode()
{
    return HostMethod(activityClass, "getNativeIsDarkmode", "()Z").callBool(false);
}

int getColorFromResource(const std::string& name)
{
    return HostMethod(activityClass, "getNativeColorResource", "(Ljava/lang/String;)I").callInt(0, name);
}

engine::String* localizedString(const std::string& key)
{
    std::string text;
    // Falls back only when there is no answer at all; an empty string answered by a double is
    // kept.
    if (!HostMethod(activityClass, "getNativeLocalizedString", "(Ljava/lang/String;)Ljava/lang/String;")
             .callString(&text, key))
        text = key;
    return engine::String::create(text);
}

void exitPuzzle()
{
    HostMethod(activityClass, "onNativeExitPuzzle", "()V").callVoid();
}

void playPrevPuzzle()
{
    HostMethod(activityClass, "onNativePlayPrevPuzzle", "()V").callVoid();
}

void playNextPuzzle()
{
    HostMethod(activityClass, "onNativePlayNextPuzzle", "()V").callVoid();
}
