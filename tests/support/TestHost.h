// The test host: the host's own contract classes in a JVM embedded in this process, with
// -Xcheck:jni, reaching a Java double of the host as the current host. Tests start it, set its
// answers and read back its calls.
#pragma once

#include <string>
#include <vector>

class TestHost {
public:
    // Full: the host's contract classes, every host method the core calls. Bare: reduced copies of
    // those classes without the methods (and without the bridges activity class at all).
    enum class Variant { Full, Bare };

    // Starts the JVM with the variant's classes and hands it to the engine's JNI glue, as the
    // library-load hook does. Once per process; false when it cannot start or another variant runs.
    static bool start(Variant variant = Variant::Full);

    // Answers for a method ("GenAppUtils.getDeviceDensity") or for one exact call as recorded
    // ("GenPuzzleActivity.getNativeColorResource(\"mode_grey\")"). Texts in the host's ASCII form:
    // \uXXXX stands for any UTF-16 unit. Numbers and booleans are written as Java reads them.
    static void setAnswer(const std::string& key, const std::string& answer);
    static void setNullAnswer(const std::string& key);
    // Makes the method throw an IllegalStateException with that message.
    static void setFailure(const std::string& method, const std::string& message);
    // Forgets every answer, failure and recorded call.
    static void reset();
    // The calls since the last take, as recorded: "Class.method(arguments)", texts quoted in the
    // ASCII form.
    static std::vector<std::string> takeCalls();
};
