// --cut-only and --mirror: what `export` and `print` may ask of any layout and format.
#pragma once

#include "cli/command.h"
#include "core/output_filter.h"

#include <vector>

namespace clubdeco::cli {

/// --cut-only and --mirror, as `export` and `print` list them.
std::vector<TOptionSpec> OutputOptionSpecs();

/// --print-and-cut, which `export` lists beside them.
TOptionSpec PrintAndCutOptionSpec();

/// The output options given. --print-and-cut takes `silhouette` and needs a PDF written to a
/// file, whose name its cut files take (TUsageError otherwise).
TOutputOptions OutputOptionsFromArgs(const TParsedArgs& args);

/// Writes the cut files of a print-and-cut PDF written to `pdfPath` (WriteCutFiles) and says
/// on stderr where each page's went. Nothing for a plain output.
void WriteAndSayCutFiles(const TOutputOptions& options, const std::string& pdfPath);

} // namespace clubdeco::cli
