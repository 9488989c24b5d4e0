// --cut-only and --mirror: what `export` and `print` may ask of any layout and format.
#pragma once

#include "cli/command.h"
#include "core/output_filter.h"

#include <vector>

namespace clubdeco::cli {

/// --cut-only and --mirror, as `export` and `print` list them.
std::vector<TOptionSpec> OutputOptionSpecs();

/// The output options given.
TOutputOptions OutputOptionsFromArgs(const TParsedArgs& args);

} // namespace clubdeco::cli
