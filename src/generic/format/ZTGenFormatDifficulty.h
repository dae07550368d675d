// ZTGenFormatDifficulty: the difficulty scale of puzzle files, levels 1 to 7 with their names.
// On the engine's arrays and strings.
#pragma once

#include "engine/base/Array.h"

class ZTGenFormatDifficulty {
public:
    static int getMinValue() { return 1; }
    static int getMaxValue() { return 7; }
    // The names of levels 0 ("Not available") to 7, built on first use and kept for the process.
    static engine::Array* getNames();
};
