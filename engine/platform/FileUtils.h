// File utilities: the writable directory, the asset search path, and whole-file reads and writes.
// Every operation reports failure as a value; none throws. On POSIX.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    // The directory the application may write to, always reported with a trailing separator.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    // Directories searched, in order, for relative asset names.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The first existing file of that name along the search path; an absolute name or one
    // found nowhere is returned as it is.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // The bound of the core's own reads. Far above any file the core reads (the puzzle file of the
    // largest board, its save, queue and view state take a few megabytes at most), it only keeps
    // something that is no document of ours from taking the memory of the process.
    static constexpr size_t kReadLimit = size_t{256} << 20;

    // Reads the whole regular file into text, or fails and stores nothing: notFound without one,
    // tooLarge (read no further) when it holds more than limit bytes, readError otherwise.
    Result getStringFromFile(const std::string& path, std::string* text, size_t limit = kReadLimit) const;
    bool removeFile(const std::string& path) const;
    bool createDirectories(const std::string& path) const;
    // Replaces the file so that a crash at any moment leaves either the old or the new content:
    // write a temporary file in the same directory, flush it to disk, rename it over the old one.
    // Fails with writeError, and leaves the old file, when any step fails.
    Result writeFileAtomically(const std::string& path, const std::string& contents) const;
    // Takes the contents piece by piece.
    using Sink = std::function<void(const char* data, size_t size)>;
    // The same for contents the producer hands to the sink piece by piece, straight into the
    // temporary file: a large document is never held whole in memory.
    Result writeFileAtomically(const std::string& path, const std::function<void(const Sink&)>& produce) const;

private:
    FileUtils();

    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
