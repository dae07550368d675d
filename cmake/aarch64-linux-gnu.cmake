# Cross build for 64-bit ARM Linux (the processor of arm64-v8a phones) with Debian's cross
# compiler and the :arm64 multiarch libraries; programs of the build run under qemu-user.
# Used by tools/cross-test.sh arm64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries, headers and CMake packages of the target only; programs (javac, the generators'
# interpreters) of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# CTest, gtest discovery and the build's generators run the target's programs through this.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)

# The target's JDK gives the JVM the tests embed; the build machine's compiles the Java sources.
set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-arm64 CACHE PATH "the target's JDK")
set(KELVO_BUILD_JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
set(Java_JAVA_EXECUTABLE ${KELVO_BUILD_JAVA_HOME}/bin/java CACHE FILEPATH "java of the build machine")
set(Java_JAVAC_EXECUTABLE ${KELVO_BUILD_JAVA_HOME}/bin/javac CACHE FILEPATH "javac of the build machine")
set(Java_JAR_EXECUTABLE ${KELVO_BUILD_JAVA_HOME}/bin/jar CACHE FILEPATH "jar of the build machine")
set(Java_JAVADOC_EXECUTABLE ${KELVO_BUILD_JAVA_HOME}/bin/javadoc CACHE FILEPATH "javadoc of the build machine")
