// Writing the files we export: C-locale decimals and replace-by-rename.
#include "core/file_output.h"

#include "core/failure.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace clubdeco {

std::string FormatDecimal(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        throw TFailure("A coordinate is too large to write");
    }
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

namespace {

[[noreturn]] void failWriting(const std::string& path, int error) {
    throw TFailure("Cannot write '" + path + "': " + std::strerror(error));
}

// Writes all of `text` to `fd`; returns 0 or the errno of the failure.
int writeAll(int fd, const std::string& text) {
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

void WriteFileReplacing(const std::string& path, const std::string& text) {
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
