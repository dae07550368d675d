// Touch locations in window coordinates.
#include "engine/scene/Touch.h"

#include "engine/scene/SceneManager.h"

namespace engine {

PointF Touch::getLocation() const
{
    return SceneManager::shared().convertToGL(location_);
}

PointF Touch::getPreviousLocation() const
{
    return SceneManager::shared().convertToGL(previous_);
}

}  // namespace engine
