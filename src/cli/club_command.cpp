// `compute --club`, `compute --batch` and `compute --cylinder-ok`: whole clubs, many sections in
// one process, and cylinders.
#include "cli/artwork_options.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"
#include "cli/json.h"
#include "cli/output_options.h"
#include "cli/template_options.h"
#include "club/club_file.h"
#include "club/club_job.h"
#include "club/club_sheets.h"
#include "club/json_tree.h"
#include "club/packing_report.h"
#include "club/profile_sections.h"
#include "club/section.h"
#include "core/decimal_text.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/outline_export.h"
#include "core/svg_writer.h"
#include "layout/compose.h"
#include "layout/paper.h"
#include "layout/spiral.h"
#include "platform/file_output.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace clubdeco::cli {

namespace {

// A rectangle has no sector to measure: its results are its width and height.
TJsonObject rectangleResults(const club::TSectionResult& r) {
    // Both values are texts in the user's number format, unlike area_cm2 and the arcs beside them,
    // which are JSON numbers.
    return TJsonObject()
        .add("Width", JsonString(FormatNumber(r.widthCm)))
        .add("Height", JsonString(FormatNumber(r.record.Dist)));
}

// The plain-text form of rectangleResults; the two have to name the same values.
std::string rectangleLines(const club::TSectionResult& r) {
    return "Width: " + FormatNumber(r.widthCm) + "\nHeight: " + FormatNumber(r.record.Dist) + "\n";
}

TJsonObject sectionJson(const club::TClubSection& section, const club::TSectionResult& r) {
    const bool rectangle = r.shape == TTemplateKind::Rectangle;
    TJsonObject out;
    out.add("name", JsonString(section.name))
        .add("copies", std::to_string(section.copies))
        .add("shape", JsonString(TemplateKindName(r.shape)))
        .add("fields", FieldsJson(r.record))
        .add("results", rectangle ? rectangleResults(r).text() : ResultsJson(r.record))
        .add("area_cm2", JsonNumber(r.areaCm2))
        .add("arcs_cm", TJsonArray().add(JsonNumber(r.innerArcCm)).add(JsonNumber(r.outerArcCm)));
    if (const TSpiral& spiral = section.spiral; !spiral.empty()) {
        // Where its first curve crosses the first end: a profile's bands go on from there.
        TJsonObject entry;
        entry.add("starts", std::to_string(spiral.starts));
        if (spiral.pitchMm > 0) {
            entry.add("pitch_cm", JsonNumber(spiral.pitchMm / 10));
        } else {
            entry.add("angle_deg", JsonNumber(spiral.angleDeg));
        }
        entry.add("hand", JsonString(spiral.leftHand ? "left" : "right"))
            .add("phase_turns", JsonNumber(spiral.phaseTurns - std::floor(spiral.phaseTurns)));
        out.add("spiral", entry);
    }
    return out;
}

// Where a band or gores came from: the profile section and the stretch of it they cover.
TJsonObject profileJson(const club::TProfileOrigin& origin) {
    // The strain is written as a fraction here, while profileLine multiplies it by 100: 0.0183 in
    // the JSON is 1.83 % in the text.
    return TJsonObject()
        .add("section", JsonString(origin.section))
        .add("kind", JsonString(origin.gores ? "gore" : "band"))
        .add("index", std::to_string(origin.index))
        .add("count", std::to_string(origin.count))
        .add("from_cm", JsonNumber(origin.fromCm))
        .add("to_cm", JsonNumber(origin.toCm))
        .add("max_strain", JsonNumber(origin.maxStrain));
}

// A number with two decimals in the user's separator, for the profile's short table.
std::string twoDecimals(double value) {
    // std::to_chars ignores the locale, so the text has a point at most once. A value too long for
    // the buffer in fixed notation comes back as an error and is shown as "?".
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text = error == std::errc{} ? std::string(buffer, end) : "?";
    // Replaced by the user's separator, whatever its length: with a comma, 1.5 becomes "1.50" and
    // then "1,50".
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, DecimalSeparator());
    }
    return text;
}

// "Profile: from 0.00 to 8.25 cm along the surface, largest strain 1.83 %"
std::string profileLine(const club::TProfileOrigin& origin) {
    return "Profile: from " + twoDecimals(origin.fromCm) + " to " + twoDecimals(origin.toCm) +
           " cm along the surface, largest strain " + twoDecimals(origin.maxStrain * 100) + " %\n";
}

