// The action manager: the actions running on each node, stepped once a frame, paused and resumed
// per node. It holds a reference to every running action until it finishes or is stopped.
#pragma once

#include "engine/scene/TargetRecords.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    // Starts the action on the target; an action already running somewhere is refused.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    // Whether an action of a target that is not paused has steps to take.
    bool hasRunningActions() const { return actions_.hasActive(); }

    // Steps every action of every target that is not paused by delta seconds. Actions started
    // meanwhile take their first step in the next update.
    void update(float delta);

private:
    struct Running {
        const Object* owner;
        Node* target;
        Action* action;
        bool removed = false;
    };
    using Pointer = TargetRecords<Running>::Pointer;
    void finish(const Pointer& running);

    TargetRecords<Running> actions_;
};

}  // namespace engine
