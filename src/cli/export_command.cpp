// `clubdeco export`: the outline as a file at true size, in the format a cutting machine or
// CAD program takes.
#include "calc/decoration.h"
#include "calc/failure.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "drawing/dxf_writer.h"
#include "drawing/outline.h"
#include "drawing/pdf_export.h"
#include "drawing/svg_writer.h"
#include "platform/file_output.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace clubdeco::cli {

namespace {

// Draws the module's record into a vector writer and writes its document; nothing is written
// when the outline does not fit.
template <typename Writer> void writeVector(const std::string& path, const TParsedArgs&) {
    const TOutline outline = MapTrueSize(Decoration);
    Writer writer(TrueSizeUnitsPerMm);
    writer.SetPenColor(Black);
    writer.SetPenWidth(1);
    IssueOps(writer, outline);
    WriteOutput(path, writer.Document());
}

// The format an output's extension names, in lower case: "p.SVG" is an SVG file.
std::string formatOfExtension(const std::string& output) {
    std::string name = std::filesystem::path(output).extension().string();
    if (!name.empty()) {
        name.erase(0, 1);
    }
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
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

// The printout's page as a PDF, through the print job on Qt's PDF printer.
void writePdf(const std::string& path, const TParsedArgs& args) {
    const TGuiApplication gui;
    ExportPdf(path, paperOf(args));
}

} // namespace

const std::vector<TExportFormat>& ExportFormats() {
    static const std::vector<TExportFormat> formats = {
        {"svg", &writeVector<TSvgWriter>},
        {"dxf", &writeVector<TDxfWriter>},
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

int RunExport(const TParsedArgs& args) {
    const auto output = args.value("output");
    if (!output || output->empty()) {
        throw TUsageError("export needs --output FILE");
    }
    // Without --format, the output's extension names it ("-", standard output, has none).
    std::string name = args.value("format").value_or("");
    if (name.empty()) {
        name = *output == "-" ? "" : formatOfExtension(*output);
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
        throw TUsageError("Unknown export format '" + name + "' (known: " + ExportFormatNames() +
                          ")");
    }
    if (args.has("paper")) {
        if (format->name != "pdf") {
            throw TUsageError("--paper applies to --format pdf only");
        }
        paperOf(args); // a paper it does not know is refused before anything is computed
    }
    ComputeFromArgs(args);
    format->write(*output, args);
    return 0;
}

} // namespace clubdeco::cli
