// The window's exports: the pattern of the last successful Compute as SVG, DXF or PDF, written
// by the same writers as the command line's export.
#pragma once

#include <QString>

namespace clubdeco::ui {

enum class TExportFormat { Svg, Dxf, Pdf };

/// The file name extension of a format, without the dot ("svg").
QString ExtensionOf(TExportFormat format);

/// Writes the module's record as `format` to `path`. The file appears only when complete: a
/// failure (TFailure) leaves any earlier file at `path` untouched. `paper` (a4, letter; empty
/// for A4) applies to PDF.
void ExportPattern(TExportFormat format, const QString& path, const QString& paper);

} // namespace clubdeco::ui
