/*
 * Writes a byte buffer into a new temporary file ending in the given suffix, for readers that take
 * a path, and unlinks it on destruction; failing to create or fill the file aborts.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The fuzzer's input as a file, for readers that take a path; removed when it goes.
class FuzzFile final {
public:
    FuzzFile(const uint8_t* data, std::size_t size, const char* suffix) {
        std::string pattern = "/tmp/kestrane-fuzz-XXXXXX";
        pattern += suffix;
        // mkstemps replaces the six X's and leaves the last suffix-length characters untouched, so
        // the suffix survives.
        const int descriptor = ::mkstemps(pattern.data(), int(std::char_traits<char>::length(suffix)));
        if (descriptor < 0)
            std::abort();
        // Loops because write may store fewer bytes than asked.
        for (std::size_t written = 0; written < size;) {
            const ssize_t count = ::write(descriptor, data + written, size - written);
            if (count <= 0)
                std::abort();
            written += std::size_t(count);
        }
        ::close(descriptor);
        path_ = pattern;
    }
    ~FuzzFile() { ::unlink(path_.c_str()); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
