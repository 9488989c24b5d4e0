// Loaded with LD_PRELOAD into the program under test: standard input gives its first
// FAIL_STANDARD_INPUT_AFTER bytes, then every read of it fails with EIO, as a disk or a
// terminal that goes away does, so that a test can tell a read error from the end of input.
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const auto next = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    static const char* after = std::getenv("FAIL_STANDARD_INPUT_AFTER");
    static size_t left = after != nullptr ? std::strtoull(after, nullptr, 10) : 0;
    if (fd != 0 || after == nullptr) {
        return next(fd, buffer, count);
    }
    if (left == 0) {
        errno = EIO;
        return -1;
    }
    const ssize_t got = next(fd, buffer, count < left ? count : left);
    if (got > 0) {
        left -= static_cast<size_t>(got);
    }
    return got;
}
