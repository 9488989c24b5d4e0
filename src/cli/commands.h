// The commands of `clubdeco`, each in its own file.
#pragma once

#include "cli/artwork_options.h"
#include "cli/command.h"
#include "cli/json.h"
#include "core/calibration.h"
#include "core/decoration.h"
#include "core/outline_export.h"
#include "core/page_drawing.h"
#include "layout/template_layout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::cli {

/// What only the Qt programs can do. The Qt-free program leaves them empty, the PDF program
/// those of printing: when a command needs one, it hands the whole command line over to the
/// Qt program installed beside it that has it (clubdeco-pdf for PDF and artwork, clubdeco-qt
/// for printing).
struct TQtCommands {
    /// Prints the job's pages on the named printer (the default when empty); the one-page
    /// layout writes the printer's scale. `notice` receives what the user should know of a job
    /// that did not fail (it waits in a paused queue), or stays empty.
    TLayout (*print)(TDecoration& d, const std::string& printerName, const TTemplateJob& job,
                     std::string& notice) = nullptr;
    /// Writes the job's pages as a PDF.
    TLayout (*writePdf)(const TDecoration& d, const std::string& path,
                        const TTemplateJob& job) = nullptr;
    /// Writes the pages drawn into a PDF of that paper size, with a title.
    void (*writePagesPdf)(const TPageDrawing& draw, const std::string& path, double widthMm,
                          double heightMm, const std::string& title) = nullptr;
    /// Prints the pages drawn on the named printer, on `paper` (none: the printer's own), as
    /// one job with a title. Returns what the user should know of a job that did not fail (it
    /// waits), or an empty text.
    std::string (*printPages)(const TPageDrawing& draw, const std::string& printerName,
                              const std::optional<TPaperSize>& paper,
                              const std::string& title) = nullptr;
    /// Calibration without the print system (CalibrateNeedsPrintSystem false): writes the page
    /// as a PDF, stores, removes or shows a named correction. Returns what to tell the user.
    std::string (*calibrate)(const TCalibrateRequest& request) = nullptr;
    /// Calibration on the print system: prints the page, stores, removes or shows a printer's
    /// correction. Returns what to tell the user.
    std::string (*calibrateOnPrinter)(const TCalibrateRequest& request) = nullptr;
    /// Reads artwork files and encodes the images drawn from them.
    TArtworkCodec artwork;
};

/// What a command runs with besides its options.
struct TContext {
    char** argv; ///< the command line as given, for a hand-over
    TQtCommands qt;
};

int RunCompute(const TParsedArgs& args, const TContext& context);
/// `compute --club FILE`: every section of a club, its area and arcs, and the club's total.
int RunClubCompute(const TParsedArgs& args);
/// `compute --batch`: one JSON object of entries per line in, one `compute --json` line out.
int RunBatch(const TParsedArgs& args);
/// `compute --cylinder-ok`: prints a rectangle when the diameters are equal; nothing
/// (nullopt) otherwise, for compute to go on as usual.
std::optional<int> RunCylinderCompute(const TParsedArgs& args);
/// `export --club FILE`: every template of the club packed on sheets of paper or along a
/// roll (--sheet-width), in one SVG or DXF drawing; --json lists the pages and templates.
int RunClubExport(const TParsedArgs& args, const TContext& context);
/// `export` with --stripes, --bands, --notches or --cylinder-ok: one section with its guides.
int RunSectionExport(const TParsedArgs& args, const TContext& context);
/// Whether the options ask for one section's guides or a cylinder (--stripes, --bands,
/// --notches, --cylinder-ok).
bool HasSectionOptions(const TParsedArgs& args);
/// The options of one section's guides and of cylinders, as `export` and `print` list them.
std::vector<TOptionSpec> SectionOptions();
/// For `print` and `export --format pdf` of one section: computes the record from the entries
/// as a club's section is computed and puts its template into the job: the sector or (with
/// --cylinder-ok, equal diameters) the rectangle, with the guides asked for. Returns the
/// entries.
/// Throws TUsageError for a count it cannot take, TFailure as the calculation does.
TEntries SectionFromArgs(const TParsedArgs& args, TDecoration& d, TTemplateJob& job);
/// `print --club FILE`: every template of the club packed on the printer's paper.
int RunClubPrint(const TParsedArgs& args, const TContext& context);

/// The whole record as the text of a JSON object, numbers that read back exactly.
std::string FieldsJson(const TDecoration& d);
/// The five results as the text of a JSON object of texts in the current separator.
std::string ResultsJson(const TDecoration& d);
/// The five results, one "Caption: text" line each, as `compute` prints them.
std::string ResultLines(const TDecoration& d);
/// Appends what `compute --json` prints for these options, as one line without its newline;
/// false when the record says "ok":false.
bool AppendComputeJsonLine(std::string& out, const TParsedArgs& args);
int RunExport(const TParsedArgs& args, const TContext& context);
int RunPrint(const TParsedArgs& args, const TContext& context);
int RunCalibrate(const TParsedArgs& args, const TContext& context);

/// One file format of `export`: its name on the command line and the routine that writes the
/// record into a file, leaving no file behind on failure. Formats of pages (pdf) take the
/// template job and return the pages written.
struct TExportFormat {
    TFileFormat format;
    std::optional<TLayout> (*write)(const TDecoration& d, const std::string& path,
                                    const TTemplateJob& job, const TContext& context);
    bool paged = false; ///< takes the page options (--paper, --layout, …) and --json
};

/// The export formats, in the order the help lists them.
const std::vector<TExportFormat>& ExportFormats();
/// The formats' names joined with "|".
std::string ExportFormatNames();
/// The format `export` writes: --format, or else the output's extension ("-" has none), each
/// in any case ("a.SVG"). Throws TUsageError for none or an unknown one.
const TExportFormat& ExportFormatOf(const TParsedArgs& args, const std::string& output);

/// Every command, in the order `--help` lists them.
const std::vector<TCommand>& Commands();

} // namespace clubdeco::cli
