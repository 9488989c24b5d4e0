// `clubdeco export`: the outline as a file at true size, in the format a cutting machine or
// CAD program takes.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"
#include "core/decoration.h"
#include "core/failure.h"
#include "core/outline_export.h"

#include <filesystem>
#include <string>
#include <vector>

namespace clubdeco::cli {

namespace {

void writeSvg(const TDecoration& d, const std::string& path, const TParsedArgs&, const TContext&) {
    ExportSvg(d, path);
}

void writeDxf(const TDecoration& d, const std::string& path, const TParsedArgs&, const TContext&) {
    ExportDxf(d, path);
}

// The paper of a PDF: A4 unless --paper names another.
TPaper paperOf(const TParsedArgs& args) {
    const std::string name = args.value("paper").value_or("a4");
    if (name == "a4") {
        return TPaper::A4;
    }
    if (name == "letter") {
        return TPaper::Letter;
    }
    throw TUsageError("--paper takes a4 or letter, not '" + name + "'");
}

// The printout's page as a PDF, written by Qt.
void writePdf(const TDecoration& d, const std::string& path, const TParsedArgs& args,
              const TContext& context) {
    if (!context.qt.writePdf) {
        HandOverToQtProgram(context.argv);
    }
    context.qt.writePdf(d, path, paperOf(args), args.value("correct-for").value_or(""));
}

} // namespace

const std::vector<TExportFormat>& ExportFormats() {
    static const std::vector<TExportFormat> formats = {
        {"svg", &writeSvg},
        {"dxf", &writeDxf},
        {"pdf", &writePdf},
    };
    return formats;
}

std::string ExportFormatNames() {
    std::string names;
    for (const TExportFormat& format : ExportFormats()) {
        names += (names.empty() ? "" : "|") + std::string(format.name);
    }
    return names;
}

int RunExport(const TParsedArgs& args, const TContext& context) {
    const auto output = args.value("output");
    if (!output || output->empty()) {
        throw TUsageError("export needs --output FILE");
    }
    // Without --format, the output's extension names it.
    std::string name = args.value("format").value_or("");
    if (name.empty()) {
        name = std::filesystem::path(*output).extension().string();
        if (!name.empty()) {
            name.erase(0, 1);
        }
        if (name.empty()) {
            throw TUsageError("export needs --format " + ExportFormatNames());
        }
    }
    const TExportFormat* format = nullptr;
    for (const TExportFormat& f : ExportFormats()) {
        if (f.name == name) {
            format = &f;
        }
    }
    if (!format) {
        throw TUsageError("Unknown export format '" + name + "': --format takes " +
                          ExportFormatNames());
    }
    if (args.has("paper")) {
        if (format->name != "pdf") {
            throw TUsageError("--paper applies to --format pdf only");
        }
        paperOf(args); // a paper it does not know is refused before anything is computed
    }
    // SVG and DXF are geometry for cutting, in true millimetres: no printer's correction.
    if (args.has("correct-for") && format->name != "pdf") {
        throw TUsageError("--correct-for applies to --format pdf only");
    }
    TDecoration d{};
    ComputeFromArgs(args, d);
    format->write(d, *output, args, context);
    return 0;
}

} // namespace clubdeco::cli
