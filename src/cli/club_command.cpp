// `compute --club`, `compute --batch` and `compute --cylinder-ok`: whole clubs, many sections in
// one process, and cylinders.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"
#include "cli/json.h"
#include "cli/template_options.h"
#include "club/club_file.h"
#include "club/club_job.h"
#include "club/club_sheets.h"
#include "club/json_tree.h"
#include "club/section.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/outline_export.h"
#include "core/svg_writer.h"
#include "layout/compose.h"
#include "layout/paper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace clubdeco::cli {

namespace {

const char* shapeName(TTemplateKind shape) {
    return shape == TTemplateKind::Rectangle ? "rectangle" : "sector";
}

// A rectangle has no sector to measure: its results are its width and height.
TJsonObject rectangleResults(const club::TSectionResult& r) {
    return TJsonObject()
        .add("Width", JsonString(FormatNumber(r.widthCm)))
        .add("Height", JsonString(FormatNumber(r.record.Dist)));
}

std::string rectangleLines(const club::TSectionResult& r) {
    return "Width: " + FormatNumber(r.widthCm) + "\nHeight: " + FormatNumber(r.record.Dist) + "\n";
}

TJsonObject sectionJson(const club::TClubSection& section, const club::TSectionResult& r) {
    const bool rectangle = r.shape == TTemplateKind::Rectangle;
    return TJsonObject()
        .add("name", JsonString(section.name))
        .add("copies", std::to_string(section.copies))
        .add("shape", JsonString(shapeName(r.shape)))
        .add("fields", FieldsJson(r.record))
        .add("results", rectangle ? rectangleResults(r) : ResultsJson(r.record))
        .add("area_cm2", JsonNumber(r.areaCm2))
        .add("arcs_cm", TJsonArray().add(JsonNumber(r.innerArcCm)).add(JsonNumber(r.outerArcCm)));
}

std::string sectionLines(const club::TClubSection& section, const club::TSectionResult& r) {
    const bool rectangle = r.shape == TTemplateKind::Rectangle;
    return section.name + ": " + shapeName(r.shape) + ", " + std::to_string(section.copies) +
           (section.copies == 1 ? " copy\n" : " copies\n") +
           (rectangle ? rectangleLines(r) : ResultLines(r.record)) +
           "Area: " + FormatNumber(r.areaCm2) + " cm²\nArcs: " + FormatNumber(r.innerArcCm) +
           " cm and " + FormatNumber(r.outerArcCm) + " cm\n";
}

// The names of a batch line's fields and the options they stand for.
constexpr std::pair<std::string_view, std::string_view> BatchFields[] = {
    {"diameter1", "diameter1"},
    {"diameter2", "diameter2"},
    {"distance", "distance"},
    {"shift", "shift"},
    {"decimal_separator", "decimal-separator"},
};

// A batch line's entries as compute's options; throws TFailure naming the line.
TParsedArgs batchLine(const std::string& line, const std::string& where, TParsedArgs args) {
    const club::TJsonValue value = club::ParseJson(line, where);
    if (value.kind != club::TJsonValue::TKind::Object) {
        throw TFailure(where + ": an object of entries is needed, not " +
                       club::KindName(value.kind));
    }
    for (const club::TJsonMember& member : value.members) {
        const auto* known =
            std::find_if(std::begin(BatchFields), std::end(BatchFields),
                         [&](const auto& field) { return field.first == member.key; });
        if (known == std::end(BatchFields)) {
            throw TFailure(where + ": unknown field '" + member.key + "'");
        }
        if (member.value.kind != club::TJsonValue::TKind::String) {
            throw TFailure(where + ": " + member.key + " must be a text, not " +
                           club::KindName(member.value.kind));
        }
        args.set(known->second, member.value.text);
    }
    return args;
}

// The format `export` writes: --format, or the output's extension.
std::string formatName(const TParsedArgs& args, const std::string& output) {
    std::string name = args.value("format").value_or("");
    if (name.empty()) {
        name = std::filesystem::path(output).extension().string();
        if (!name.empty()) {
            name.erase(0, 1);
        }
    }
    if (name != "svg" && name != "dxf" && name != "pdf") {
        throw TUsageError(name.empty() ? "export needs --format " + ExportFormatNames()
                                       : "Unknown export format '" + name + "': --format takes " +
                                             ExportFormatNames());
    }
    return name;
}

std::unique_ptr<TVectorFile> vectorFile(const std::string& format, TVectorFile::Frame frame) {
    if (format == "svg") {
        return std::make_unique<TSvgWriter>(frame);
    }
    return std::make_unique<TDxfWriter>(frame);
}

// A C-locale number of millimetres for an option, within [least, most].
double millimetresOption(const TParsedArgs& args, std::string_view name, double least,
                         double most) {
    const std::string text = *args.value(name);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= least) ||
        !(value <= most)) {
        throw TUsageError("--" + std::string(name) + " takes millimetres from " +
                          std::to_string(static_cast<int>(least)) + " to " +
                          std::to_string(static_cast<int>(most)) + ", not '" + text + "'");
    }
    return value;
}

