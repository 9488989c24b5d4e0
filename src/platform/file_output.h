// The program's output files: a file is replaced only once its new content is complete, and
// "-" names standard output.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace clubdeco {

/// What the system refused while writing an output: the message names the file (or standard
/// output) and the reason. The layers above pass it on as their own failure.
class TOutputFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Replaces the file at `path` with `bytes`. They go to a new file beside it (a short hidden
/// name, so a valid name never grows too long), which is synced and then renamed over `path`:
/// a failure or an interrupt (SIGINT, SIGTERM, SIGHUP) leaves no partial file and any earlier
/// file untouched. A symbolic link is followed and its final target replaced, the link kept.
/// The replaced file keeps its permission bits and, where allowed, its owner and group; a
/// hard link to it becomes a file of its own. A target that exists but is no regular file (a
/// directory, device, FIFO or socket) is refused untouched. Throws TOutputFailure with the path
/// and the reason. On Windows the move is MoveFileExW, Ctrl+C stands for the signals, and the new
/// file takes the folder's permissions.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

/// Whether `path` names an existing file, through its links, that is read-only: the user may
/// not write it, or it has no write permission for anyone (which the system's administrator
/// could still write). WriteFileReplacing would replace it all the same, by its folder.
bool IsReadOnlyFile(const std::string& path);

/// Whether `a` and `b` name one existing file, through links and other hard links (the same
/// device and inode; on Windows the same volume and file index).
bool IsSameFile(const std::string& a, const std::string& b);

/// Writes all of `bytes` to standard output. Throws TOutputFailure "Cannot write to standard
/// output: REASON".
void WriteStandardOutput(std::string_view bytes);

/// Standard output for "-", else WriteFileReplacing(path, bytes).
void WriteOutput(const std::string& path, std::string_view bytes);

} // namespace clubdeco