// The section must have an origin, which is read here without a test; RunClubCompute checks for it
// before calling. The length is the stretch of the profile covered: from 2 to 10.5 cm gives 8.5.
TJsonObject goreJson(const club::TClubSection& section) {
    return TJsonObject()
        .add("name", JsonString(section.name))
        .add("copies", std::to_string(section.copies))
        .add("shape", JsonString(TemplateKindName(TTemplateKind::Gore)))
        .add("area_cm2", JsonNumber(section.origin->goreAreaCm2))
        .add("length_cm", JsonNumber(section.origin->toCm - section.origin->fromCm))
        .add("width_cm", JsonNumber(section.origin->goreWidthMm / 10))
        .add("profile", profileJson(*section.origin));
}

// The text form of sectionJson for a section that is not a gore; gores have no TSectionResult to
// pass and are written by RunClubCompute itself.
std::string sectionLines(const club::TClubSection& section, const club::TSectionResult& r) {
    const bool rectangle = r.shape == TTemplateKind::Rectangle;
    return section.name + ": " + TemplateKindName(r.shape) + ", " + std::to_string(section.copies) +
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
    // One flag for each row of BatchFields, found by the row's position, so a new row needs no
    // change here.
    bool seen[std::size(BatchFields)] = {};
    for (const club::TJsonMember& member : value.members) {
        const auto* known =
            std::find_if(std::begin(BatchFields), std::end(BatchFields),
                         [&](const auto& field) { return field.first == member.key; });
        // Refused instead of skipped, so that a misspelt field does not leave its entry unset
        // without a word.
        if (known == std::end(BatchFields)) {
            throw TFailure(where + ": unknown field '" + MessageText(member.key) + "'");
        }
        // As in a club file: which of two values was meant is not for the program to guess.
        bool& given = seen[static_cast<std::size_t>(known - std::begin(BatchFields))];
        if (given) {
            throw TFailure(where + ": field '" + member.key + "' is given twice");
        }
        given = true;
        // Entries go the way of typed option values, with the line's decimal separator, so they
        // must be texts: "4.385" in quotes is taken, the bare number 4.385 is refused.
        if (member.value.kind != club::TJsonValue::TKind::String) {
            throw TFailure(where + ": " + member.key + " must be a text, not " +
                           club::KindName(member.value.kind));
        }
        // A separator named by the line replaces the one from the command line here, because the
        // defaults were filled in first.
        args.set(known->second, member.value.text);
    }
    return args;
}

// Any format other than SVG gets the DXF writer, so callers must deal with PDF before they come
// here.
std::unique_ptr<TVectorFile> vectorFile(TFileFormat format, TVectorFile::Frame frame) {
    if (format == TFileFormat::Svg) {
        return std::make_unique<TSvgWriter>(frame);
    }
    return std::make_unique<TDxfWriter>(frame);
}

// Without --paper the name is a4. The refusal quotes the option as it was typed and reads it
// without a test, which holds as long as a4 itself is a known paper.
TPaperSize paperSize(const TParsedArgs& args) {
    const std::string name = NameOption(args, "paper").value_or("a4");
    if (const auto paper = PaperByName(name)) {
        return *paper;
    }
    RefuseOption("paper", PaperNames(), *args.value("paper"));
}

// Writes the six coefficients in the order a to f; readers of the JSON depend on that order.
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

// The club's job with each section's artwork wrapped onto its templates (all its copies
// share it). Artwork is read by the Qt program: without its reader the command is handed over
// to it, or refused where the build has none.
TClubJob loadClub(const TParsedArgs& args, const TContext& context) {
    SeparatorFromArgs(args);
    club::TClub read = club::ReadClubFile(*args.value("club"));
    if (const auto output = args.value("output"); output && *output != "-") {
        for (const club::TClubSection& section : read.sections) {
            if (section.artwork && IsSameFile(*output, section.artwork->file)) {
                throw TFailure("Cannot write '" + *output + "': it is the artwork of section '" +
                               section.name + "' being read (" + section.artwork->file + ")");
            }
        }
    }
    // --tab closes every template that has no tab of its own (gores have none), as pieces
    // close: the decoration overlaps where it meets round the club.
    if (const auto tabMm = MillimetresOption(args, "tab", 0); tabMm && *tabMm > 0) {
        for (club::TClubSection& section : read.sections) {
            if (section.tabCm <= 0) {
                section.tabCm = *tabMm / 10;
            }
        }
    }
    TClubJob job = club::ClubJobOf(std::move(read));
    const double bleed = MillimetresOption(args, "bleed", 0, MaxBleedMm).value_or(2);
    const int dpi = CountOption(args, "dpi", MinArtworkDpi, MaxArtworkDpi).value_or(300);
    for (std::size_t i = 0; i < job.club.sections.size(); ++i) {
        const club::TClubSection& section = job.club.sections[i];
        if (!section.artwork) {
            continue;
        }
        if (!ArtworkCodec().read) {
#ifdef CLUBDECO_HAS_QT_PROGRAM
            // A print hands over to the program that prints before the club is read.
            HandOverToQtProgram(TQtProgram::Pdf, context.argv);
#else
            (void)context;
            throw TUsageError("the club's artwork needs the Qt program, which reads PNG, JPEG "
                              "and SVG files: this build has none");
#endif
        }
        // Mapped once onto the first copy, whose shape the other copies then share.
        std::optional<TTemplateArtwork> attached;
        const TTemplate* bare = nullptr;
        std::optional<club::TShared<TTemplate>> withArtwork;
        for (club::TClubTemplate& t : job.templates) {
            if (t.section != i) {
                continue;
            }
            if (withArtwork && t.shape.storage() == bare) {
                t.shape = *withArtwork;
                continue;
            }
            if (!attached) {
                bare = t.shape.storage();
                try {
                    const TArtworkReport report = AttachArtwork(
                        t.shape.edit(), {section.artwork->file, section.artwork->wrap, bleed, dpi});
                    std::cerr << "Section " << TerminalText(section.name) << ": ";
                    PrintArtworkReport(report);
                } catch (const TFailure& failure) {
                    throw TFailure(job.club.fileName + ": section '" + section.name +
                                   "': " + failure.what());
                }
                attached = t.shape->artwork;
                withArtwork = t.shape;
                continue;
            }
            t.shape.edit().artwork = attached;
        }
    }
    return job;
}

