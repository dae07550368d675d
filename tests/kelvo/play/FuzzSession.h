// The play session of a fuzz target: started once per process on the small phone in a directory
// of its own (in memory where the system has it), removed at exit, with the log silenced. A failed
// invariant aborts, like a sanitizer report. Included by the one source file of each target.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "PlaySession.h"
#include "engine/platform/Log.h"

inline const std::string& fuzzDirectory()
{
    static const std::string directory =
        (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/kelvo-play-") +
        std::to_string(getpid());
    return directory;
}

// The JVM takes SIGSEGV itself and keeps its allocations to the end, hence no leak check. A small
// quarantine and two frames of allocation stack keep the allocator from dominating a run; a report
// to study is best reproduced with ASAN_OPTIONS giving the full ones.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0:malloc_context_size=2:quarantine_size_mb=16";
}

// The target's own libFuzzer options, put before the command line's so that it can override
// them: the JVM handles SIGSEGV and keeps its allocations; the log of the core goes to stderr,
// silenced; the entropic schedule, whose bookkeeping took a sixth of a run over the many
// features of the whole core, is left off.
inline void addFuzzerDefaults(int* argc, char*** argv)
{
    static std::vector<char*> arguments;
    static const char* const defaults[] = {"-handle_segv=0", "-detect_leaks=0", "-close_fd_mask=2", "-entropic=0"};
    arguments.assign(*argv, *argv + 1);
    for (const char* option : defaults)
        arguments.push_back(const_cast<char*>(option));
    arguments.insert(arguments.end(), *argv + 1, *argv + *argc);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
}

inline PlaySession& startFuzzSession(int* argc, char*** argv)
{
    addFuzzerDefaults(argc, argv);
    // Frames this small rasterise faster on the calling thread than handed to a pool of threads.
    setenv("LP_NUM_THREADS", "0", 0);
    // The driver compiles the programs the core makes again after every lost context (when its
    // shader cache does not hold them): unoptimised they compile in a fraction of the time, and
    // draw frames this small as fast.
    setenv("GALLIVM_PERF", "no_opt", 0);
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    std::filesystem::create_directories(fuzzDirectory());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(fuzzDirectory(), ignored);
    });
    if (!PlaySession::start(fuzzDirectory(), PlaySession::kSmallPhone, PlaySession::HostQueries::Native,
                            PlaySession::ContextLoss::Swept)) {
        std::fprintf(stderr, "the test host does not start\n");
        std::abort();
    }
    // The engine starts here, not in the first input: an input run alone then starts where it
    // started among others.
    PlaySession::shared().begin();
    return PlaySession::shared();
}

inline void abortOnProblems(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems)
        std::fprintf(stderr, "invariant: %s\n", problem.c_str());
    if (!problems.empty())
        std::abort();
}
