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

// Returns whether the timer has made all its runs.
bool Scheduler::tick(Timer& timer, float delta)
{
    timer.elapsed += delta;
    float due = timer.runs == 0 && timer.delay > 0 ? timer.delay : timer.interval;
    if (timer.elapsed < due)
        return false;
    float since = timer.elapsed;
    timer.elapsed = 0;
    ++timer.runs;
    RefPtr<Object> keep(timer.target);
    auto callback = timer.callback;  // the callback may reschedule its own key
    callback(since);
    return timer.repeat != kRepeatForever && timer.runs > timer.repeat;
}

}  // namespace engine
