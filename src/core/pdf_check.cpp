#include "core/pdf_check.h"

namespace clubdeco {

bool IsCompletePdf(std::string_view bytes) {
    if (!bytes.starts_with("%PDF-")) {
        return false;
    }
    const std::size_t last = bytes.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos) {
        return false;
    }
    // A document begins "%PDF-" and ends "%%EOF": a file written in part lacks the end.
    return bytes.substr(0, last + 1).ends_with("%%EOF");
}

} // namespace clubdeco
