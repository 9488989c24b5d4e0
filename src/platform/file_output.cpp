// Output files on POSIX: the target resolved through its links, a temporary file beside it, a
// signal handler that removes that file when the program is interrupted, and the rename.
#include "platform/file_output.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace clubdeco {

namespace {

[[noreturn]] void failWriting(const std::string& path, int error) {
    throw TOutputFailure("Cannot write '" + path + "': " + std::strerror(error));
}

// Writes all of `bytes` to `fd`; returns 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file the bytes finally go to: `path` with every symbolic link followed, relative links
// from the folder of the link. Its status when it exists.
struct TTarget {
    std::string path;
    std::optional<struct stat> status;
};

TTarget resolveLinks(const std::string& path) {
    std::string current = path;
    // As many links as the system itself follows before it gives up with ELOOP.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return {current, std::nullopt};
            }
            failWriting(path, errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return {current, status};
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            failWriting(path, errno);
        }
        if (static_cast<std::size_t>(length) == link.size()) {
            failWriting(path, ENAMETOOLONG);
        }
        link.resize(static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : directoryOf(current) + "/" + link;
    }
    failWriting(path, ELOOP);
}

// What a target is when it is not a regular file, in the user's words.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO (named pipe)";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

[[noreturn]] void refuseKind(const std::string& path, mode_t mode) {
    throw TOutputFailure("Cannot write '" + path + "': it is " + kindOf(mode) +
                         ", not a regular file");
}

// The temporary file being written, for the signal handler: it removes the file and then lets
// the signal do what it would have done. Only async-signal-safe calls (unlink, sigaction,
// raise) run in the handler; the name is published only while signals are blocked.
// SIGQUIT (Ctrl+\) ends the program too, and SIGXFSZ a write past the file size limit.
constexpr std::array<int, 5> InterruptSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pending = 0;
struct sigaction previousActions[NSIG];
bool handled[NSIG];

extern "C" void removePartialFile(int signal) {
    if (pending) {
        ::unlink(pendingPath);
        pending = 0;
    }
    ::sigaction(signal, &previousActions[signal], nullptr);
    ::raise(signal); // delivered as the handler returns, with the earlier disposition
}

// Blocks the interrupt signals for its lifetime, so that publishing a name and creating or
// removing its file happen together.
class TSignalsBlocked {
  public:
    TSignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : InterruptSignals) {
            sigaddset(&blocked, signal);
        }
        ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~TSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TSignalsBlocked(const TSignalsBlocked&) = delete;
    TSignalsBlocked& operator=(const TSignalsBlocked&) = delete;

  private:
    sigset_t previous_;
};

// Installs the handler for the time of one write, except for a signal the program ignores
// (as under nohup), and puts the earlier handlers back afterwards.
class TInterruptCleanup {
  public:
    TInterruptCleanup() {
        struct sigaction action {};
        action.sa_handler = removePartialFile;
        sigemptyset(&action.sa_mask);
        for (const int signal : InterruptSignals) {
            struct sigaction current {};
            ::sigaction(signal, nullptr, &current);
            handled[signal] = current.sa_handler != SIG_IGN;
            if (handled[signal]) {
                ::sigaction(signal, &action, &previousActions[signal]);
            }
        }
    }
    ~TInterruptCleanup() {
        for (const int signal : InterruptSignals) {
            if (handled[signal]) {
                ::sigaction(signal, &previousActions[signal], nullptr);
            }
        }
    }
    TInterruptCleanup(const TInterruptCleanup&) = delete;
    TInterruptCleanup& operator=(const TInterruptCleanup&) = delete;
};

// Creates a new file ".cdXXXXXX" in `directory` with mode 0666 less the umask, and publishes
// its name to the handler. Returns the descriptor; throws for `path` on failure.
int createTemporary(const std::string& directory, const std::string& path) {
    static std::mt19937 random{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = directory + "/.cd";
        for (int i = 0; i < 6; ++i) {
            name += letters[pick(random)];
        }
        if (name.size() >= sizeof pendingPath) {
            failWriting(path, ENAMETOOLONG);
        }
        const TSignalsBlocked blocked;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::memcpy(pendingPath, name.c_str(), name.size() + 1);
            pending = 1;
            return fd;
        }
        if (errno != EEXIST) {
            failWriting(path, errno);
        }
    }
    failWriting(path, EEXIST);
}

// The replaced file's owner, group and permission bits for the new one. The owner can be
// given away only by root; the group where the user belongs to it; the bits always. The
// bits come last: a change of owner clears set-user-ID.
int keepAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// One write at a time: the handler knows one temporary file.
std::mutex writing;

} // namespace

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.ends_with('/')) {
        failWriting(path, EISDIR);
    }
    // The system's own view first: it also follows the links under /proc (/dev/stdout to a
    // pipe), whose text names no file.
    struct stat followed {};
    if (::stat(path.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode)) {
        refuseKind(path, followed.st_mode);
    }
    const TTarget target = resolveLinks(path);
    if (target.status && !S_ISREG(target.status->st_mode)) {
        refuseKind(path, target.status->st_mode);
    }

    const std::lock_guard lock(writing);
    const TInterruptCleanup cleanup;
    // Beside the target, so that the rename stays on one file system and is atomic.
    const int fd = createTemporary(directoryOf(target.path), path);
    // The old file's permissions before any byte: a private file's new content is never
    // readable by others, not even while it is written.
    int error = target.status ? keepAttributes(fd, *target.status) : 0;
    if (error == 0) {
        error = writeAll(fd, bytes);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    const TSignalsBlocked blocked;
    if (error == 0 && ::rename(pendingPath, target.path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(pendingPath);
    }
    pending = 0;
    if (error != 0) {
        failWriting(path, error);
    }
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    return (status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void WriteStandardOutput(std::string_view bytes) {
    if (const int error = writeAll(STDOUT_FILENO, bytes); error != 0) {
        throw TOutputFailure(std::string("Cannot write to standard output: ") +
                             std::strerror(error));
    }
}

void WriteOutput(const std::string& path, std::string_view bytes) {
    if (path == "-") {
        WriteStandardOutput(bytes);
    } else {
        WriteFileReplacing(path, bytes);
    }
}

} // namespace clubdeco
