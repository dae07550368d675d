// The scheduler's timers.
#include "engine/scene/Scheduler.h"

#include "engine/base/Object.h"

namespace engine {

void Scheduler::schedule(Object* target, const std::string& key, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !callback)
        return;
    auto existing = timers_.find(target, [&](const Timer& timer) { return timer.key == key; });
    if (existing) {
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->repeat = repeat;
        existing->delay = delay;
        existing->runs = 0;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->owner = target;
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timers_.add(timer, paused);
}

void Scheduler::unschedule(const Object* target, const std::string& key)
{
    if (auto timer = timers_.find(target, [&](const Timer& t) { return t.key == key; }))
        timers_.remove(timer);
}

void Scheduler::unscheduleAll(const Object* target)
{
    for (auto& timer : timers_.recordsOf(target))
        timers_.remove(timer);
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const
{
    return timers_.find(target, [&](const Timer& t) { return t.key == key; }) != nullptr;
}

void Scheduler::pauseTarget(const Object* target)
{
    timers_.setPaused(target, true);
}

void Scheduler::resumeTarget(const Object* target)
{
    timers_.setPaused(target, false);
}

bool Scheduler::isTargetPaused(const Object* target) const
{
    return timers_.isPaused(target);
}

void Scheduler::update(float delta)
{
    for (auto& timer : timers_.snapshot()) {
        if (timer->removed || timers_.isPaused(timer->owner))
            continue;
        if (tick(*timer, delta) && !timer->removed)
            timers_.remove(timer);
    }
}

// Returns whether the timer has made all its runs. A timer with an interval runs as often as
// its interval fits into the time counted, and the time left over counts towards its next run,
// so frames that do not divide the interval neither lose nor gain runs. An every-frame timer
// runs once a tick with all the time counted. A callback that unschedules, reschedules or pauses
// its timer ends the runs of this tick.
bool Scheduler::tick(Timer& timer, float delta)
{
    timer.elapsed += delta;
    for (bool ranThisTick = false;; ranThisTick = true) {
        float due = timer.runs == 0 && timer.delay > 0 ? timer.delay : timer.interval;
        float since;
        if (due > 0) {
            if (timer.elapsed < due)
                return false;
            since = due;
            float left = timer.elapsed - due;
            timer.elapsed = left < timer.elapsed ? left : 0;  // an interval too small to count is every frame
        } else {
            if (ranThisTick)
                return false;
            since = timer.elapsed;
            timer.elapsed = 0;
        }
        const unsigned runsBefore = ++timer.runs;
        RefPtr<Object> keep(timer.target);
        auto callback = timer.callback;  // the callback may reschedule its own key
        callback(since);
        if (timer.repeat != kRepeatForever && timer.runs > timer.repeat)
            return true;
        if (timer.removed || timer.runs != runsBefore || timers_.isPaused(timer.owner))
            return false;
    }
}

}  // namespace engine
