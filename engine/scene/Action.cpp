// Interval and instant actions, sequences and spawns.
#include "engine/scene/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/scene/Node.h"

namespace engine {
// Turns elapsed seconds into a fraction from 0 to 1 and applies it to a node. An interval action's
// step adds up time and calls update, which blends from the state read in startWithTarget to the
// end value kept by init. Sequence and Spawn map their own fraction onto each child's and start,
// update and stop the children themselves, without calling their step. A child's update may stop
// the group it runs in, so the groups look at target_ again after it.
std::vector<FiniteTimeAction*> finiteActionsOf(const Array* array)
{
    std::vector<FiniteTimeAction*> actions;
    if (array)
        for (Object* object : *array)
            if (auto* action = dynamic_cast<FiniteTimeAction*>(object))
                actions.push_back(action);
    return actions;
}

bool IntervalAction::initWithDuration(float seconds)
{
    setDuration(seconds);
    return true;
}

void IntervalAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void IntervalAction::step(float delta)
{
    elapsed_ += delta;
    // A zero duration goes straight to 1 instead of dividing by zero. Overshoot is cut off: 0.7 s
    // into a 0.5 s action gives 1, not 1.4.
    update(duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f);
}

void InstantAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float)
{
    update(1);
    done_ = true;
}

bool MoveTo::init(float duration, const PointF& position)
{
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Read at the start, not in init, so the move begins wherever earlier actions left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float progress)
{
    if (target_)
        target_->setPosition(start_.x + (end_.x - start_.x) * progress, start_.y + (end_.y - start_.y) * progress);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress)
{
    if (!target_)
        return;
    target_->setScaleX(startX_ + (endX_ - startX_) * progress);
    target_->setScaleY(startY_ + (endY_ - startY_) * progress);
}

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 degrees the difference is -340, which becomes +20: the node turns on through
    // 360, not back.
    change_ = std::fmod(end_ - start_, 360.0f);
    if (change_ > 180)
        change_ -= 360;
    else if (change_ < -180)
        change_ += 360;
}

void RotateTo::update(float progress)
{
    // The last step sets the angle asked for, so that turn ends at 10 rather than 370.
    if (target_)
        target_->setRotation(progress >= 1 ? end_ : start_ + change_ * progress);
}

bool CallBack::init(std::function<void()> function, Object* target, Object* object)
{
    if (!function)
        return false;
    function_ = std::move(function);
    // The functions built by create capture bare pointers; these references keep the objects
    // behind them alive.
    keptTarget_ = target;
    keptObject_ = object;
    return true;
}

void CallBack::update(float)
{
    function_();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    keep(actions);
    float total = 0;
    for (FiniteTimeAction* action : actions_)
        total += action->getDuration();
    float end = 0;
    for (FiniteTimeAction* action : actions_) {
        // Durations of 1 and 3 s give ends of 0.25 and 1. With no duration at all every end is 0,
        // so the first update runs all the actions.
        end += action->getDuration();
        // Endless, the sequence never gets past its first endless action (inf / inf would be
        // NaN, which every comparison passes); what comes before it runs at the start.
        if (std::isinf(total))
            ends_.push_back(std::isinf(end) ? 1 : 0);
        else
            ends_.push_back(total > 0 ? end / total : 0);
    }
    if (!ends_.empty() && total > 0)
        ends_.back() = 1;
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Earlier actions were already stopped in update and later ones never started.
    if (current_ < actions_.size() && currentStarted_)
        actions_[current_]->stop();
    currentStarted_ = false;
    IntervalAction::stop();
}

void Sequence::update(float progress)
{
    // One large step can finish several actions. With ends 0.25 and 1, a jump to 0.5 completes the
    // first, then starts the second at (0.5 - 0.25) / 0.75, a third of its way.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        float begin = current_ == 0 ? 0 : ends_[current_ - 1];
        if (progress < ends_[current_]) {
            action->update((progress - begin) / (ends_[current_] - begin));
            return;
        }
        action->update(1);
        if (!target_)
            return;  // the action stopped this sequence
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    keep(actions);
    float longest = 0;
    for (FiniteTimeAction* action : actions_)
        longest = std::max(longest, action->getDuration());
    // Durations of 1 and 4 s give spans of 0.25 and 1.
    for (FiniteTimeAction* action : actions_)
        spans_.push_back(longest > 0 ? action->getDuration() / longest : 0);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    // Finished actions were stopped in update. The size check covers a stop before the first
    // start, when finished_ is still empty.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i])
            actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    IntervalAction::stop();
}

void Spawn::update(float progress)
{
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i])
            continue;
        // An action with span 0.25 is at 0.4 when the whole is at 0.1, and is held at 1 from 0.25
        // on.
        float local = spans_[i] > 0 ? std::min(1.0f, progress / spans_[i]) : 1.0f;
        actions_[i]->update(local);
        if (!target_)
            return;  // the action stopped this spawn
        if (local >= 1) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

}  // namespace engine
