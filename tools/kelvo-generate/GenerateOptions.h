// GenerateOptions: kelvo-generate's command line, read and checked in one place: every number
// must read whole and lie in its range, and the options of one puzzle and of a volume do not mix.
#pragma once

#include <cstdint>
#include <string>

#include "PuzzleGenerator.h"
#include "engine/base/Result.h"
#include "kelvo/solver/PuzzleHeader.h"

struct GenerateOptions {
    int width = 7;
    int height = 7;
    uint64_t seed = 1;
    int difficulty = 0;  // 0: any, the header gives the grade measured
    PuzzleShape shape;
    PuzzleHeader header;
    bool named = false;  // --name given; otherwise the name follows the grade measured
    // One puzzle: its file (standard output when empty) and its moves.
    std::string out;
    std::string moves;
    // A volume: its folder, its size and the threads that generate it.
    std::string volume;
    int count = 0;
    int jobs = 1;
};

extern const char* const generateUsage;

// A usage error with its reason when the command line is not one kelvo-generate takes.
engine::Result readGenerateOptions(int argc, char** argv, GenerateOptions* options);