// A whole-number option within [least, most]; `fallback` when absent.
int countOption(const TParsedArgs& args, std::string_view name, int least, int most) {
    const auto text = args.value(name);
    if (!text) {
        return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || value < least ||
        value > most) {
        throw TUsageError("--" + std::string(name) + " takes a whole number from " +
                          std::to_string(least) + " to " + std::to_string(most) + ", not '" +
                          *text + "'");
    }
    return value;
}

TPaperSize paperSize(const TParsedArgs& args) {
    const std::string name = args.value("paper").value_or("a4");
    if (const auto paper = PaperByName(name)) {
        return *paper;
    }
    throw TUsageError("--paper takes a4, letter, a3 or legal with --club, not '" + name + "'");
}

TJsonArray transformJson(const TTransformMm& m) {
    TJsonArray out;
    for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
        out.add(JsonNumber(v));
    }
    return out;
}

} // namespace

namespace {

using club::TClubJob;

TClubJob loadClub(const TParsedArgs& args) {
    SeparatorFromArgs(args);
    return club::LoadClubJob(*args.value("club"));
}

// `ok`, `paper`, `pages` (each with its templates) and, on a roll, `roll_length_mm`.
// A template on a page: its section and copy, which piece, and the transform from the
// section's template millimetres to the page's.
std::string placedJson(const club::TClubTemplate& t, const TTransformMm& toPage) {
    TJsonObject entry;
    entry.add("section", JsonString(t.sectionName))
        .add("copy", std::to_string(t.copy))
        .add("shape", JsonString(shapeName(t.shape.kind)));
    if (t.piece) {
        entry.add("piece", TJsonObject()
                               .add("index", std::to_string(t.piece->index))
                               .add("count", std::to_string(t.piece->count)));
    }
    return entry.add("transform", transformJson(toPage.after(t.fromSection))).text();
}

TJsonObject layoutJson(const club::TClubSheets& sheets, TLayoutKind layout,
                       const std::string& paperName, bool sideBySide) {
    TJsonArray pages;
    std::size_t p = 0;
    auto addPage = [&](const std::string& label, const TJsonArray& placed) {
        TJsonObject page;
        page.add("label", JsonString(label));
        if (sideBySide) {
            page.add("offset_mm", JsonNumber(club::TSideBySide::Offset(p, sheets.pageWidthMm)));
        }
        pages.add(page.add("templates", placed).text());
        ++p;
    };
    for (const std::vector<club::TPlacement>& sheet : sheets.packing.sheets) {
        TJsonArray placed;
        for (const club::TPlacement& placement : sheet) {
            placed.add(
                placedJson(sheets.templates.at(placement.item), sheets.PageTransform(placement)));
        }
        addPage(std::to_string(p + 1), placed);
    }
    for (const club::TClubTiles& tiles : sheets.tiles) {
        for (const TTilePage& page : tiles.plan.pages) {
            addPage(page.label,
                    TJsonArray().add(placedJson(sheets.templates.at(tiles.item), page.transform)));
        }
    }
    TJsonObject out;
    out.add("ok", "true")
        .add("layout", JsonString(LayoutKindName(layout)))
        .add("paper", TJsonObject()
                          .add("name", JsonString(paperName))
                          .add("width_mm", JsonNumber(sheets.pageWidthMm))
                          .add("height_mm", JsonNumber(sheets.pageHeightMm)))
        .add("pages", pages);
    if (sheets.roll) {
        out.add("roll_length_mm", JsonNumber(sheets.pageHeightMm));
    }
    return out;
}

// Runs `work`, which prints the layout's JSON when asked; with --json a failure is printed
// as JSON too.
int withJsonFailure(const TParsedArgs& args, const std::function<void()>& work) {
    try {
        work();
    } catch (const TFailure& failure) {
        if (!args.has("json")) {
            throw;
        }
        TJsonObject out;
        out.add("ok", "false").add("error", JsonString(failure.what()));
        if (failure.hint()) {
            out.add("hint", JsonString(*failure.hint()));
        }
        std::cout << out.text() << "\n";
        return 1;
    }
    return 0;
}

// --layout, --overlap, --tab and rulers as a single section's pages take them.
club::TOversizeRules oversizeRules(const TTemplateJob& options) {
    return {options.kind, options.overlapMm, options.tabMm, options.rulers};
}

// The margin round every sheet: --margin, never less than a club's own.
double clubMargin(const TTemplateJob& options) {
    return std::max(club::ClubMarginMm, options.marginMm);
}

// One section from the entries and --stripes, --bands, --notches and --cylinder-ok, computed
// as a club's section is, its template with the guides asked for.
struct TSectionFromArgs {
    TEntries entries;
    club::TSectionResult result;
    TTemplate shape;
};

TSectionFromArgs sectionFromArgs(const TParsedArgs& args) {
    const int stripes = countOption(args, "stripes", 1, club::MaxStripes);
    const int bands = countOption(args, "bands", 1, club::MaxBands);
    SeparatorFromArgs(args);
    TSectionFromArgs s;
    s.entries = EntriesFromArgs(args);
    s.result = club::ComputeEntries(s.entries, DecimalSeparator(), args.has("cylinder-ok"));
    s.shape = club::TemplateOf(s.result, stripes, bands, args.has("notches"));
    return s;
}

} // namespace

