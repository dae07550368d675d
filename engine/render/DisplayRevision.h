// The revision of what the frames show: every change to the scene or to a texture counts it up,
// so that the frame loop can tell whether its last frame still shows the current state. No GL
// here, so that scene headers can count from their inline setters.
#pragma once

#include <cstdint>

namespace engine {
namespace DisplayRevision {

// Something visible changed: a frame drawn before no longer shows it.
void bump();
uint64_t current();

// Stores the value of something drawn, counting up only when it differs from the one held (a
// setter called with what it has, say in every frame, keeps an idle engine idle).
template <class T>
void assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    bump();
}

}  // namespace DisplayRevision
}  // namespace engine