// `ok`, `paper`, `pages` (each with its templates) and, on a roll, `roll_length_mm`.
// A template on a page: its section and copy, which piece, and the transform from the
// section's template millimetres to the page's.
std::string placedJson(const club::TClubTemplate& t, TTransformMm toPage, bool mirrored,
                       double pageWidthMm) {
    if (mirrored) {
        // A mirrored page's templates lie mirrored about the page's middle.
        toPage = MirrorTransform(pageWidthMm).after(toPage);
    }
    TJsonObject entry;
    entry.add("section", JsonString(*t.sectionName))
        .add("copy", std::to_string(t.copy))
        .add("shape", JsonString(TemplateKindName(t.shape->kind)));
    if (t.piece) {
        entry.add("piece", TJsonObject()
                               .add("index", std::to_string(t.piece->index))
                               .add("count", std::to_string(t.piece->count)));
    }
    if (t.stripe) {
        entry.add("stripe", TJsonObject()
                                .add("index", std::to_string(t.stripe->index))
                                .add("count", std::to_string(t.stripe->count))
                                .add("length_mm", JsonNumber(t.stripe->lengthMm))
                                .add("narrowest_mm", JsonNumber(t.stripe->narrowestMm))
                                .add("widest_mm", JsonNumber(t.stripe->widestMm)));
    }
    return entry.add("transform", transformJson(toPage.after(t.fromSection))).text();
}

