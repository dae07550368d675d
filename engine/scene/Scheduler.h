// The scheduler: timed calls per target (every frame or every interval, a first delay, a number
// of repeats), paused and resumed per target. The scene manager ticks it once a frame.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/TargetRecords.h"

namespace engine {

class Object;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // The callback runs each time interval seconds have passed (0: once every frame), the first
    // time after delay seconds instead when delay is above 0, and repeat + 1 times in all; a
    // long tick makes as many runs as the interval fits into, and the time left over counts
    // towards the next run. It gets the seconds the run stands for: the delay or the interval,
    // or the tick's time for an every-frame timer. Timers made during a tick start counting
    // with the next one. Scheduling a target's key again changes interval, repeats and delay and
    // keeps the time counted so far. The target is kept alive while its callback runs.
    void schedule(Object* target, const std::string& key, std::function<void(float)> callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const Object* target, const std::string& key);
    void unscheduleAll(const Object* target);
    bool isScheduled(const Object* target, const std::string& key) const;
    void pauseTarget(const Object* target);
    void resumeTarget(const Object* target);
    bool isTargetPaused(const Object* target) const;

    // Advances every timer of every target that is not paused by delta seconds.
    void update(float delta);

private:
    struct Timer {
        const Object* owner;
        Object* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0;
        unsigned runs = 0;
        bool removed = false;
    };
    bool tick(Timer& timer, float delta);

    TargetRecords<Timer> timers_;
};

}  // namespace engine
