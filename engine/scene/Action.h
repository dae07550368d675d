// Actions: changes of a node over time, run by the action manager. Interval actions (move-to,
// scale-to, rotate-to, delay, sequence, spawn) take a duration; instant actions (call-back)
// finish in the step they start. Each runs on one node at a time.
#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Array;
class Node;

class Action : public Object {
public:
    // The tag of an untagged action: no number a caller tags with finds it.
    static constexpr int kInvalidTag = std::numeric_limits<int>::min();

    // Binds the action to its node and takes the node's current state as the starting point.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Unbinds it; called when it finishes or is stopped.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by delta seconds.
    virtual void step(float delta) = 0;
    // Applies the state at the fraction 0..1 of the action.
    virtual void update(float progress) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0;
};

class IntervalAction : public FiniteTimeAction {
public:
    // Also stretches a sequence or spawn as a whole.
    void setDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float delta) override;

protected:
    bool initWithDuration(float seconds);

private:
    float elapsed_ = 0;
};

class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float delta) override;

private:
    bool done_ = false;
};

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, const PointF& position) { return createObject<MoveTo>(duration, position); }
    bool init(float duration, const PointF& position);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    PointF start_;
    PointF end_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) { return createObject<ScaleTo>(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY)
    {
        return createObject<ScaleTo>(duration, scaleX, scaleY);
    }
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Turns the short way round: from the current angle (taken modulo 360) by at most 180 degrees.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees) { return createObject<RotateTo>(duration, degrees); }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float end_ = 0;
    float start_ = 0;
    float change_ = 0;
};

class Delay : public IntervalAction {
public:
    static Delay* create(float duration) { return createObject<Delay>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

// Calls a function once. The target (and the object) given stay alive as long as the action.
class CallBack : public InstantAction {
public:
    static CallBack* create(std::function<void()> function) { return createObject<CallBack>(std::move(function)); }
    template <class T>
    static CallBack* create(T* target, void (T::*method)())
    {
        return createObject<CallBack>([target, method] { (target->*method)(); }, target);
    }
    // The method receives the object.
    template <class T>
    static CallBack* create(T* target, void (T::*method)(Object*), Object* object)
    {
        return createObject<CallBack>([target, method, object] { (target->*method)(object); }, target, object);
    }
    bool init(std::function<void()> function, Object* target = nullptr, Object* object = nullptr);
    void update(float progress) override;

private:
    std::function<void()> function_;
    RefPtr<Object> keptTarget_;
    RefPtr<Object> keptObject_;
};

// The finite-time actions of an array, in order; other objects and none are left out.
std::vector<FiniteTimeAction*> finiteActionsOf(const Array* array);

// What sequences and spawns share: the actions they are made of, each retained (none left out).
template <class Derived>
class ActionGroup : public IntervalAction {
public:
    static Derived* create(std::initializer_list<FiniteTimeAction*> actions)
    {
        return createObject<Derived>(std::vector<FiniteTimeAction*>(actions));
    }
    static Derived* createWithArray(const Array* actions) { return createObject<Derived>(finiteActionsOf(actions)); }
    ~ActionGroup() override
    {
        for (FiniteTimeAction* action : actions_)
            action->release();
    }

protected:
    void keep(const std::vector<FiniteTimeAction*>& actions)
    {
        for (FiniteTimeAction* action : actions)
            if (action) {
                action->retain();
                actions_.push_back(action);
            }
    }

    std::vector<FiniteTimeAction*> actions_;
};

// Runs its actions one after the other.
class Sequence : public ActionGroup<Sequence> {
public:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    std::vector<float> ends_;  // end of each action as a fraction of the whole
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionGroup<Spawn> {
public:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    std::vector<float> spans_;  // duration of each action as a fraction of the whole
    std::vector<bool> finished_;
};

}  // namespace engine
