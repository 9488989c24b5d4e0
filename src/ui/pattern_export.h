// The window's exports: the pattern of the last successful Compute as SVG, DXF or PDF, written
// by the same writers as the command line's export.
#pragma once

#include "layout/template_layout.h"

#include <QString>

namespace clubdeco::ui {

enum class TExportFormat { Svg, Dxf, Pdf };

/// The file name extension of a format, without the dot ("svg").
QString ExtensionOf(TExportFormat format);

/// Writes the module's record as `format` to `path`. The file appears only when complete: a
/// failure (TFailure) leaves any earlier file at `path` untouched. A PDF has the pages of
/// `job` (its layout and paper, A4 when none), as `clubdeco export --format pdf` writes them.
void ExportPattern(TExportFormat format, const QString& path, const TTemplateJob& job);

} // namespace clubdeco::ui