int RunClubExport(const TParsedArgs& args, const TContext& context) {
    const bool json = args.has("json");
    const auto output = args.value("output");
    if (!output || output->empty()) {
        throw TUsageError("export needs --output FILE");
    }
    const std::string format = formatName(args, *output);
    const bool roll = args.has("sheet-width");
    if (roll && format == "pdf") {
        throw TUsageError("--sheet-width applies to --format svg or dxf");
    }
    if (roll && args.has("paper")) {
        throw TUsageError("give --paper or --sheet-width, not both");
    }
    const TPaperSize paper = roll ? TPaperSize{"roll", 0, 0} : paperSize(args);
    const double rollWidth = roll ? millimetresOption(args, "sheet-width", 50, 5000) : 0;
    const TTemplateJob options = TemplateJobFromArgs(args);
    const club::TOversizeRules oversize = oversizeRules(options);
    if (roll && oversize.kind == TLayoutKind::Tiles) {
        throw TUsageError("--layout tiles needs pages of paper: on a roll (--sheet-width) use "
                          "--layout pieces");
    }
    const double margin = clubMargin(options);
    if (format == "pdf" && !context.qt.writePagesPdf) {
        HandOverToQtProgram(context.argv);
    }
    return withJsonFailure(args, [&] {
        const TClubJob job = loadClub(args);
        if (format == "pdf") {
            std::optional<club::TClubSheets> planned;
            context.qt.writePagesPdf(
                [&](TPageSurface& surface, const TPageFrame& frame) {
                    planned = club::PlanClubJob(job, {frame.widthMm,
                                                      frame.heightMm,
                                                      std::max(margin, frame.marginMm),
                                                      false,
                                                      oversize,
                                                      paper.name,
                                                      {}});
                    club::DrawClubSheets(surface, job.templates, *planned);
                },
                *output, paper.widthMm, paper.heightMm, club::ClubJobTitle(job));
            if (json) {
                std::cout << layoutJson(*planned, oversize.kind, paper.name, false).text() << "\n";
            }
            return;
        }
        const club::TClubSheets sheets = club::PlanClubJob(job, {roll ? rollWidth : paper.widthMm,
                                                                 paper.heightMm,
                                                                 margin,
                                                                 roll,
                                                                 oversize,
                                                                 paper.name,
                                                                 {}});
        const std::unique_ptr<TVectorFile> file = vectorFile(format, TVectorFile::Frame::Page);
        club::DrawClubSideBySide(*file, job, sheets);
        file->EndPage();
        file->save(*output);
        if (json) {
            std::cout << layoutJson(sheets, oversize.kind, paper.name, true).text() << "\n";
        }
    });
}

