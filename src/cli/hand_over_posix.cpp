// The hand-over on POSIX systems: this program's own path from /proc/self/exe, then execv.
// The only platform-specific calls of the command line; another system needs its own file.
#include "cli/hand_over.h"
#include "core/failure.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace clubdeco::cli {

void HandOverToQtProgram(TQtProgram program, char** argv) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        throw TFailure("Cannot find the program's own file: " + error.message());
    }
    const fs::path dir = self.parent_path();
    const char* name = QtProgramFileName(program);
    const fs::path candidates[] = {
        dir / name,                                 // the build tree, or installed beside it
        dir / ".." / "libexec" / "clubdeco" / name, // installed
    };
    int reason = ENOENT;
    for (const fs::path& candidate : candidates) {
        ::execv(candidate.c_str(), argv);
        // Keep the most telling reason: a program that is there but cannot run.
        if (errno != ENOENT || reason == ENOENT) {
            reason = errno;
        }
    }
    throw TFailure("Cannot start " + std::string(name) + " beside " + self.string() + ": " +
                   std::strerror(reason));
}

} // namespace clubdeco::cli
