// The size of the window the scene manager draws into, in points. The scene manager keeps it
// current; code outside the scene graph (host calls) reads it here.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

SizeF windowSize();
void setWindowSize(SizeF size);

}  // namespace engine