int RunClubPrint(const TParsedArgs& args, const TContext& context) {
    const TTemplateJob options = TemplateJobFromArgs(args);
    const club::TOversizeRules oversize = oversizeRules(options);
    const double margin = clubMargin(options);
    const std::optional<TPaperSize>& paper = options.paper;
    if (!context.qt.printPages) {
        HandOverToQtProgram(context.argv);
    }
    return withJsonFailure(args, [&] {
        const TClubJob job = loadClub(args);
        std::optional<club::TClubSheets> planned;
        const std::string notice = context.qt.printPages(
            [&](TPageSurface& surface, const TPageFrame& frame) {
                planned = club::PlanClubJob(
                    job, {frame.widthMm, frame.heightMm, std::max(margin, frame.marginMm), false,
                          oversize, paper ? paper->name : "the printer's", frame.correction});
                club::DrawClubSheets(surface, job.templates, *planned);
            },
            args.value("printer").value_or(""), paper, club::ClubJobTitle(job));
        if (args.has("json")) {
            std::cout << layoutJson(*planned, oversize.kind, paper ? paper->name : "printer", false)
                             .text()
                      << "\n";
        }
        // Queued but not printed yet (a paused queue): done, and the user is told.
        if (!notice.empty()) {
            std::cerr << notice << "\n";
        }
    });
}

int RunSectionExport(const TParsedArgs& args, const TContext&) {
    const auto output = args.value("output");
    if (!output || output->empty()) {
        throw TUsageError("export needs --output FILE");
    }
    // Only SVG and DXF come here: a PDF is paged (SectionFromArgs).
    const std::string format = formatName(args, *output);
    const TSectionFromArgs section = sectionFromArgs(args);
    const club::TSectionResult& r = section.result;
    // Where a print puts the template: the sector's apex, or the rectangle's top-left corner.
    const TTransformMm place = r.shape == TTemplateKind::Rectangle
                                   ? TTransformMm::Translation(0, r.record.Shift * 10)
                                   : PrintPlacement(r.record);
    const std::unique_ptr<TVectorFile> file = vectorFile(format, TVectorFile::Frame::Drawing);
    file->BeginPage(0, 0);
    if (r.shape == TTemplateKind::Rectangle) {
        file->Stroke(Transformed(section.shape.outline(), place), ExportPen());
    } else {
        StrokeOutline(*file, r.record, ExportPen());
    }
    const TGuides& guides = section.shape.guides;
    for (const TPathMm* path : {&guides.stripes, &guides.bands, &guides.notches}) {
        if (!path->segments.empty()) {
            file->Stroke(Transformed(*path, place), GuidePen());
        }
    }
    file->EndPage();
    file->save(*output);
    return 0;
}

bool HasSectionOptions(const TParsedArgs& args) {
    return args.has("stripes") || args.has("bands") || args.has("notches") ||
           args.has("cylinder-ok");
}

