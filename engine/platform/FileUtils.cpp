// File utilities on POSIX.
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

std::string withTrailingSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string parentDirectory(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const char* data, size_t left)
{
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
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
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::getStringFromFile(const std::string& path, std::string* text) const
{
    std::vector<unsigned char> data;
    if (!text || !getDataFromFile(path, &data))
        return false;
    text->assign(data.begin(), data.end());
    return true;
}

bool FileUtils::getDataFromFile(const std::string& path, std::vector<unsigned char>* data) const
{
    if (!data || !isFileExist(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<unsigned char> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    data->swap(read);
    return true;
}

bool FileUtils::getStringFromFile(const std::string& path, std::string* text, size_t limit, bool* tooLarge) const
{
    if (tooLarge)
        *tooLarge = false;
    if (!text || !isFileExist(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in)
        return false;
    if (static_cast<unsigned long long>(size) > limit) {
        if (tooLarge)
            *tooLarge = true;
        return false;
    }
    // No more than the size seen is read, also from a file that grows meanwhile.
    std::string read(static_cast<size_t>(size), '\0');
    in.read(&read[0], static_cast<std::streamsize>(read.size()));
    if (in.bad())
        return false;
    read.resize(static_cast<size_t>(in.gcount()));
    text->swap(read);
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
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
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        partial += part;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        partial += '/';
    }
    return isDirectoryExist(path);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const
{
    return writeFileAtomically(path, [&contents](const Sink& sink) { sink(contents.data(), contents.size()); });
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::function<void(const Sink&)>& produce) const
{
    if (path.empty() || path.back() == '/')
        return false;
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Small pieces are gathered, so that a document written element by element costs few calls.
    std::string buffer;
    bool failed = false;
    const size_t kBufferSize = 64 * 1024;
    produce([&](const char* data, size_t size) {
        if (failed)
            return;
        if (buffer.size() + size > kBufferSize) {
            failed = !writeAll(fd, buffer.data(), buffer.size());
            buffer.clear();
        }
        if (size > kBufferSize)
            failed = !writeAll(fd, data, size);
        else
            buffer.append(data, size);
    });
    bool written = !failed && writeAll(fd, buffer.data(), buffer.size()) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable only once the directory entry is on disk.
    int directory = ::open(parentDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

}  // namespace engine