// Lists the packed sheets first and the tiled pages after them. With `sideBySide` the pages share
// one drawing, so each also gets its offset within it.
TJsonObject layoutJson(const club::TClubSheets& sheets, TLayoutKind layout,
                       const std::string& paperName, bool sideBySide, bool mirrored) {
    TJsonArray pages;
    std::size_t p = 0;
    // `p` counts pages across both loops below. It is raised after the page is added, so the
    // offset belongs to the page being written.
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
        // A placement refers to its template by index, and PageTransform turns it into the move
        // onto this sheet.
        for (const club::TPlacement& placement : sheet) {
            placed.add(placedJson(sheets.templates.at(placement.item),
                                  sheets.PageTransform(placement), mirrored, sheets.pageWidthMm));
        }
        // Packed sheets are numbered from 1, while tiled pages bring their own labels from the
        // plan.
        addPage(std::to_string(p + 1), placed);
    }
    // A tiled template covers several pages, so it is listed once on each of them, every time with
    // that page's own transform.
    for (const club::TClubTiles& tiles : sheets.tiles) {
        for (const TTilePage& page : tiles.plan.pages) {
            addPage(page.label,
                    TJsonArray().add(placedJson(sheets.templates.at(tiles.item), page.transform,
                                                mirrored, sheets.pageWidthMm)));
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
    // On a roll the page's height is the length used, so it is repeated under a name that says so.
    if (sheets.roll) {
        out.add("roll_length_mm", JsonNumber(sheets.pageHeightMm));
    }
    return out;
}

// How well the templates were packed, as `said` (for standard error once the drawing is
// written: a drawing that fails is no packing to report) and as the JSON's "packing": sheets,
// the share covered, the fewest sheets any packing could take and papers that take fewer.
TJsonObject packingReport(const TClubJob& job, const club::TClubSheetsRequest& request,
                          const club::TClubSheets& sheets, std::string& said) {
    const club::TPackingReport report = club::ReportPacking(sheets);
    const std::vector<club::TPaperSuggestion> suggestions =
        club::SuggestPapers(job, request, report);
    said = club::PackingReportText(report, suggestions);
    TJsonObject out;
    out.add("utilisation", JsonNumber(report.utilisation));
    // What the search tried: candidates are counted, so a sequence that ran to its end
    // gives the same packing on any machine.
    const club::TPackSearch& search = sheets.packing.search;
    out.add("search", TJsonObject()
                          .add("seconds", JsonNumber(request.search.seconds))
                          .add("seed", std::to_string(request.search.seed))
                          .add("candidates", std::to_string(search.candidates))
                          .add("planned", std::to_string(search.planned))
                          .add("budget_hit", search.budgetHit ? "true" : "false")
                          .add("chosen", JsonString(search.chosen)));
    if (report.roll) {
        return out.add("length_mm", JsonNumber(report.lengthMm));
    }
    TJsonArray papers;
    for (const club::TPaperSuggestion& s : suggestions) {
        papers.add(TJsonObject()
                       .add("paper", JsonString(s.paper))
                       .add("sheets", std::to_string(s.sheets))
                       .text());
    }
    return out.add("sheets", std::to_string(report.sheets))
        .add("lower_bound", TJsonObject()
                                .add("sheets", std::to_string(report.lowerBound()))
                                .add("area", std::to_string(report.areaBound))
                                .add("own_sheet", std::to_string(report.ownSheets)))
        .add("other_papers", papers);
}

// Runs `work`, which prints the layout's JSON when asked; with --json a failure is printed
// as JSON too.
int withJsonFailure(const TParsedArgs& args, const std::function<void()>& work) {
    // Catches TFailure and nothing else: misuse still leaves as TUsageError and ends with status
    // 2, even with --json.
    try {
        work();
    } catch (const TFailure& failure) {
        // Without --json the failure goes on to runCommand, which prints the message and its hint.
        if (!args.has("json")) {
            throw;
        }
        TJsonObject out;
        out.add("ok", "false").add("error", JsonString(failure.what()));
        if (failure.hint()) {
            out.add("hint", JsonString(*failure.hint()));
        }
        // The callers' work prints its own object after everything that is expected to fail, so a
        // failure leaves this object as the only one on standard output.
        std::cout << out.text() << "\n";
        return 1;
    }
    return 0;
}

// One section from the entries and --stripes, --bands, --notches and --cylinder-ok, computed
// as a club's section is, its template with the guides asked for.
struct TSectionFromArgs {
    TEntries entries;
    club::TSectionResult result;
    TTemplate shape;
    // Set when artwork options were given; the caller has to print the report, as sectionFromArgs
    // itself prints nothing.
    std::optional<TArtworkReport> artwork;
};

// A number option (a pitch in cm, an angle in degrees) within its range; `above` refuses
// `least` itself.
std::optional<double> numberOption(const TParsedArgs& args, std::string_view name,
                                   std::string_view takes, double least, double most, bool above) {
    // An absent option gives no value, while one that cannot be read or is out of range is
    // refused, so callers can take "no value" to mean "not given".
    const auto text = args.value(name);
    if (!text) {
        return std::nullopt;
    }
    SeparatorFromArgs(args);
    // Used as a plain number reader here: the result has the unit that the option is typed in, cm
    // or degrees, and the caller converts it.
    const auto value = ReadMillimetres(*text, DecimalSeparator());
    // The upper limit is included, the lower one too unless `above` is set. A pitch of 0 is
    // refused that way, while the smallest angle is accepted.
    if (!value || *value < least || (above && *value == least) || *value > most) {
        RefuseOption(name, takes, *text);
    }
    return value;
}

// --spiral N with --pitch CM or --spiral-angle DEG, and --hand right|left.
TSpiral spiralFromArgs(const TParsedArgs& args) {
    // Every option is read before it is asked whether --spiral is there, so a bad pitch or angle
    // is told as such first. Without --spiral the untouched value returned stands for no spiral.
    TSpiral spiral;
    const auto starts = CountOption(args, "spiral", 1, MaxSpiralStarts);
    const auto pitch = numberOption(
        args, "pitch", "a pitch in cm greater than 0 and at most " + ShortestText(MaxSpiralPitchCm),
        0, MaxSpiralPitchCm, true);
    const auto angle = numberOption(args, "spiral-angle",
                                    "an angle in degrees from " + ShortestText(MinSpiralAngleDeg) +
                                        " to " + ShortestText(MaxSpiralAngleDeg),
                                    MinSpiralAngleDeg, MaxSpiralAngleDeg, false);
    const auto hand = NameOption(args, "hand");
    if (hand && *hand != "right" && *hand != "left") {
        RefuseOption("hand", "right or left", *args.value("hand"));
    }
    if (!starts) {
        // These three mean nothing without --spiral, so they are refused by name instead of being
        // dropped silently.
        for (const char* name : {"pitch", "spiral-angle", "hand"}) {
            if (args.has(name)) {
                throw TUsageError("--" + std::string(name) + " applies with --spiral N");
            }
        }
        return spiral;
    }
    if (pitch && angle) {
        throw TUsageError("give --pitch or --spiral-angle, not both");
    }
    // With the check above, exactly one of the two is given from here on.
    if (!pitch && !angle) {
        throw TUsageError("--spiral needs --pitch CM or --spiral-angle DEG");
    }
    spiral.starts = *starts;
    // The pitch goes from cm to mm, so 12 becomes 120. The one not given stays 0, and a pitch of 0
    // is how sectionJson knows to show the angle.
    spiral.pitchMm = pitch.value_or(0) * 10;
    spiral.angleDeg = angle.value_or(0);
    // An absent --hand compares unequal to "left", which makes right the default.
    spiral.leftHand = hand == "left";
    return spiral;
}

// The path for one section: options, entries, result, template, artwork. The guide options are
// read first, so a bad one is refused before any calculation. A count of 0 stands for no stripes
// or no bands.
TSectionFromArgs sectionFromArgs(const TParsedArgs& args) {
    const int stripes = CountOption(args, "stripes", 1, club::MaxStripes).value_or(0);
    const int bands = CountOption(args, "bands", 1, club::MaxBands).value_or(0);
    const TSpiral spiral = spiralFromArgs(args);
    const std::optional<TArtworkRequest> artwork = ArtworkRequestFromArgs(args);
    SeparatorFromArgs(args);
    TSectionFromArgs s;
    s.entries = EntriesFromArgs(args);
    s.result = club::ComputeEntries(s.entries, DecimalSeparator(), args.has("cylinder-ok"));
    // Needs the result, as the template is built from it; the artwork in turn is wrapped onto the
    // finished template, so these steps cannot change places.
    s.shape = club::TemplateOf(s.result, stripes, bands, args.has("notches"), 0, spiral);
    if (artwork) {
        s.artwork = AttachArtwork(s.shape, *artwork);
    }
    return s;
}

// One section from the entries and its guides as a club of its own, checked as a single
// section is first, so that its mistakes are told as they are without --stripe-pieces.
club::TClub sectionClub(const TParsedArgs& args) {
    // Throws on the first mistake in the entries, the guides or the artwork, before a club is
    // built from them.
    const TSectionFromArgs checked = sectionFromArgs(args);
    // The entry as typed, with a point for its separator, where that reads back the same.
    auto exact = [](const std::string& text) {
        // Returns a text that reads the same with a point, since the club's sections take their
        // entries so. With a comma, "4,385" becomes "4.385" and is kept as typed if its value
        // matches; otherwise the number itself is written out.
        const Extended value = ReadNumber(text, DecimalSeparator());
        std::string pointed = text;
        const std::string separator(DecimalSeparator());
        // The conditions skip the loop for a point, which needs no change, and for an empty
        // separator, which find() would match at every place without end. The search goes on one
        // past the new point.
        for (std::size_t at = pointed.find(separator);
             !separator.empty() && separator != "." && at != std::string::npos;
             at = pointed.find(separator, at + 1)) {
            pointed.replace(at, separator.size(), ".");
        }
        // A failure here is no error for the user: the changed text just cannot be read, and the
        // exact text of the value is used below.
        try {
            if (ReadNumber(pointed, ".") == value) {
                return pointed;
            }
        } catch (const TFailure&) {
        }
        return club::ExactEntryText(value);
    };
    club::TClubSection section;
    section.name = "section";
    section.end1 = {club::TEndKind::Diameter, exact(checked.entries.d1)};
    section.end2 = {club::TEndKind::Diameter, exact(checked.entries.d2)};
    section.distanceText = exact(checked.entries.dist);
    // Read from the options a second time; sectionFromArgs has accepted the same values above, so
    // these calls do not refuse anything new.
    section.stripes = CountOption(args, "stripes", 1, club::MaxStripes).value_or(0);
    section.bands = CountOption(args, "bands", 1, club::MaxBands).value_or(0);
    section.notches = args.has("notches");
    section.spiral = spiralFromArgs(args);
    club::TClub out;
    out.name = "clubdeco";
    out.sections.push_back(std::move(section));
    return out;
}

// The club file's templates, or one section's from the entries; with --stripe-pieces every
// striped template cut into its stripes.
TClubJob loadJob(const TParsedArgs& args, const TContext& context) {
    SeparatorFromArgs(args);
    // Either way the result is a club's job, so planning, drawing and the JSON need no separate
    // path for a single section.
    TClubJob job = args.has("club") ? loadClub(args, context) : club::ClubJobOf(sectionClub(args));
    if (args.has("stripe-pieces")) {
        // Cuts last, after loadClub has attached the artwork, and replaces the list of templates
        // whole.
        job.templates = club::ClubStripePieces(job.club, job.results, job.templates);
    }
    return job;
}

} // namespace

