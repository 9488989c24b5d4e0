// Output files on POSIX systems: a new file beside the target, synced, then renamed over it.
#include "platform/file_output.h"

#include "core/failure.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace clubdeco {

namespace {

[[noreturn]] void failWriting(const std::string& path, int error) {
    throw TFailure("Cannot write '" + path + "': " + std::strerror(error));
}

// Writes all of `text` to `fd`; returns 0 or the errno of the failure.
int writeAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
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

} // namespace

void WriteFileReplacing(const std::string& path, std::string_view text) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (path.empty() || !target.has_filename()) {
        failWriting(path, EISDIR);
    }
    // Beside the target, so that the rename stays on one file system and is atomic. The
    // mode 0666 leaves the usual permissions to the user's umask.
    static std::atomic<int> counter{0};
    const fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + ".part-" +
                                std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        failWriting(path, errno);
    }
    int error = writeAll(fd, text);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        failWriting(path, error);
    }
}

} // namespace clubdeco
