// File utilities on POSIX.
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace engine {
namespace {

// Wraps POSIX file calls behind one shared object holding a writable directory and a list of
// search directories. Both are stored with a trailing separator, so a path is made by plain
// concatenation; an empty directory stays empty and thus means the current one. Reads go through a
// size limit into a local string that reaches the caller only on success. Writes go to a temporary
// file that is flushed and then renamed over the target, and failures come back as a Result or
// false.
std::string withTrailingSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Gives "a" for "a/b", "/" for "/x" and "." for "x", so the result can be opened as a directory in
// all three cases.
std::string parentDirectory(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A single write may take fewer bytes than asked, so the loop moves on by what was written until
// nothing is left.
bool writeAll(int fd, const char* data, size_t left)
{
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before any byte was written; the same piece is tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The error number is a parameter so that a caller can save errno, clean up, and still report the
// first cause.
Result failure(Result::Status status, const std::string& what, int error)
{
    return Result::failure(status, what + ": " + std::strerror(error));
}

// Reads what is left of the file into text, failing once it holds more than limit bytes.
Result readAll(int fd, const std::string& path, size_t limit, std::string* text)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure(Result::Status::readError, "cannot read " + path, errno);
        }
        // Zero bytes from read means the end of the file.
        if (got == 0)
            return Result::success();
        // Compares with the room left instead of adding sizes, which cannot overflow. With a limit
        // of 100 and 90 bytes held, 20 more fail since 20 > 10, while 10 more are accepted; the
        // min keeps the unsigned subtraction from wrapping.
        if (static_cast<size_t>(got) > limit - std::min(limit, text->size()))
            return Result::failure(Result::Status::tooLarge,
                                   path + " is larger than " + std::to_string(limit) + " bytes");
        text->append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

FileUtils& FileUtils::shared()
{
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils()
{
    char buffer[4096];
    // getcwd fails when the path does not fit the buffer; the writable path is then "./".
    writablePath_ = withTrailingSeparator(getcwd(buffer, sizeof buffer) ? buffer : ".");
}

void FileUtils::setWritablePath(const std::string& path)
{
    writablePath_ = withTrailingSeparator(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (auto& path : paths)
        addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path)
{
    searchPaths_.push_back(withTrailingSeparator(path));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty() || name.front() == '/')
        return name;
    // The first match wins, so earlier directories override later ones; a directory of that name
    // is passed over because only regular files count.
    for (auto& directory : searchPaths_) {
        std::string candidate = directory + name;
        if (isFileExist(candidate))
            return candidate;
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Result FileUtils::getStringFromFile(const std::string& path, std::string* text, size_t limit) const
{
    if (!isFileExist(path))
        return Result::failure(Result::Status::notFound, "File not found " + path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failure(Result::Status::readError, "cannot read " + path, errno);
    // A file that says it is too large is refused unread; one that grows while it is read stops
    // at the limit all the same.
    struct stat info {};
    std::string read;
    // If fstat fails, the read goes ahead and readAll alone enforces the limit. A file of exactly
    // limit bytes is accepted.
    Result result = ::fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > limit
                        ? Result::failure(Result::Status::tooLarge,
                                          path + " is larger than " + std::to_string(limit) + " bytes")
                        : readAll(fd, path, limit, &read);
    ::close(fd);
    // Swapping only on success keeps the caller's text intact after a failed or partial read; a
    // null text merely tests that the file can be read.
    if (result && text)
        text->swap(read);
    return result;
}

bool FileUtils::removeFile(const std::string& path) const
{
    // On POSIX, remove also deletes an empty directory.
    return !path.empty() && std::remove(path.c_str()) == 0;
}

bool FileUtils::createDirectories(const std::string& path) const
{
    if (path.empty())
        return false;
    std::string partial;
    std::stringstream parts(path);
    std::string part;
    if (path.front() == '/')
        partial = "/";
    // Creates one level at a time: "/a//b" makes "/a", then "/a/b", the empty part between the
    // slashes being skipped.
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        partial += part;
        // EEXIST also arises when a plain file has the name, which is why the result is decided by
        // the directory test at the end.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        partial += '/';
    }
    return isDirectoryExist(path);
}

Result FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const
{
    return writeFileAtomically(path, [&contents](const Sink& sink) { sink(contents.data(), contents.size()); });
}

Result FileUtils::writeFileAtomically(const std::string& path, const std::function<void(const Sink&)>& produce) const
{
    if (path.empty() || path.back() == '/')
        return Result::failure(Result::Status::writeError, "cannot write \"" + path + "\": no file name");
    // Next to the target, because rename replaces a file atomically only within one file system. A
    // leftover from an interrupted write is truncated by the open.
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure(Result::Status::writeError, "cannot write " + path, errno);
    // Small pieces are gathered, so that a document written element by element costs few calls.
    std::string buffer;
    bool failed = false;
    const size_t kBufferSize = 64 * 1024;
    produce([&](const char* data, size_t size) {
        if (failed)
            return;
        // The gathered bytes go out before the new piece, which keeps the order. With 60000 bytes
        // held, a piece of 10000 would pass 65536, so the buffer is written and the piece starts a
        // new one; a piece of 70000 is written directly.
        if (buffer.size() + size > kBufferSize) {
            failed = !writeAll(fd, buffer.data(), buffer.size());
            buffer.clear();
        }
        if (size > kBufferSize)
            failed = !writeAll(fd, data, size);
        else
            buffer.append(data, size);
    });
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool written = !failed && writeAll(fd, buffer.data(), buffer.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; its own failure counts too.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved before unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure(Result::Status::writeError, "cannot write " + path, error);
    }
    // The rename itself is durable only once the directory entry is on disk.
    int directory = ::open(parentDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure from here on does not change the result.
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return Result::success();
}

}  // namespace engine