std::vector<TOptionSpec> SectionOptions() {
    return {
        {"stripes", "N", "guide lines dividing the template into N stripes"},
        {"bands", "K", "guide arcs dividing the distance into K bands"},
        {"notches", "", "marks at a quarter, half and three quarters round"},
        {"cylinder-ok", "", "equal diameters unroll to a rectangle"},
    };
}

TEntries SectionFromArgs(const TParsedArgs& args, TDecoration& d, TTemplateJob& job) {
    TSectionFromArgs section = sectionFromArgs(args);
    d = section.result.record;
    job.shape = std::move(section.shape);
    return section.entries;
}

int RunClubCompute(const TParsedArgs& args) {
    const bool json = args.has("json");
    SeparatorFromArgs(args);
    std::string out;
    try {
        const club::TClub club = club::ReadClubFile(*args.value("club"));
        std::vector<club::TSectionResult> results;
        for (const club::TClubSection& section : club.sections) {
            results.push_back(club::ComputeClubSection(section, club.fileName).result);
        }
        // The templates themselves: a tab too wide for its section is found here too.
        club::ClubTemplates(club, results);
        TJsonArray sections;
        std::string text = club.name + "\n";
        double total = 0;
        for (std::size_t i = 0; i < club.sections.size(); ++i) {
            total += results[i].areaCm2 * club.sections[i].copies;
            sections.add(sectionJson(club.sections[i], results[i]).text());
            text += "\n" + sectionLines(club.sections[i], results[i]);
        }
        text += "\nTotal area, all copies: " + FormatNumber(total) + " cm²\n";
        out = json ? TJsonObject()
                             .add("ok", "true")
                             .add("club", JsonString(club.name))
                             .add("sections", sections)
                             .add("total_area_cm2", JsonNumber(total))
                             .text() +
                         "\n"
                   : text;
    } catch (const TFailure& failure) {
        if (!json) {
            throw;
        }
        std::cout
            << TJsonObject().add("ok", "false").add("error", JsonString(failure.what())).text()
            << "\n";
        return 1;
    }
    std::cout << out;
    return 0;
}

std::optional<int> RunCylinderCompute(const TParsedArgs& args) {
    SeparatorFromArgs(args);
    club::TSectionResult r;
    try {
        r = club::ComputeEntries(EntriesFromArgs(args), DecimalSeparator(), true);
    } catch (const TFailure&) {
        return std::nullopt; // compute itself reports it, in its own form
    }
    if (r.shape != TTemplateKind::Rectangle) {
        return std::nullopt;
    }
    if (args.has("json")) {
        std::cout << TJsonObject()
                         .add("ok", "true")
                         .add("shape", JsonString("rectangle"))
                         .add("fields", FieldsJson(r.record))
                         .add("results", rectangleResults(r))
                         .add("area_cm2", JsonNumber(r.areaCm2))
                         .text()
                  << "\n";
    } else {
        std::cout << rectangleLines(r);
    }
    return 0;
}

int RunBatch(const TParsedArgs& args) {
    // The command line's separator applies where a line names none.
    TParsedArgs defaults;
    if (const auto separator = args.value("decimal-separator")) {
        defaults.set("decimal-separator", *separator);
    }
    std::string line;
    std::size_t number = 0;
    bool allOk = true;
    std::string out;
    while (std::getline(std::cin, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number);
        std::string result;
        try {
            // Each line is computed as its own `compute --json` would be, from a zero-filled
            // record.
            result = ComputeJsonLine(batchLine(line, where, defaults));
        } catch (const club::TJsonSyntaxError& e) {
            result = where + ", column " + std::to_string(e.position.column) + ": " + e.description;
        } catch (const TFailure& e) {
            result = e.what();
        } catch (const TUsageError& e) {
            result = where + ": " + e.what();
        }
        if (!result.starts_with("{")) {
            result = TJsonObject().add("ok", "false").add("error", JsonString(result)).text();
        }
        allOk = allOk && result.starts_with("{\"ok\":true");
        out += result + '\n';
        // Written in chunks: one write per line would cost more than the line's calculation.
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    return allOk ? 0 : 1;
}

} // namespace clubdeco::cli
