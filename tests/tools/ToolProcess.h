// Running a tool of the build as a process, its standard input from a text and its outputs kept;
// the file helpers its tests share (the data directory of a puzzle among them). On the shell (std::system) and a test's temporary directory.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/TempDirectory.h"
#include "generic/host/ZTAppUtils.h"

struct ToolRun {
    // The exit status, -1 when the tool did not exit by itself.
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The data directory of a puzzle under a writable directory, as the core computes it.
inline std::string puzzleDataDir(const std::string& writable, const std::string& id, const std::string& family = "Kelvo")
{
    std::string dir;
    EXPECT_TRUE(ZTAppUtils::dataDirUnder(writable + "/", family, id, &dir)) << id;
    return dir;
}

// Runs the tool with the arguments (already quoted for the shell); its input, output and errors
// go through files of the directory.
inline ToolRun runTool(const std::string& tool, const std::string& arguments, const TempDirectory& directory,
                       const std::string& input = std::string())
{
    std::ofstream(directory.file("input")) << input;
    // A cross build's tools run under its emulator.
    const std::string emulator = KELVO_EMULATOR;
    std::string command = (emulator.empty() ? "" : "'" + emulator + "' ") + "'" + tool + "' " + arguments + " < '" +
                          directory.file("input") + "' > '" + directory.file("output") + "' 2> '" +
                          directory.file("errors") + "'";
    ToolRun run;
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = linesOf(readFile(directory.file("output")));
    run.err = readFile(directory.file("errors"));
    return run;
}
