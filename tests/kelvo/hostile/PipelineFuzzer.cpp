// The libFuzzer target of the whole pipeline: one input holds a puzzle file and, after their
// marker lines, a save and a queue (a puzzle file alone gets a save and a queue of its first
// bridges). A failed invariant aborts, like a sanitizer report. Runs without a host, in a
// directory of its own that is removed at exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "PuzzlePipeline.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {

const std::string& runDirectory()
{
    static const std::string directory =
        (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/kelvo-fuzz-") +
        std::to_string(getpid());
    return directory;
}

void removeRunDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(runDirectory(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    engine::Clock::fix(1000);
    // Made before the exit handler is registered, so that it is still there when the handler runs.
    runDirectory();
    std::atexit(removeRunDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PuzzleDocuments documents = PuzzleDocuments::fromText(std::string(reinterpret_cast<const char*>(data), size));
    if (!documents.save && !documents.queue)
        documents = PuzzleDocuments::withProgress(documents.pzf);
    PipelineReport report = runPipeline(documents, runDirectory());
    for (const std::string& problem : report.problems)
        std::fprintf(stderr, "invariant: %s\n", problem.c_str());
    if (!report.problems.empty())
        std::abort();
    return 0;
}
