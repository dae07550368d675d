// Primitive drawing with the uniform-colour program: polygons filled in one colour under the
// current model-view matrix. Initialised on first use; reset after a context loss.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

namespace DrawPrimitives {

// Looks up the program and its uniforms if not done in the current context.
void init();
// Forgets the program state, so the next use initialises again.
void reset();
// Fills count points as a triangle fan, or as a strip when strip is set; one draw call.
void drawSolidPoly(const PointF* points, unsigned count, const RgbaF& color, bool strip = false);

}  // namespace DrawPrimitives
}  // namespace engine
