// The commands of `clubdeco`, each in its own file.
#pragma once

#include "cli/command.h"

#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::cli {

int RunCompute(const TParsedArgs& args);
int RunExport(const TParsedArgs& args);
int RunPrint(const TParsedArgs& args);

/// One file format of `export`: its name on the command line and the routine that writes the
/// module's record into a file, leaving no file behind on failure. `args` carries the format's
/// own options (--paper for pdf).
struct TExportFormat {
    std::string_view name;
    void (*write)(const std::string& path, const TParsedArgs& args);
};

/// The export formats, in the order the help lists them.
const std::vector<TExportFormat>& ExportFormats();
/// The formats' names joined with "|".
std::string ExportFormatNames();

/// Every command, in the order `--help` lists them.
const std::vector<TCommand>& Commands();

} // namespace clubdeco::cli