int RunClubExport(const TParsedArgs& args, const TContext& context) {
    const bool json = args.has("json");
    const auto output = args.value("output");
    if (!output || output->empty()) {
        throw TUsageError("export needs --output FILE");
    }
    const TFileFormat format = ExportFormatOf(args, *output).format;
    const bool roll = args.has("sheet-width");
    if (roll && format == TFileFormat::Pdf) {
        throw TUsageError("--sheet-width applies to --format svg or dxf");
    }
    if (format != TFileFormat::Pdf && args.has("print-and-cut")) {
        throw TUsageError("--print-and-cut applies to --format pdf only: the PDF is printed, "
                          "its cut file cut");
    }
    if (roll && args.has("paper")) {
        throw TUsageError("give --paper or --sheet-width, not both");
    }
    const TPaperSize paper = roll ? TPaperSize{"roll", 0, 0} : paperSize(args);
    const double rollWidth = MillimetresOption(args, "sheet-width", 50, 5000).value_or(0);
    const TTemplateJob options = TemplateJobFromArgs(args);
    if (roll && options.kind == TLayoutKind::Tiles) {
        throw TUsageError("--layout tiles needs pages of paper: on a roll (--sheet-width) use "
                          "--layout pieces");
    }
    if (format == TFileFormat::Pdf && !context.qt.writePagesPdf) {
        HandOverToQtProgram(TQtProgram::Pdf, context.argv);
    }
    return withJsonFailure(args, [&] {
        const TClubJob job = loadJob(args, context);
        if (format == TFileFormat::Pdf) {
            std::optional<club::TClubSheets> planned;
            context.qt.writePagesPdf(
                [&](TPageSurface& surface, const TPageFrame& frame) {
                    planned = club::PlanClubJob(
                        job, club::ClubSheetsRequestFor(options, frame.widthMm, frame.heightMm,
                                                        frame.marginMm, false, paper.name));
                    TOutputFilter filtered(surface, options.output);
                    club::DrawClubSheets(filtered, job.templates, *planned);
                },
                *output, paper.widthMm, paper.heightMm, club::ClubJobTitle(job));
            WriteAndSayCutFiles(options.output, *output);
            if (json) {
                std::cout << layoutJson(*planned, options.kind, paper.name, false,
                                        options.output.mirror)
                                 .text()
                          << "\n";
            }
            return;
        }
        const club::TClubSheetsRequest request = club::ClubSheetsRequestFor(
            options, roll ? rollWidth : paper.widthMm, paper.heightMm, 0, roll, paper.name);
        // A drawing no vector file holds is refused before the packing's work.
        club::CheckDrawingFits(job, request);
        const club::TClubSheets sheets = club::PlanClubJob(job, request);
        std::string said;
        TJsonObject packing = packingReport(job, request, sheets, said);
        club::WriteClubDrawing(job, sheets, format == TFileFormat::Svg, *output, options.output);
        std::cerr << TerminalText(said) << "\n";
        if (json) {
            std::cout << layoutJson(sheets, options.kind, paper.name, true, options.output.mirror)
                             .add("packing", packing)
                             .text()
                      << "\n";
        }
    });
}

