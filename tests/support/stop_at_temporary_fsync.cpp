// Loaded with LD_PRELOAD into the program under test: stops the process (SIGSTOP) as it syncs
// an output's temporary file (".cd…"), so that a test can interrupt an export at that very
// point without guessing at timing.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

extern "C" int fsync(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length > 0) {
        target[length] = '\0';
        const char* name = std::strrchr(target, '/');
        if (name != nullptr && std::strncmp(name + 1, ".cd", 3) == 0) {
            std::raise(SIGSTOP);
        }
    }
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return next(fd);
}
