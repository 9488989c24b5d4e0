// The hand-over on Windows: this program's own path from GetModuleFileNameW, then the Qt
// program started with the same command line and waited for, so that its exit status is ours.
// Windows has no exec(); this is the only platform-specific code of the command line there.
#include "cli/hand_over.h"
#include "core/failure.h"
#include "platform/windows_text.h"

#include <cstdlib>
#include <string>
#include <windows.h>

namespace clubdeco::cli {

namespace {

std::wstring ownPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw TFailure("Cannot find the program's own file: " +
                           windows::ErrorText(::GetLastError()));
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

void HandOverToQtProgram(TQtProgram which, char** /*argv*/) {
    const char* name = QtProgramFileName(which);
    const std::wstring self = ownPath();
    const std::wstring folder = self.substr(0, self.find_last_of(L"\\/") + 1);
    std::wstring program;
    windows::WideFromUtf8(name, program);
    program = folder + program + L".exe";

    // The command line exactly as this program got it, the program's name included: the Qt
    // program reads its arguments from it, as this one does.
    std::wstring commandLine = ::GetCommandLineW();
    // The Qt program is a GUI program: a console's standard handles reach it only when
    // passed explicitly, and `print` and `export` report through them.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &process)) {
        throw TFailure("Cannot start " + std::string(name) + " beside " +
                       windows::Utf8FromWide(self) + ": " + windows::ErrorText(::GetLastError()));
    }
    ::CloseHandle(process.hThread);
    // Ctrl+C reaches both processes on the console: the Qt program decides, this one waits
    // to pass its exit status on.
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    std::exit(static_cast<int>(status));
}

} // namespace clubdeco::cli
