// The outline at true size as a one-page vector PDF, written by Qt's PDF writer in memory.
#pragma once

#include "core/calibration.h"
#include "core/decoration.h"
#include "core/outline_export.h"

#include <string>

class QByteArray;
class QPageSize;

namespace clubdeco {

/// The document Qt's PDF writer left in `bytes`, once it is whole ("%PDF-" to "%%EOF"): a
/// writer that fails part-way (no memory, a device error) must not replace a good file.
/// Throws TFailure naming `path` otherwise.
std::string CompletePdf(const QByteArray& bytes, const std::string& path);

/// Writes the outline of `d` into a PDF file at `path` on a page of `paper`, the whole page
/// being the printable area: the apex lies 105 mm from the page's left edge and Shift × 10 mm
/// below its top, in a pen of one 1200-dpi pixel; "-" is standard output. The document must
/// be whole ("%PDF-" to "%%EOF") before it replaces the file (WriteOutput), so a failure
/// (TFailure) leaves no file behind and an earlier file at `path` intact. An outline that would not
/// fit a 1200-dpi printer's device range is refused as a printout would be. Needs a
/// QGuiApplication.
void ExportPdf(const TDecoration& d, const std::string& path, TPaper paper);
/// The same on a page of any size, with the document's title (none when empty).
/// With a correction, the page is drawn at it (about the paper's corner), for printing on the
/// printer it was measured for.
void ExportPdf(const TDecoration& d, const std::string& path, const QPageSize& pageSize,
               const std::string& title, const TScaleCorrection& correction = {});

} // namespace clubdeco
