// File utilities: the writable directory, the asset search path, and whole-file reads and writes.
// Every operation reports failure as a value; none throws.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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
    // Whole-file reads; false (and nothing stored) when the file cannot be read.
    bool getStringFromFile(const std::string& path, std::string* text) const;
    bool getDataFromFile(const std::string& path, std::vector<unsigned char>* data) const;
    // The same for a file of at most `limit` bytes; a larger one is not read, and `tooLarge`
    // (when given) tells it from one that cannot be read.
    bool getStringFromFile(const std::string& path, std::string* text, size_t limit, bool* tooLarge = nullptr) const;
    bool removeFile(const std::string& path) const;
    bool createDirectories(const std::string& path) const;
    // Replaces the file so that a crash at any moment leaves either the old or the new content:
    // write a temporary file in the same directory, flush it to disk, rename it over the old one.
    bool writeFileAtomically(const std::string& path, const std::string& contents) const;
    // Takes the contents piece by piece.
    using Sink = std::function<void(const char* data, size_t size)>;
    // The same for contents the producer hands to the sink piece by piece, straight into the
    // temporary file: a large document is never held whole in memory.
    bool writeFileAtomically(const std::string& path, const std::function<void(const Sink&)>& produce) const;

private:
    FileUtils();

    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
