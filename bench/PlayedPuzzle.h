// The core on the test host for the measurements: a writable directory of the run, the host with
// its family name, the bridges factory, and a sample puzzle opened afresh with some of its solving
// moves played. Shared by the benches of the model and of the board view.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TestHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleParams.h"
#include "kelvo/ZTKelModelBoard.h"
#include "kelvo/ZTKelPuzzleFactory.h"

// A puzzle file "<id>.pzf.xml" and its solving moves "<id>.moves" in the directory.
struct Sample {
    const char* id;
    const char* directory;
};

inline std::string readFile(const std::string& path)
{
    std::string text;
    // A file that is not there reads as the empty text.
    static_cast<void>(engine::FileUtils::shared().getStringFromFile(path, &text));
    return text;
}

// The writable directory of the run, removed when the process ends.
inline char writable[] = "/tmp/kelvo-bench-XXXXXX";

inline void removeWritable()
{
    std::system((std::string("rm -rf '") + writable + "'").c_str());
}

// Once per process: a fresh writable directory, the host with its family name, the factory.
inline bool startCore()
{
    static const bool started = [] {
        if (!mkdtemp(writable) || std::atexit(removeWritable) != 0 || !TestHost::start())
            return false;
        engine::FileUtils::shared().setWritablePath(std::string(writable) + "/");
        TestHost::setAnswer("GenAppUtils.getFamilyName", "Kelvo");
        ZTKelPuzzleFactory::initSharedFactory();
        return true;
    }();
    return started;
}

// The sample's data directory; the samples' ids always name one.
inline std::string dataDirectory(const Sample& sample)
{
    std::string directory;
    static_cast<void>(ZTAppUtils::getDataDir(sample.id, &directory));
    return directory;
}

inline ZTGenPuzzleParams* paramsFor(const Sample& sample)
{
    const std::string directory = dataDirectory(sample);
    return ZTGenPuzzleParams::create(engine::String::create(sample.id), engine::String::create(directory + "/pzf.xml"),
                                     engine::String::create(directory + "/save.xml"), engine::String::create(), 1, 0);
}

inline ZTKelModelBoard* openBoard()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    return puzzle ? dynamic_cast<ZTKelModelBoard*>(puzzle->getBoard()) : nullptr;
}

// The sample opened afresh (no save, queue or view state) with the given share of its solving moves played,
// each a recorded change; none (and the benchmark skipped) when it does not open.
inline ZTKelModelBoard* openPlayed(benchmark::State& state, const Sample& sample, double share)
{
    if (!startCore()) {
        state.SkipWithError("the test host did not start");
        return nullptr;
    }
    auto& files = engine::FileUtils::shared();
    const std::string directory = dataDirectory(sample);
    files.createDirectories(directory);
    static_cast<void>(files.writeFileAtomically(directory + "/pzf.xml", readFile(std::string(sample.directory) + "/" + sample.id + ".pzf.xml")));
    files.removeFile(directory + "/save.xml");
    files.removeFile(directory + "/queue.xml");
    files.removeFile(directory + "/gui.xml");
    ZTGenPuzzle::loadPuzzle(paramsFor(sample));
    ZTKelModelBoard* board = openBoard();
    if (!board || board->getCellsCount() == 0) {
        state.SkipWithError("the sample puzzle did not open");
        return nullptr;
    }
    std::vector<std::string> moves;
    std::istringstream lines(readFile(std::string(sample.directory) + "/" + sample.id + ".moves"));
    for (std::string line; std::getline(lines, line);)
        moves.push_back(line);
    for (size_t k = 0; k < static_cast<size_t>(static_cast<double>(moves.size()) * share); ++k) {
        int a = 0, b = 0, value = 0;
        if (std::sscanf(moves[k].c_str(), "join %d %d %d", &a, &b, &value) == 3)
            board->setBridgeCurrent(board->getBridgesMap()->getBridgeIndex(a, b), value);
    }
    engine::AutoreleasePool::shared().drain();
    return board;
}
