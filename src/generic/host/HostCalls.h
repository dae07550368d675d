// The host calls of the generic puzzle activity: callbacks that tell the host what happened and
// queries of its appearance, orientation, colours and texts. Each answers its fallback (and logs)
// when the host lacks the method or it throws. A product's own activity has its calls beside it.
#pragma once

#include <string>

#include "engine/base/Value.h"

// Tells the host the open puzzle's state changed, with one of the change notifier's codes.
void puzzleChanged(int code);
// The device's orientation in quarter turns 0 to 3 (-1 when the host cannot tell), turned a
// quarter further when it contradicts the window's shape.
int getDeviceOrientation();
bool getIsDarkmode();
// The colour resource as the host packs it (0xRRGGBB in the low bytes); 0 when missing.
int getColorFromResource(const std::string& name);
// The host's text for the key, a new autoreleased string; the key itself when the host has none.
engine::String* localizedString(const std::string& key);
void exitPuzzle();
void playPrevPuzzle();
void playNextPuzzle();
