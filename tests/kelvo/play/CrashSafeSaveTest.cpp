// Crash-safe saving with the view: a worker process plays moves and pauses and is killed with
// SIGKILL at random moments, many times over. After each kill "save.xml", "queue.xml" and
// "gui.xml" are each a complete document (the old one or the new one, never a part), and the
// next worker reopens the puzzle from them with every invariant holding.
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/platform/TempDirectory.h"

extern char** environ;

namespace {

// Kills: enough to land in the middle of many writes, few enough for a CTest share.
const int kills = 30;
// The moments of the kills span a few moves and pauses of the worker; an emulated worker (a cross
// build's) is about ten times slower, and so is its span.
const int killSpanMs = *KELVO_EMULATOR ? 4000 : 400;

std::string dataDir(const std::string& directory)
{
    return directory + "/kelvo/puzzles/KelvoB07/KelvoB0701";
}

// A worker running in the directory, its standard output read through a pipe.
class Worker {
public:
    Worker(const std::string& directory, unsigned seed)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string seedText = std::to_string(seed);
        // A cross build's worker runs under its emulator, which the kill ends with it.
        std::vector<char*> arguments;
        const char* const emulator = KELVO_EMULATOR;
        if (*emulator)
            arguments.push_back(const_cast<char*>(emulator));
        for (const char* argument : {KELVO_KILL_WORKER, directory.c_str(), seedText.c_str()})
            arguments.push_back(const_cast<char*>(argument));
        arguments.push_back(nullptr);
        if (posix_spawn(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        output_ = fds[0];
    }
    ~Worker()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            close(output_);
    }
    // Waits for "ready"; false when the worker ended (or said nothing) first, with its exit code.
    bool ready(int* exitCode)
    {
        pollfd wait{output_, POLLIN, 0};
        char text[16] = {};
        if (pid_ <= 0 || poll(&wait, 1, 60000) != 1 || read(output_, text, sizeof text - 1) <= 0 ||
            std::string(text).rfind("ready", 0) != 0) {
            int status = 0;
            if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_)
                *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            pid_ = -1;
            return false;
        }
        return true;
    }
    void killNow()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// Empty when the file is missing or a complete document with that root; else what is wrong.
std::string documentProblem(const std::string& path, const char* root)
{
    if (access(path.c_str(), F_OK) != 0)
        return std::string();
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed)
        return path + " does not parse: " + parsed.description();
    if (std::string(document.document_element().name()) != root)
        return path + " has the root " + document.document_element().name();
    return std::string();
}

TEST(CrashSafeSaveTest, KillsAtRandomMomentsLeaveCompleteDocumentsThatReopen)
{
    TempDirectory directory;
    const std::string dir = dataDir(directory.path());
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "' && cp '" KELVO_PUZZLES_DIR "/KelvoB0701.pzf.xml' '" + dir +
                           "/pzf.xml'").c_str()),
              0);
    std::mt19937 random(16);
    int withAllThree = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        Worker worker(directory.path(), static_cast<unsigned>(round));
        int exitCode = 0;
        ASSERT_TRUE(worker.ready(&exitCode)) << "the worker could not reopen the puzzle: exit " << exitCode;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % killSpanMs));
        worker.killNow();
        for (const auto& [name, root] : {std::pair{"save.xml", "ssavn:save"}, std::pair{"queue.xml", "history"},
                                         std::pair{"gui.xml", "gui"}})
            EXPECT_EQ(documentProblem(dir + "/" + name, root), "");
        withAllThree += access((dir + "/save.xml").c_str(), F_OK) == 0 && access((dir + "/queue.xml").c_str(), F_OK) == 0 &&
                        access((dir + "/gui.xml").c_str(), F_OK) == 0;
    }
    // The last round's files must still open.
    Worker last(directory.path(), kills);
    int exitCode = 0;
    EXPECT_TRUE(last.ready(&exitCode)) << "the worker could not reopen the puzzle: exit " << exitCode;
    // The kills must have come after the worker wrote something, or nothing was tested.
    EXPECT_GT(withAllThree, kills / 2);
}

}  // namespace
