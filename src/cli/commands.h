// The commands of `clubdeco`, each in its own file.
#pragma once

#include "calc/decoration.h"
#include "cli/command.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::cli {

int RunCompute(const TParsedArgs& args);
/// `compute --club FILE`: every section of a club, its area and arcs, and the club's total.
int RunClubCompute(const TParsedArgs& args);
/// `compute --batch`: one JSON object of entries per line in, one `compute --json` line out.
int RunBatch(const TParsedArgs& args);
/// `compute --cylinder-ok`: equal diameters give a rectangle instead of failing.
/// Prints a rectangle when the diameters are equal; nothing (nullopt) otherwise.
std::optional<int> RunCylinderCompute(const TParsedArgs& args);

/// The whole record as a JSON object, numbers that read back exactly.
std::string FieldsJson(const TDecoration& record);
/// The five results as a JSON object of texts in the current separator.
std::string ResultsJson(const TDecoration& record);
/// The five results, one "Caption: text" line each, as `compute` prints them.
std::string ResultLines(const TDecoration& record);
/// What `compute --json` prints for these options, as one line without its newline.
std::string ComputeJsonLine(const TParsedArgs& args);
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
