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

/// Writes all of `bytes` to standard output. Throws TOutputFailure "Cannot write to standard
/// output: REASON".
void WriteStandardOutput(std::string_view bytes);

/// Standard output for "-", else WriteFileReplacing(path, bytes).
void WriteOutput(const std::string& path, std::string_view bytes);

} // namespace clubdeco