int RunClubPrint(const TParsedArgs& args, const TContext& context) {
    const TTemplateJob options = TemplateJobFromArgs(args);
    const std::optional<TPaperSize>& paper = options.paper;
    if (!context.qt.printPages) {
        HandOverToQtProgram(TQtProgram::Window, context.argv);
    }
    return withJsonFailure(args, [&] {
        const TClubJob job = loadJob(args, context);
        std::optional<club::TClubSheets> planned;
        const std::string notice = context.qt.printPages(
            [&](TPageSurface& surface, const TPageFrame& frame) {
                planned = club::PlanClubJob(
                    job, club::ClubSheetsRequestFor(
                             options, frame.widthMm, frame.heightMm, frame.marginMm, false,
                             paper ? paper->name : "the printer's", frame.correction));
                TOutputFilter filtered(surface, options.output);
                club::DrawClubSheets(filtered, job.templates, *planned);
            },
            args.value("printer").value_or(""), paper, club::ClubJobTitle(job));
        if (args.has("json")) {
            std::cout << layoutJson(*planned, options.kind, paper ? paper->name : "printer", false,
                                    options.output.mirror)
                             .text()
                      << "\n";
        }
        // Queued but not printed yet (a paused queue): done, and the user is told.
        if (!notice.empty()) {
            std::cerr << TerminalText(notice) << "\n";
        }
    });
}

