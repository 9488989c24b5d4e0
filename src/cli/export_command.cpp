// `clubdeco export`: the outline as a file at true size, in the format a cutting machine or
// CAD program takes.
#include "cli/artwork_options.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"
#include "cli/output_options.h"
#include "cli/template_options.h"
#include "core/decoration.h"
#include "core/failure.h"
#include "core/outline_export.h"
#include "platform/file_output.h"

#include <string>
#include <vector>

namespace clubdeco::cli {

namespace {

std::optional<TLayout> writeSvg(const TDecoration& d, const std::string& path,
                                const TTemplateJob& job, const TContext&) {
    ExportSvg(d, path, job.output);
    return std::nullopt;
}

std::optional<TLayout> writeDxf(const TDecoration& d, const std::string& path,
                                const TTemplateJob& job, const TContext&) {
    ExportDxf(d, path, job.output);
    return std::nullopt;
}

// The printout's pages as a PDF, written by Qt.
std::optional<TLayout> writePdf(const TDecoration& d, const std::string& path,
                                const TTemplateJob& job, const TContext& context) {
    if (!context.qt.writePdf) {
        HandOverToQtProgram(TQtProgram::Pdf, context.argv);
    }
    return context.qt.writePdf(d, path, job);
}

// An --output that would lose what the user keeps is refused before any work: the club file
// or the artwork being read (through any link or other name), or a read-only file unless
// --force. A club's own artwork files are checked as the club is read.
void checkOutput(const TParsedArgs& args, const std::string& output) {
    if (output == "-") {
        return;
    }
    if (const auto club = args.value("club"); club && IsSameFile(output, *club)) {
        throw TFailure("Cannot write '" + output + "': it is the club file being read (--club " +
                       *club + ")");
    }
    if (const auto artwork = args.value("artwork"); artwork && IsSameFile(output, *artwork)) {
        throw TFailure("Cannot write '" + output + "': it is the artwork being read (--artwork " +
                       *artwork + ")");
    }
    if (!args.has("force") && IsReadOnlyFile(output)) {
        TFailure failure("Cannot write '" + output + "': it is read-only");
        failure.setHint("--force replaces it all the same");
        throw failure;
    }
}

} // namespace

const std::vector<TExportFormat>& ExportFormats() {
    static const std::vector<TExportFormat> formats = {
        {TFileFormat::Svg, &writeSvg, false},
        {TFileFormat::Dxf, &writeDxf, false},
        {TFileFormat::Pdf, &writePdf, true},
    };
    return formats;
}

std::string ExportFormatNames() {
    std::string names;
    for (const TExportFormat& format : ExportFormats()) {
        names += (names.empty() ? "" : "|") + std::string(FileFormatName(format.format));
    }
    return names;
}

const TExportFormat& ExportFormatOf(const TParsedArgs& args, const std::string& output) {
    // Without --format, the output's extension names it ("-", standard output, has none).
    std::string name = args.value("format").value_or("");
    if (name.empty() && output != "-") {
        name = FileExtension(output);
    }
    if (name.empty()) {
        throw TUsageError("export needs --format " + ExportFormatNames());
    }
    const std::optional<TFileFormat> format = FileFormatByName(name);
    for (const TExportFormat& f : ExportFormats()) {
        if (format == f.format) {
            return f;
        }
    }
    throw TUsageError("Unknown export format '" + name + "': --format takes " +
                      ExportFormatNames());
}

int RunExport(const TParsedArgs& args, const TContext& context) {
    const auto output = args.value("output");
    if (!output || output->empty()) {
        throw TUsageError("export needs --output FILE");
    }
    if (*output == "-" && args.has("json")) {
        throw TUsageError("--json and --output - would both write to standard output");
    }
    if (*output != "-") {
        checkOutput(args, *output);
    }
    // Stripe pieces are laid out as a club's templates are, one section's too.
    if (args.has("club") || args.has("stripe-pieces")) {
        return RunClubExport(args, context);
    }
    RefuseClubSheetOptionsAlone(args);
    const TExportFormat* format = &ExportFormatOf(args, *output);
    if (format->format == TFileFormat::Dxf && HasArtworkOption(args)) {
        throw TUsageError("--artwork applies to --format svg or pdf: a DXF file carries no "
                          "artwork");
    }
    if (!format->paged) {
        if (args.has("print-and-cut")) {
            throw TUsageError("--print-and-cut applies to --format pdf only: the PDF is "
                              "printed, its cut file cut");
        }
        if (const auto option = GivenTemplateOption(args)) {
            throw TUsageError("--" + *option + " applies to --format pdf only");
        }
        // SVG and DXF are geometry for cutting, in true millimetres: no printer's correction.
        if (args.has("correct-for")) {
            throw TUsageError("--correct-for applies to --format pdf only");
        }
        if (HasSectionOptions(args)) {
            return RunSectionExport(args, context);
        }
        TDecoration d{};
        ComputeFromArgs(args, d);
        if (const auto warning = SizeWarning(d)) {
            PrintWarning(*warning);
        }
        TTemplateJob job;
        job.output = OutputOptionsFromArgs(args);
        format->write(d, *output, job, context);
        return 0;
    }
    // The Qt program does all of it, warnings included: they are told once.
    if (!context.qt.writePdf) {
        HandOverToQtProgram(TQtProgram::Pdf, context.argv);
    }
    // A PDF's paper is A4 unless --paper names another.
    return RunTemplateOutput(args, *PaperByName("a4"), [&](TDecoration& d, TTemplateJob job) {
        job.correctFor = args.value("correct-for").value_or("");
        return *format->write(d, *output, job, context);
    });
}

} // namespace clubdeco::cli
