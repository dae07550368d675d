// The play fuzz targets' inputs without the sanitizers: the kept play programs and view states
// (tests/kelvo/play/seeds), each run as the targets run it (the small phone, the host's queries
// answered in the process, lost contexts swept, the engine started before the first input), and
// the empty program, which is what every input costs before its first step. Reports inputs per
// second; the targets' own figures under the sanitizers come from libFuzzer's exec/s.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PlayProgram.h"
#include "PlaySession.h"
#include "ViewStateRun.h"
#include "engine/platform/Log.h"

namespace {

// In memory, as the targets run.
char writable[] = "/dev/shm/kelvo-fuzz-inputs-XXXXXX";

void removeWritable()
{
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
}

bool started()
{
    static const bool ready = [] {
        // As the targets draw: on the calling thread, with unoptimised shaders.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("GALLIVM_PERF", "no_opt", 0);
        engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
        if (!mkdtemp(writable) || std::atexit(removeWritable) != 0 ||
            !PlaySession::start(writable, PlaySession::kSmallPhone, PlaySession::HostQueries::Native,
                                PlaySession::ContextLoss::Swept))
            return false;
        PlaySession::shared().begin();
        return true;
    }();
    return ready;
}

// The inputs of a seed folder, by name.
std::vector<std::string> inputs(const std::string& folder)
{
    std::vector<std::string> texts;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KELVO_SEEDS_DIR) + "/" + folder))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
        texts.push_back(PlaySession::readFile(path));
    return texts;
}

// Runs every input once per iteration.
template <class Run>
void runAll(benchmark::State& state, const std::vector<std::string>& all, Run run)
{
    if (!started()) {
        state.SkipWithError("the test host does not start");
        return;
    }
    long problems = 0;
    long runs = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const std::string& input : all)
            problems += static_cast<long>(run(input).size());
        runs += static_cast<long>(all.size());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.counters["inputs"] = static_cast<double>(all.size());
    state.counters["inputs_per_s"] = runs / seconds;
    state.counters["problems"] = static_cast<double>(problems);
}

std::vector<std::string> playProgram(const std::string& program)
{
    return runPlayProgram(PlaySession::shared(), reinterpret_cast<const uint8_t*>(program.data()), program.size());
}

void emptyProgram(benchmark::State& state)
{
    runAll(state, std::vector<std::string>(50), playProgram);
}

void playSeeds(benchmark::State& state)
{
    runAll(state, inputs("play"), playProgram);
}

void viewStateSeeds(benchmark::State& state)
{
    runAll(state, inputs("gui"), [](const std::string& gui) { return runViewState(PlaySession::shared(), gui); });
}

}  // namespace

BENCHMARK(emptyProgram)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(playSeeds)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(viewStateSeeds)->Unit(benchmark::kMillisecond)->MinTime(2);