// Writes one section as one drawing, with no pages or packing. Warnings and the artwork's report
// are printed before the file is written and do not stop it.
int RunSectionExport(const TParsedArgs& args, const TContext&) {
    const auto output = args.value("output");
    if (!output || output->empty()) {
        throw TUsageError("export needs --output FILE");
    }
    // Only SVG and DXF come here: a PDF is paged (SectionFromArgs).
    const TFileFormat format = ExportFormatOf(args, *output).format;
    const TSectionFromArgs section = sectionFromArgs(args);
    const club::TSectionResult& r = section.result;
    if (section.artwork) {
        PrintArtworkReport(*section.artwork);
    }
    // A rectangle has no sector to measure, so its sides are passed along, in mm: a width of 15.7
    // cm goes in as 157. For other shapes the record alone is enough.
    if (const auto warning =
            SizeWarning(r.record, r.shape == TTemplateKind::Rectangle
                                      ? std::optional(std::pair(r.widthCm * 10, r.record.Dist * 10))
                                      : std::nullopt)) {
        PrintWarning(*warning);
    }
    const std::unique_ptr<TVectorFile> file = vectorFile(format, TVectorFile::Frame::Drawing);
    // Framed to the drawing: a mirror about the page's left edge is framed as well.
    TOutputFilter surface(*file, OutputOptionsFromArgs(args));
    // No page size is given, as the frame follows what is drawn.
    surface.BeginPage(0, 0);
    DrawSectionDrawing(surface, r.record, section.shape);
    surface.EndPage();
    // The writer learns the file's name only here, so a failure while drawing leaves an existing
    // file as it was.
    file->save(*output);
    return 0;
}

bool HasSectionOptions(const TParsedArgs& args) {
    // Has to name every option that SectionOptions() offers; the artwork ones are covered by
    // HasArtworkOption. An option added there and not here would go unnoticed by callers that ask
    // this.
    return args.has("stripes") || args.has("bands") || args.has("notches") ||
           args.has("cylinder-ok") || args.has("spiral") || args.has("pitch") ||
           args.has("spiral-angle") || args.has("hand") || HasArtworkOption(args);
}

std::vector<TOptionSpec> SectionOptions() {
    // The ranges in these texts are written by hand, while spiralFromArgs checks against
    // constants, so a changed limit has to be changed here as well.
    std::vector<TOptionSpec> options = {
        {"stripes", "N", "guide lines dividing the template into N stripes"},
        {"bands", "K", "guide arcs dividing the distance into K bands"},
        {"notches", "", "marks at a quarter, half and three quarters round"},
        {"spiral", "N", "spiral stripes: N curves round the club (1-24)"},
        {"pitch", "CM", "spiral: the advance along the club's axis per turn"},
        {"spiral-angle", "DEG", "spiral: the constant angle to the club's length (5-85)"},
        {"hand", "right|left", "spiral: the way it turns (default right, as a screw thread)"},
        {"cylinder-ok", "", "equal diameters unroll to a rectangle"},
    };
    for (const TOptionSpec& option : ArtworkOptions()) {
        options.push_back(option);
    }
    return options;
}

// Hands the section out in three places: the record in `d`, the template and the artwork's report
// in `job`, and the entries as the return value.
TEntries SectionFromArgs(const TParsedArgs& args, TDecoration& d, TTemplateJob& job) {
    TSectionFromArgs section = sectionFromArgs(args);
    d = section.result.record;
    job.artwork = section.artwork;
    job.shape = std::move(section.shape);
    return section.entries;
}

