// kelvo-console: opens one puzzle with the real core on the host's own contract classes (an
// embedded JVM, the console's host behind them) and plays it from commands on standard input;
// the platform log goes to standard error. Depends on the core, the bridges factory and the host jar.
#include <cstdlib>
#include <iostream>
#include <string>

#include "PuzzleConsole.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/jvm/JavaVm.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "generic/puzzle/ZTGenPuzzleParams.h"
#include "kelvo/ZTKelPuzzleFactory.h"

namespace {

struct Options {
    std::string writable;
    std::string family = "Kelvo";
    bool fixedTime = false;
    double time = 0;
    std::string puzzleId;
};

bool parse(int argc, char** argv, Options* options)
{
    for (int k = 1; k < argc; ++k) {
        std::string word = argv[k];
        bool hasValue = k + 1 < argc;
        if (word == "--writable" && hasValue) {
            options->writable = argv[++k];
        } else if (word == "--family" && hasValue) {
            options->family = argv[++k];
        } else if (word == "--time" && hasValue) {
            if (!PuzzleConsole::parseSeconds(argv[++k], &options->time))
                return false;
            options->fixedTime = true;
        } else if (word.rfind("--", 0) != 0 && options->puzzleId.empty()) {
            options->puzzleId = word;
        } else {
            return false;
        }
    }
    return !options->writable.empty() && !options->puzzleId.empty();
}

// Ends the process once the JVM runs. Its threads go on during an ordinary exit, and its signal
// check, seeing the process torn down under it, would print a warning into the console's output;
// every file is written and closed by then, so nothing is lost by skipping the teardown.
[[noreturn]] void leave(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::cerr << "usage: kelvo-console --writable DIR [--family NAME] [--time SECONDS] PUZZLE_ID\n";
        return 2;
    }
    engine::FileUtils::shared().setWritablePath(options.writable);
    if (!engine::startJavaVm(KELVO_CONSOLE_CLASS_PATH)) {
        std::cerr << "kelvo-console: the host's virtual machine did not start\n";
        return 1;
    }
    if (!engine::JniStaticMethod("com/zentoria/console/ConsoleHost", "install", "(Ljava/lang/String;)V")
             .callVoid(options.family)) {
        std::cerr << "kelvo-console: the console's host classes are missing\n";
        leave(1);
    }
    if (options.fixedTime)
        engine::Clock::fix(options.time);

    ZTKelPuzzleFactory::initSharedFactory();
    // The paths the application shell builds for the host's puzzle id.
    std::string directory = ZTAppUtils::getDataDir(options.puzzleId)->text();
    if (directory.empty()) {
        std::cerr << "kelvo-console: no data directory for the puzzle id " << options.puzzleId << "\n";
        leave(1);
    }
    ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams::create(
        engine::String::create(options.puzzleId), engine::String::create(directory + "/pzf.xml"),
        engine::String::create(directory + "/save.xml"), engine::String::create(), 1, 0));
    engine::AutoreleasePool::shared().drain();

    PuzzleConsole console;
    for (std::string line; std::getline(std::cin, line);)
        if (!console.run(line, std::cout))
            break;
    leave(0);
}
