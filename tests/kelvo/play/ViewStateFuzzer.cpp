// The libFuzzer target of the view state: the input is the puzzle's "gui.xml" (ViewStateRun).
#include <cstdint>
#include <string>

#include "FuzzSession.h"
#include "ViewStateRun.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzSession(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    abortOnProblems(runViewState(PlaySession::shared(), std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
