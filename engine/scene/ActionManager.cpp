// Running actions.
#include "engine/scene/ActionManager.h"

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Keeps one record per running action, filed under the node it runs on, and carries it from start
// to finish. Adding an action files its record and starts it; update then steps it once a frame
// unless its owner is paused. Completion, the removal calls and the destructor all end in finish,
// which is where the manager's reference is given back.
ActionManager::~ActionManager()
{
    for (auto& running : actions_.snapshot())
        finish(running);
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target || action->getTarget())
        return;
    SceneManager::shared().wakeUp();
    auto running = std::make_shared<Running>();
    running->owner = target;
    running->target = target;
    running->action = action;
    action->retain();
    // The reference is taken and the record filed before the start, so code run by startWithTarget
    // already finds the action counted among the target's.
    actions_.add(running, paused);
    action->startWithTarget(target);
}

// Forgets the action, unbinds it and gives back the manager's reference.
void ActionManager::finish(const Pointer& running)
{
    actions_.remove(running);
    // The release comes last because it may destroy the action that stop still works on.
    running->action->stop();
    running->action->release();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    for (auto& running : actions_.recordsOf(target))
        finish(running);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    if (auto running = actions_.find(action->getTarget(), [&](const Running& r) { return r.action == action; }))
        finish(running);
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    // An untagged action carries the invalid tag, so no tag may find it.
    if (tag == Action::kInvalidTag)
        return;
    if (auto running = actions_.find(target, [&](const Running& r) { return r.action->getTag() == tag; }))
        finish(running);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (tag == Action::kInvalidTag)
        return nullptr;
    auto running = actions_.find(target, [&](const Running& r) { return r.action->getTag() == tag; });
    return running ? running->action : nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<int>(actions_.recordsOf(target).size());
}

void ActionManager::pauseTarget(const Node* target)
{
    actions_.setPaused(target, true);
}

void ActionManager::resumeTarget(const Node* target)
{
    SceneManager::shared().wakeUp();
    actions_.setPaused(target, false);
}

void ActionManager::update(float delta)
{
    for (auto& running : actions_.snapshot()) {
        // An earlier step in this same loop may have removed this record or paused its owner, so
        // both are checked just before stepping.
        if (running->removed || actions_.isPaused(running->owner))
            continue;
        // Steps may stop actions or destroy nodes; both stay alive until the step is over.
        RefPtr<Node> target(running->target);
        RefPtr<Action> action(running->action);
        action->step(delta);
        // The step may have removed its own action; finishing it again would release a reference
        // the manager no longer holds.
        if (!running->removed && action->isDone())
            finish(running);
    }
}

}  // namespace engine
