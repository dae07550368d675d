// PlayProgram: a program of host actions decoded from any bytes (touches of one or two fingers
// in any order, clock steps and frames, every entry of the shell, rotations, surface loss,
// puzzle switches, odd parameters) and its run on the play session with the invariants checked
// after every step. The input of the play fuzz target and of its CTest share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PlaySession;

// Runs the program the bytes decode to from a fresh start; returns each failed invariant, with
// the step that broke it. A program always ends with a close and a reopening; steps after the
// 32nd are not run.
std::vector<std::string> runPlayProgram(PlaySession& session, const uint8_t* data, size_t size);
// A random program of the given number of actions, as bytes, for a fixed seed.
std::vector<uint8_t> randomPlayProgram(uint32_t seed, int actions);
