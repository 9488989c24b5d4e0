// The options of commands that put a template on pages (print, export --format pdf): the
// layout, paper, margin, overlap, tab and rulers, and their JSON report.
#pragma once

#include "cli/command.h"
#include "layout/template_layout.h"

#include <functional>
#include <string>
#include <vector>

namespace clubdeco::cli {

/// --layout, --paper, --margin, --overlap, --tab, --ruler, --no-ruler and --json; `paperHelp` says
/// what the paper defaults to.
std::vector<TOptionSpec> TemplateOptions(std::string_view paperHelp);

/// The papers' names joined with "|".
std::string PaperNames();

/// --pack-seconds and --pack-seed: how long a club's packing looks for fewer sheets, and the
/// seed of the orders it shuffles.
std::vector<TOptionSpec> PackOptionSpecs();

/// The job the options ask for, its title still empty. Throws TUsageError for values it
/// cannot take.
TTemplateJob TemplateJobFromArgs(const TParsedArgs& args);

/// Whether any of the page options is given (they apply to paged output only).
std::optional<std::string> GivenTemplateOption(const TParsedArgs& args);

/// The JSON report of a layout: ok, error (when not ok), layout, paper and pages with their
/// label, orientation, transform and, for pieces, the piece; `warnings` when there are any.
std::string LayoutJson(const TLayout* layout, const TTemplateJob& job, const std::string* error,
                       const std::vector<std::string>& warnings = {});

/// Computes the record from the entries, names the job after them and runs `output` on
/// --paper or else `paper`; with --json prints the layout's report, also when it fails (exit
/// status 1).
int RunTemplateOutput(const TParsedArgs& args, const std::optional<TPaperSize>& paper,
                      const std::function<TLayout(TDecoration&, const TTemplateJob&)>& output);

} // namespace clubdeco::cli
