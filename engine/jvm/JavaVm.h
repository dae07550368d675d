// A Java VM started inside a native process, for the tools and tests that run the core on Java
// host classes without a Java program around them. Links libjvm, which the core itself never does.
#pragma once

#include <string>

namespace engine {

// Starts the VM on the class path (jars joined by ':') with -Xcheck:jni, and hands it to the JNI
// glue as the library-load hook does. False when it cannot start: a process holds one VM at most.
bool startJavaVm(const std::string& classPath);

}  // namespace engine
