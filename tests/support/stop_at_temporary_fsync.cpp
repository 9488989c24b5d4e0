// Loaded with LD_PRELOAD into the program under test: stops the process (SIGSTOP) as it syncs
// an output's temporary file (".cd…"), so that a test can interrupt an export at that very
// point without guessing at timing; with STOP_AT_TEMPORARY_WRITE set, at the first write into
// it instead, so that a test sees the file as it is before any byte.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool isTemporary(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0) {
        return false;
    }
    target[length] = '\0';
    const char* name = std::strrchr(target, '/');
    return name != nullptr && std::strncmp(name + 1, ".cd", 3) == 0;
}

const bool AtWrite = std::getenv("STOP_AT_TEMPORARY_WRITE") != nullptr;

} // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    static bool stopped = false;
    if (AtWrite && !stopped && fd > 2 && isTemporary(fd)) {
        stopped = true;
        std::raise(SIGSTOP);
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    return next(fd, bytes, count);
}

extern "C" int fsync(int fd) {
    if (!AtWrite && isTemporary(fd)) {
        std::raise(SIGSTOP);
    }
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return next(fd);
}
