// The program's output files: a file is replaced only once its new content is complete.
#pragma once

#include <string>
#include <string_view>

namespace clubdeco {

/// Writes `bytes` to a new file beside `path` and moves it over `path` (rename on POSIX
/// systems, MoveFileExW on Windows), so that a failure at any point leaves no partial file and
/// any earlier file untouched. A target that exists but is no regular file is refused
/// untouched on Windows. `path` is UTF-8. Throws TFailure with the path and the system's
/// reason.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

} // namespace clubdeco
