// The bridges activity's host calls, through the generic host-method wrapper.
#include "kelvo/KelvoHostCalls.h"

#include "generic/host/HostMethod.h"

namespace {

const char* const kelvoActivityClass = "com/zentoria/kelvo/KelPuzzleActivity";

}  // namespace

void alertNotAllIslandsConnectedJNI()
{
    HostMethod(kelvoActivityClass, "onNativeAlertNotAllIslandsConnected", "()V").callVoid();
}
