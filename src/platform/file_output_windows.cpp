// Output files and standard output on Windows: the target's final path through its links, a
// temporary file beside it, a console handler that removes that file when the program is
// interrupted, and MoveFileExW over the target.
#include "platform/file_output.h"
#include "platform/windows_text.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <windows.h>

namespace clubdeco {

namespace {

[[noreturn]] void failWriting(const std::string& path, DWORD error) {
    throw TOutputFailure("Cannot write '" + path + "': " + windows::ErrorText(error));
}

std::wstring wideName(const std::string& path) {
    std::wstring wide;
    if (!windows::WideFromUtf8(path, wide) || wide.find(L'\0') != std::wstring::npos) {
        failWriting(path, ERROR_INVALID_NAME);
    }
    return wide;
}

// The file the bytes finally go to: the final path of an existing file, links followed, or
// the full path of a new one.
struct TTarget {
    std::wstring path;
    bool exists = false;
};

std::wstring fullPath(const std::string& path, const std::wstring& name) {
    const DWORD size = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD length =
        size == 0 ? 0 : ::GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        failWriting(path, ::GetLastError());
    }
    full.resize(length);
    return full;
}

TTarget resolveTarget(const std::string& path) {
    const std::wstring name = wideName(path);
    // No access asked for: this only looks at what the name is.
    const HANDLE file =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return {fullPath(path, name), false};
        }
        failWriting(path, error);
    }
    const char* kind = nullptr;
    BY_HANDLE_FILE_INFORMATION info{};
    switch (::GetFileType(file)) {
    case FILE_TYPE_DISK:
        if (::GetFileInformationByHandle(file, &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            kind = "a directory";
        }
        break;
    case FILE_TYPE_CHAR:
        kind = "a device";
        break;
    case FILE_TYPE_PIPE:
        kind = "a pipe";
        break;
    default:
        kind = "not a regular file";
        break;
    }
    std::wstring final;
    if (kind == nullptr) {
        const DWORD size = ::GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
        final.resize(size);
        const DWORD length =
            size == 0 ? 0
                      : ::GetFinalPathNameByHandleW(file, final.data(), size, FILE_NAME_NORMALIZED);
        final.resize(length < size ? length : 0);
    }
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (kind != nullptr) {
        throw TOutputFailure("Cannot write '" + path + "': it is " + kind + ", not a regular file");
    }
    if (final.empty()) {
        failWriting(path, error);
    }
    return {final, true};
}

std::wstring directoryOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// The temporary file being written, for the console handler, which runs on a thread of its
// own: it deletes the file (opened with FILE_SHARE_DELETE, so it goes when the process ends)
// and lets the default handler end the program.
wchar_t pendingPath[32768];
std::atomic<bool> pending{false};

BOOL WINAPI removePartialFile(DWORD /*event*/) {
    if (pending.exchange(false)) {
        ::DeleteFileW(pendingPath);
    }
    return FALSE;
}

class TInterruptCleanup {
  public:
    TInterruptCleanup() { ::SetConsoleCtrlHandler(removePartialFile, TRUE); }
    ~TInterruptCleanup() { ::SetConsoleCtrlHandler(removePartialFile, FALSE); }
    TInterruptCleanup(const TInterruptCleanup&) = delete;
    TInterruptCleanup& operator=(const TInterruptCleanup&) = delete;
};

// Creates a new file ".cdXXXXXX" in `directory` and publishes its name to the handler.
HANDLE createTemporary(const std::wstring& directory, const std::string& path) {
    static std::mt19937 random{std::random_device{}() ^ ::GetCurrentProcessId()};
    constexpr std::wstring_view letters =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = directory + L"\\.cd";
        for (int i = 0; i < 6; ++i) {
            name += letters[pick(random)];
        }
        if (name.size() >= std::size(pendingPath)) {
            failWriting(path, ERROR_FILENAME_EXCED_RANGE);
        }
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            name.copy(pendingPath, name.size());
            pendingPath[name.size()] = L'\0';
            pending = true;
            return file;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            failWriting(path, ::GetLastError());
        }
    }
    failWriting(path, ERROR_FILE_EXISTS);
}

// Writes all of `bytes` to `file`; returns 0 or the error code of the failure.
DWORD writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            return ::GetLastError();
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

// One write at a time: the handler knows one temporary file.
std::mutex writing;

} // namespace

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.ends_with('/') || path.ends_with('\\')) {
        throw TOutputFailure("Cannot write '" + path + "': it is a directory, not a regular file");
    }
    const TTarget target = resolveTarget(path);

    const std::lock_guard lock(writing);
    const TInterruptCleanup cleanup;
    // Beside the target, so that the move stays on one volume and replaces it in one step. The
    // new file takes the folder's inherited permissions.
    const HANDLE file = createTemporary(directoryOf(target.path), path);
    DWORD error = writeAll(file, bytes);
    if (error == 0 && !::FlushFileBuffers(file)) {
        error = ::GetLastError();
    }
    if (!::CloseHandle(file) && error == 0) {
        error = ::GetLastError();
    }
    if (error == 0 && !::MoveFileExW(pendingPath, target.path.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
    }
    if (error != 0) {
        ::DeleteFileW(pendingPath);
    }
    pending = false;
    if (error != 0) {
        failWriting(path, error);
    }
}

bool IsReadOnlyFile(const std::string& path) {
    std::wstring wide;
    if (!windows::WideFromUtf8(path, wide)) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::wstring wideA, wideB;
    if (!windows::WideFromUtf8(a, wideA) || !windows::WideFromUtf8(b, wideB)) {
        return false;
    }
    std::error_code error;
    return std::filesystem::equivalent(wideA, wideB, error) && !error;
}

void WriteStandardOutput(std::string_view bytes) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD error = 0;
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        error = ERROR_INVALID_HANDLE;
    } else if (::GetConsoleMode(out, &mode)) {
        // A console shows UTF-16, whatever its code page; a file or pipe gets the bytes.
        const std::wstring wide = windows::WideFromUtf8Lenient(bytes);
        DWORD written = 0;
        if (!wide.empty() && !::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()),
                                              &written, nullptr)) {
            error = ::GetLastError();
        }
    } else {
        error = writeAll(out, bytes);
    }
    if (error != 0) {
        throw TOutputFailure("Cannot write to standard output: " + windows::ErrorText(error));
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