int RunClubCompute(const TParsedArgs& args) {
    const bool json = args.has("json");
    SeparatorFromArgs(args);
    std::string out;
    try {
        const club::TClub read = club::ReadClubFile(*args.value("club"));
        for (const std::string& warning : club::ProfileWarnings(read)) {
            std::cerr << TerminalText(warning) << "\n";
        }
        const club::TClub all = club::ExpandProfiles(read);
        // Gores have no record of a cone section: they are reported on their own, and their
        // templates are laid out with the others by export and print.
        club::TClub club = all;
        club.sections.clear();
        for (const club::TClubSection& section : all.sections) {
            if (!(section.origin && section.origin->gores)) {
                club.sections.push_back(section);
            }
        }
        std::vector<club::TSectionResult> results;
        for (const club::TClubSection& section : club.sections) {
            results.push_back(club::ComputeClubSection(section, club.fileName).result);
        }
        // Each section's template once, not its copies: a tab too wide for its section is
        // found here too.
        club::CheckSectionTemplates(club, results);
        TJsonArray sections;
        std::string text = club.name + "\n";
        double total = 0;
        std::size_t next = 0;
        for (const club::TClubSection& section : all.sections) {
            if (section.origin && section.origin->gores) {
                const club::TProfileOrigin& gore = *section.origin;
                total += gore.goreAreaCm2 * section.copies;
                sections.add(goreJson(section).text());
                text += "\n" + section.name + ": gore, " + std::to_string(section.copies) +
                        " copies\nLength: " + FormatNumber(gore.toCm - gore.fromCm) +
                        " cm, widest " + FormatNumber(gore.goreWidthMm / 10) +
                        " cm\nArea: " + FormatNumber(gore.goreAreaCm2) + " cm²\n" +
                        profileLine(gore);
                continue;
            }
            const std::size_t i = next++;
            total += results[i].areaCm2 * club.sections[i].copies;
            TJsonObject entry = sectionJson(club.sections[i], results[i]);
            if (section.origin) {
                entry.add("profile", profileJson(*section.origin));
            }
            sections.add(entry.text());
            text += "\n" + sectionLines(club.sections[i], results[i]) +
                    (section.origin ? profileLine(*section.origin) : "");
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

// Returns no value, with nothing printed, when the entries do not give a rectangle or are refused;
// the caller then goes on with its usual calculation. A value is the exit status.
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
    // The sides go in as mm, as RunSectionExport passes them.
    const auto warning = SizeWarning(r.record, std::pair(r.widthCm * 10, r.record.Dist * 10));
    if (args.has("json")) {
        TJsonObject out;
        out.add("ok", "true")
            .add("shape", JsonString(TemplateKindName(TTemplateKind::Rectangle)))
            .add("fields", FieldsJson(r.record))
            .add("results", rectangleResults(r))
            .add("area_cm2", JsonNumber(r.areaCm2));
        // The key is there only when there is something to warn about.
        if (warning) {
            out.add("warnings", TJsonArray().add(JsonString(*warning)));
        }
        std::cout << out.text() << "\n";
    } else {
        std::cout << rectangleLines(r);
        if (warning) {
            PrintWarning(*warning);
        }
    }
    return 0;
}

namespace {

// The next line of `in` without its line break, as std::getline reads it, but never more than
// MaxClubFileBytes of it: the rest of a longer line is read past, and `tooLong` says so.
// False at the end of the input or on a read error.
bool readBatchLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    char chunk[1 << 16];
    for (;;) {
        in.getline(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) {
            return false;
        }
        // Without the end of the input, the line break was read and counted.
        const bool whole = !in.fail() || in.eof();
        const std::size_t kept = whole && !in.eof() ? got - 1 : got;
        if (!tooLong && line.size() + kept > club::MaxClubFileBytes) {
            tooLong = true;
            line.clear();
        }
        if (!tooLong) {
            line.append(chunk, kept);
        }
        if (whole) {
            return got > 0 || !line.empty() || tooLong || !in.eof();
        }
        in.clear(); // a chunk filled before the line ended: read on
    }
}

} // namespace

int RunBatch(const TParsedArgs& args) {
    // The command line's separator applies where a line names none.
    TParsedArgs defaults;
    if (const auto separator = args.value("decimal-separator")) {
        defaults.set("decimal-separator", *separator);
    }
    // Standard input and output through their own buffers: kept in step with C's stdio,
    // every getline costs a lock and a call per character. Nothing here writes through stdio.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    std::string line;
    std::size_t number = 0;
    bool allOk = true;
    // Each line's record is written straight into the chunk for standard output.
    std::string out;
    out.reserve(2 << 16);
    errno = 0;
    bool tooLong = false;
    while (readBatchLine(std::cin, line, tooLong)) {
        ++number;
        const std::string where = "line " + std::to_string(number);
        const std::size_t start = out.size();
        std::optional<std::string> error;
        try {
            if (tooLong) {
                throw TUsageError("it is longer than " + std::to_string(club::MaxClubFileBytes >> 20) +
                                  " MB, more than any entries need");
            }
            // Each line is computed as its own `compute --json` would be, from a zero-filled
            // record.
            allOk = AppendComputeJsonLine(out, batchLine(line, where, defaults)) && allOk;
        } catch (const club::TJsonSyntaxError& e) {
            error = where + ", column " + std::to_string(e.position.column) + ": " + e.description;
        } catch (const TFailure& e) {
            error = e.what();
        } catch (const TUsageError& e) {
            error = where + ": " + e.what();
        }
        if (error) {
            // The line's record is its failure alone, whatever of it was written before.
            out.resize(start);
            out += "{\"ok\":false,\"error\":";
            AppendJsonString(out, *error);
            out += '}';
            allOk = false;
        }
        out += '\n';
        // Written in chunks: one write per line would cost more than the line's calculation.
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
        errno = 0; // what the next read leaves is its own
    }
    // A failed read is no end of input: the lines after it were never computed.
    const int error = errno;
    std::cout << out << std::flush;
    if (std::cin.bad() || std::ferror(stdin)) {
        throw TFailure(std::string("Cannot read standard input: ") +
                       std::strerror(error != 0 ? error : EIO));
    }
    return allOk ? 0 : 1;
}

} // namespace clubdeco::cli
