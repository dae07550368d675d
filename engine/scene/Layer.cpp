// Layers, their touch registration, and scenes.
#include "engine/scene/Layer.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {
namespace {

// Gives layers and scenes the window's size, and keeps a layer's touch registration in step with
// its place in the running scene. A layer registers when it is both touch-enabled and running:
// setTouchEnabled handles a switch while running, onEnter and onExit the rest.
void makeWindowSized(Node& node)
{
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(PointF{0.5f, 0.5f});
    node.setContentSize(SceneManager::shared().getWinSize());
}

}  // namespace

Layer::~Layer()
{
    SceneManager::shared().getTouchDispatcher().removeLayer(this);
}

bool Layer::init()
{
    makeWindowSized(*this);
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    // Outside the running scene only the flag changes; onEnter reads it later.
    if (!isRunning())
        return;
    TouchDispatcher& dispatcher = SceneManager::shared().getTouchDispatcher();
    if (enabled)
        dispatcher.addLayer(this, touchPriority_);
    else
        stopTakingTouches(dispatcher);
}

void Layer::stopTakingTouches(TouchDispatcher& dispatcher)
{
    // The touches it claimed end for it now: their ends will not reach it any more.
    dispatcher.cancelClaims(this);
    dispatcher.removeLayer(this);
}

void Layer::onEnter()
{
    // Registering before Node::onEnter puts this layer ahead of its children, which enter and
    // register during that call.
    if (touchEnabled_)
        SceneManager::shared().getTouchDispatcher().addLayer(this, touchPriority_);
    Node::onEnter();
}

void Layer::onExit()
{
    stopTakingTouches(SceneManager::shared().getTouchDispatcher());
    Node::onExit();
}

bool Scene::init()
{
    makeWindowSized(*this);
    return true;
}

}  // namespace engine
