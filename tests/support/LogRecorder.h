// Collects the log lines written while it lives, in the desktop form "E/TAG: message".
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Log.h"

class LogRecorder {
public:
    LogRecorder()
    {
        engine::setLogSink([this](engine::LogPriority priority, const std::string& tag, const std::string& message) {
            lines_.push_back(std::string(1, engine::logPriorityLetter(priority)) + "/" + tag + ": " + message);
        });
    }
    ~LogRecorder() { engine::setLogSink(nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The lines since the last take.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(lines_);
        return taken;
    }

private:
    std::vector<std::string> lines_;
};
