// The libFuzzer target of play: the input is a program of host actions (PlayProgram), run on the
// whole core through the test host with the invariants checked after every step.
#include <cstdint>

#include "FuzzSession.h"
#include "PlayProgram.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzSession(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    abortOnProblems(runPlayProgram(PlaySession::shared(), data, size));
    return 0;
}
