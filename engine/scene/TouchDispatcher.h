// The touch dispatcher, one touch at a time: a layer claims a touch by accepting its touch-began;
// the moves, the end or the cancellation of that touch then go to the claiming layers only.
// Layers are asked in ascending priority, equal priorities in order of registration; a claiming
// layer swallows the touch, so no later layer sees it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/Touch.h"

namespace engine {

class Layer;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    // A layer registered again keeps its first registration.
    void addLayer(Layer* layer, int priority);
    // The layer gets nothing more, not even for the touches it claimed.
    void removeLayer(const Layer* layer);
    // The layer gets a touch-cancelled for each touch it claimed and nothing more of them; the
    // fingers stay down. For a layer that stops taking touches while fingers are on it.
    void cancelClaims(const Layer* layer);
    bool hasLayer(const Layer* layer) const;

    // One phase for some fingers, each an id and a view location. Phases other than began for
    // an id that is not down are ignored. A began for an id that is down already cancels that
    // touch first: the host lost its end, and hosts reuse ids, so it must not block the id.
    void dispatch(TouchPhase phase, const std::vector<std::pair<int, PointF>>& fingers);
    // Cancels every finger that is down, as if the host had.
    void cancelAll();
    bool hasTouches() const { return !touches_.empty(); }

private:
    struct Handler {
        Layer* layer;
        int priority;
        std::vector<RefPtr<Touch>> claimed;
        bool removed = false;
    };
    void began(Touch* touch);
    void followed(TouchPhase phase, Touch* touch);

    std::vector<std::shared_ptr<Handler>> handlers_;
    std::map<int, RefPtr<Touch>> touches_;  // fingers that are down
};

}  // namespace engine
