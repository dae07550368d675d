// kelvo-console: opens one puzzle with the real core on the host's own contract classes (an
// embedded JVM, the console's host behind them) and plays it from commands on standard input;
// the platform log goes to standard error. Depends on the core, the bridges factory and the host jar.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "PuzzleConsole.h"
#include "ToolOptions.h"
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

const char* const usage = "usage: kelvo-console --writable DIR [--family NAME] [--time SECONDS] PUZZLE_ID\n";

struct Options {
    std::string writable;
    std::string family = "Kelvo";
    bool fixedTime = false;
    double time = 0;
    std::string puzzleId;
};

engine::Result parse(int argc, char** argv, Options* options)
{
    ToolOptions reader;
    reader.text("--writable", &options->writable);
    reader.text("--family", &options->family);
    reader.option("--time", [options](const std::string& name, const std::string& value) {
        if (!PuzzleConsole::parseSeconds(value, &options->time))
            return ToolOptions::usageError(name + " wants seconds from 0 to " + std::to_string(static_cast<int64_t>(PuzzleConsole::maxSeconds)) +
                                           ", not \"" + value + "\"");
        options->fixedTime = true;
        return engine::Result::success();
    });
    std::vector<std::string> words;
    reader.words(&words, 1);
    if (engine::Result read = reader.read(argc, argv); !read)
        return read;
    if (options->writable.empty())
        return ToolOptions::usageError("no --writable directory given");
    if (words.empty())
        return ToolOptions::usageError("no puzzle id given");
    options->puzzleId = words[0];
    return engine::Result::success();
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
    if (engine::Result parsed = parse(argc, argv, &options); !parsed)
        return ToolOptions::reportUsageError("kelvo-console", usage, parsed);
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
    std::string directory;
    if (!ZTAppUtils::getDataDir(options.puzzleId, &directory)) {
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
