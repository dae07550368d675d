// The platform log. On desktop one line per message on stderr, "P/TAG: message" with P one of
// V D I W E; on Android the system log. Tests may install a sink that sees every line as well.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

void logMessage(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Receives every logged line besides the platform's own output; none removes it.
using LogSink = std::function<void(LogPriority priority, const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);

// The letter of a priority in the desktop form: V, D, I, W or E.
char logPriorityLetter(LogPriority priority);

}  // namespace engine
