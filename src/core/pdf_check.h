// A last look at a PDF document before it replaces a file: whatever wrote it, a document cut
// short must not pass for a page.
#pragma once

#include <string_view>

namespace clubdeco {

/// Whether `bytes` look like a whole PDF document: the "%PDF-" header at the start and the
/// "%%EOF" marker at the end (only line ends and blanks after it).
bool IsCompletePdf(std::string_view bytes);

} // namespace clubdeco
