// Layers: window-sized nodes that place their origin at their position and may take touches,
// one at a time: accepting a touch-began claims the touch, and its moves, end or cancellation
// then come to this layer alone. Scenes: the roots the scene manager runs.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Touch;
class TouchDispatcher;

class Layer : public Node {
public:
    static constexpr int kDefaultTouchPriority = 0;

    static Layer* create() { return createObject<Layer>(); }
    ~Layer() override;
    // Window-sized, anchor point (0.5, 0.5), origin at the position.
    bool init() override;

    // A touch-enabled layer receives touches while it is in the running scene. Disabled, or
    // leaving the scene, it gets a touch-cancelled for every touch it still holds.
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    // Lower priorities are asked first; takes effect at the next registration.
    int getTouchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }

    // Returns whether the layer claims the touch.
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}

    void onEnter() override;
    void onExit() override;

private:
    void stopTakingTouches(TouchDispatcher& dispatcher);

    bool touchEnabled_ = false;
    int touchPriority_ = kDefaultTouchPriority;
};

class Scene : public Node {
public:
    static Scene* create() { return createObject<Scene>(); }
    // Window-sized, anchor point (0.5, 0.5), origin at the position.
    bool init() override;
};

}  // namespace engine
