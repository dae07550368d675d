// The one wall clock every part of the system reads. Tests and hosts may fix it to a given
// time and release it again, which makes timers, gestures and play time deterministic.
#pragma once

namespace engine {

class Clock {
public:
    // Seconds since the epoch, with microseconds; the fixed time while the clock is fixed.
    static double now();
    static void fix(double seconds);
    // Back to the real time.
    static void release();
    static bool isFixed();
};

}  // namespace engine
