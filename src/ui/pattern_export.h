// The window's exports: the pattern of the last successful Compute as SVG, DXF or PDF, written
// by the same writers as the command line's export.
#pragma once

#include "core/outline_export.h"
#include "layout/template_layout.h"

#include <QString>
#include <string>
#include <vector>

namespace clubdeco::ui {

using TExportFormat = TFileFormat;

/// The file name extension of a format, without the dot ("svg").
QString ExtensionOf(TExportFormat format);

/// The format a file is written in: the one its name's extension names, in any case, as the
/// command line picks it ("a.SVG" is SVG), else `chosen`, the menu's.
TExportFormat FormatToWrite(TExportFormat chosen, const QString& path);

/// Writes the module's record as FormatToWrite(format, path) to `path`. The file appears only when
/// complete: a failure (TFailure) leaves any earlier file at `path` untouched. A PDF has the pages
/// of `job` (its layout and paper, A4 when none), as `clubdeco export --format pdf` writes them.
/// The job's shape (a cylinder's rectangle), when it has one, is written in place of the
/// record's sector, as `clubdeco export --cylinder-ok` writes it. A print-and-cut PDF's cut
/// files are written beside it, their names added to `cutFiles`. Returns the PDF's pages; 0
/// for a drawing (SVG, DXF).
int ExportPattern(TExportFormat format, const QString& path, const TTemplateJob& job,
                  std::vector<std::string>* cutFiles = nullptr);

} // namespace clubdeco::ui
