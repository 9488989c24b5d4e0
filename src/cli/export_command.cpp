// `clubdeco export`: the outline as a file at true size, in the format a cutting machine or
// CAD program takes.
#include "calc/decoration.h"
#include "calc/failure.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "drawing/dxf_writer.h"
#include "drawing/outline.h"
#include "drawing/svg_writer.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace clubdeco::cli {

namespace {

// Draws the module's record into a vector writer and saves it; nothing is written when the
// outline does not fit.
template <typename Writer> void writeVector(const std::string& path) {
    const TOutline outline = MapTrueSize(Decoration);
    Writer writer(TrueSizeUnitsPerMm);
    writer.SetPenColor(Black);
    writer.SetPenWidth(1);
    IssueOps(writer, outline);
    writer.Save(path);
}

} // namespace

const std::vector<TExportFormat>& ExportFormats() {
    static const std::vector<TExportFormat> formats = {
        {"svg", &writeVector<TSvgWriter>},
        {"dxf", &writeVector<TDxfWriter>},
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
        throw TFailure("Unknown export format '" + name + "' (known: " + ExportFormatNames() + ")");
    }
    ComputeFromArgs(args);
    format->write(*output);
    return 0;
}

} // namespace clubdeco::cli
