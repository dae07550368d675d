// The play session of a fuzz target: started once per process in a directory of its own (in
// memory where the system has it), removed at exit, with the log silenced. A failed invariant
// aborts, like a sanitizer report.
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

inline PlaySession& startFuzzSession()
{
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    std::filesystem::create_directories(fuzzDirectory());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(fuzzDirectory(), ignored);
    });
    if (!PlaySession::start(fuzzDirectory())) {
        std::fprintf(stderr, "the test host does not start\n");
        std::abort();
    }
    return PlaySession::shared();
}

inline void abortOnProblems(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems)
        std::fprintf(stderr, "invariant: %s\n", problem.c_str());
    if (!problems.empty())
        std::abort();
}
