// The wall clock with its test override.
#include "engine/platform/Clock.h"

#include <sys/time.h>

namespace engine {
namespace {
// Answers with the system's time, or with a stored number while the flag is set. Both variables
// are shared by the whole process, so fixing the clock affects every caller.
bool fixed = false;
double fixedSeconds = 0;
}  // namespace

double Clock::now()
{
    if (fixed)
        return fixedSeconds;
    timeval time{};
    gettimeofday(&time, nullptr);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

void Clock::fix(double seconds)
{
    fixed = true;
    fixedSeconds = seconds;
}

void Clock::release()
{
    fixed = false;
}

bool Clock::isFixed()
{
    return fixed;
}

}  // namespace engine
