// The hand-over from the Qt-free command line to the Qt program installed beside it, which
// opens the window, prints and writes PDF.
#pragma once

#include <string>

namespace clubdeco::cli {

/// The Qt program's file name: beside this program in a build tree, or under
/// ../libexec/clubdeco/ when installed.
inline constexpr const char* QtProgramName = "clubdeco-qt";

/// Replaces this process by the Qt program with the same arguments (argv[0] included), so
/// that it keeps the process, its exit status and its output. Throws TFailure when the Qt
/// program cannot be found or started.
[[noreturn]] void HandOverToQtProgram(char** argv);

} // namespace clubdeco::cli
