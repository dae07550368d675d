// Dispatch of single touches to the claiming layers.
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"

namespace engine {

void TouchDispatcher::addLayer(Layer* layer, int priority)
{
    // A null layer is ignored like one that is already registered, so a handler's layer is never
    // null.
    if (!layer || hasLayer(layer))
        return;
    auto handler = std::make_shared<Handler>();
    handler->layer = layer;
    handler->priority = priority;
    // upper_bound finds the first handler with a greater priority, which keeps equal priorities in
    // order of registration: adding 5 to 0, 5, 9 gives 0, 5, 5, 9 with the new one third.
    auto after = std::upper_bound(handlers_.begin(), handlers_.end(), priority,
                                  [](int p, const std::shared_ptr<Handler>& h) { return p < h->priority; });
    handlers_.insert(after, handler);
}

void TouchDispatcher::removeLayer(const Layer* layer)
{
    // Erasing alone would not stop a dispatch under way, as the loops over copies of the list
    // still hold the handler; the flag makes them skip it.
    for (auto& handler : handlers_)
        if (handler->layer == layer)
            handler->removed = true;
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const std::shared_ptr<Handler>& h) { return h->layer == layer; }),
                    handlers_.end());
}

void TouchDispatcher::cancelClaims(const Layer* layer)
{
    // Callbacks may add or remove layers, so the loop runs over a copy; the shared pointers keep
    // each handler alive and its removed flag current.
    for (auto& handler : std::vector<std::shared_ptr<Handler>>(handlers_)) {
        if (handler->removed || handler->layer != layer)
            continue;
        std::vector<RefPtr<Touch>> claimed;
        // Emptied before the first callback, so that a nested dispatch finds no claim here and no
        // touch is cancelled twice.
        claimed.swap(handler->claimed);
        RefPtr<Layer> keep(handler->layer);
        for (const RefPtr<Touch>& touch : claimed)
            keep->touchCancelled(touch.get());
    }
}

bool TouchDispatcher::hasLayer(const Layer* layer) const
{
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const std::shared_ptr<Handler>& h) { return h->layer == layer; });
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<std::pair<int, PointF>>& fingers)
{
    for (const auto& [id, location] : fingers) {
        auto found = touches_.find(id);
        if (phase == TouchPhase::Began) {
            // The nested call erases the old touch, so found must not be used after it.
            if (found != touches_.end())
                dispatch(TouchPhase::Cancelled, {{id, found->second->getLocationInView()}});
            RefPtr<Touch> touch = makeObject<Touch>(id, location);
            touches_[id] = touch;
            began(touch);
            continue;
        }
        if (found == touches_.end())
            continue;
        RefPtr<Touch> touch = found->second;
        touch->moveTo(location);
        // Erased before the layer hears of it, so a callback already sees the finger as up; the
        // local reference keeps the touch alive.
        if (phase != TouchPhase::Moved)
            touches_.erase(found);
        followed(phase, touch);
    }
}

void TouchDispatcher::cancelAll()
{
    // Collected first because dispatch erases from touches_ as it goes.
    std::vector<std::pair<int, PointF>> fingers;
    for (const auto& [id, touch] : touches_)
        fingers.emplace_back(id, touch->getLocationInView());
    dispatch(TouchPhase::Cancelled, fingers);
}

void TouchDispatcher::began(Touch* touch)
{
    for (auto& handler : std::vector<std::shared_ptr<Handler>>(handlers_)) {
        if (handler->removed)
            continue;
        RefPtr<Layer> layer(handler->layer);
        if (layer->touchBegan(touch)) {
            // A layer that removed itself while accepting still swallows the touch, but no claim
            // is recorded.
            if (!handler->removed)
                handler->claimed.push_back(touch);
            return;
        }
    }
}

void TouchDispatcher::followed(TouchPhase phase, Touch* touch)
{
    for (auto& handler : std::vector<std::shared_ptr<Handler>>(handlers_)) {
        auto claim = std::find_if(handler->claimed.begin(), handler->claimed.end(),
                                  [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
        if (handler->removed || claim == handler->claimed.end())
            continue;
        // Dropped before the callback, which may change the claims and so invalidate the iterator.
        if (phase != TouchPhase::Moved)
            handler->claimed.erase(claim);
        RefPtr<Layer> layer(handler->layer);
        switch (phase) {
        case TouchPhase::Moved:
            layer->touchMoved(touch);
            break;
        case TouchPhase::Ended:
            layer->touchEnded(touch);
            break;
        // Only Cancelled gets here, as dispatch handles Began itself.
        default:
            layer->touchCancelled(touch);
            break;
        }
        return;
    }
}

}  // namespace engine
