// Start-up of a command-line process on Windows: the UTF-16 command line and binary streams.
#include "platform/program.h"
#include "platform/windows_text.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

// shellapi.h needs the declarations of windows.h first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace clubdeco {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        arguments.push_back(windows::Utf8FromWide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

void UseBinaryStandardStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

} // namespace clubdeco
