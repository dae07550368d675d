// A fresh directory under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class TempDirectory {
public:
    TempDirectory()
    {
        char pattern[] = "/tmp/kelvo-test-XXXXXX";
        // Without a directory of its own the test has nowhere safe to write, nor anything it may
        // remove afterwards: stop the whole test program.
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp /tmp/kelvo-test-XXXXXX");
            std::abort();
        }
        path_ = pattern;
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
