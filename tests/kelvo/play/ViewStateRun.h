// ViewStateRun: any bytes as the view state "gui.xml" of a real puzzle, loaded by the real board
// layer, then a few gestures and a close; the input of the view-state fuzz target and its share.
#pragma once

#include <string>
#include <vector>

class PlaySession;

// Each failed invariant: the layer's scale and position after loading and after each gesture,
// and the written file, which must read back as what the layer shows.
std::vector<std::string> runViewState(PlaySession& session, const std::string& gui);
