// The platform log: stderr on desktop, the system log on Android.
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Value.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

// Formats a printf-style message, writes it to the platform's output, then hands the same text to
// an installed sink. The sink lives in a function-local static, constructed on first use, so it
// exists even for a message logged during static initialisation.
LogSink& sink()
{
    static LogSink installed;
    return installed;
}

}  // namespace

char logPriorityLetter(LogPriority priority)
{
    switch (priority) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    }
    return 'E';
}

void logMessage(LogPriority priority, const char* tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string message = format ? formatText(format, arguments) : std::string();
    va_end(arguments);
    // A null tag or format becomes empty text, since std::string must not be built from a null
    // pointer.
    std::string tagText = tag ? tag : "";
#ifdef __ANDROID__
    static const int androidPriorities[] = {ANDROID_LOG_VERBOSE, ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN,
                                            ANDROID_LOG_ERROR};
    __android_log_write(androidPriorities[static_cast<int>(priority)], tagText.c_str(), message.c_str());
#else
    std::fprintf(stderr, "%c/%s: %s\n", logPriorityLetter(priority), tagText.c_str(), message.c_str());
    std::fflush(stderr);
#endif
    // An empty std::function throws when called, so it is tested first; installing an empty sink
    // therefore turns forwarding off.
    if (sink())
        sink()(priority, tagText, message);
}

void setLogSink(LogSink newSink)
{
    sink() = std::move(newSink);
}

}  // namespace engine
