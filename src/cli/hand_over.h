// The hand-over from the Qt-free command line to the Qt programs installed beside it: the one
// that writes PDF on Qt Gui alone, and the one that opens the window and prints.
#pragma once

#include <string>

namespace clubdeco::cli {

/// The Qt programs' file names: beside this program in a build tree, or under
/// ../libexec/clubdeco/ when installed.
inline constexpr const char* QtProgramName = "clubdeco-qt";
inline constexpr const char* PdfProgramName = "clubdeco-pdf";

/// Which Qt program a command needs.
enum class TQtProgram {
    Window, ///< clubdeco-qt: the window and printing (Qt Widgets, its print support, CUPS)
    Pdf,    ///< clubdeco-pdf: PDF and artwork on Qt Gui alone
};

/// The program's file name.
inline const char* QtProgramFileName(TQtProgram program) {
    return program == TQtProgram::Pdf ? PdfProgramName : QtProgramName;
}

/// Replaces this process by the Qt program with the same arguments (argv[0] included), so
/// that it keeps the process, its exit status and its output. Throws TFailure when the Qt
/// program cannot be found or started.
[[noreturn]] void HandOverToQtProgram(TQtProgram program, char** argv);

} // namespace clubdeco::cli
