// `compute --club`, `compute --batch` and `compute --cylinder-ok`: whole clubs, many sections in
// one process, and cylinders.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "club/club_file.h"
#include "club/club_sheets.h"
#include "club/json_tree.h"
#include "club/section.h"
#include "core/failure.h"
#include "core/number_text.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace clubdeco::cli {

namespace {

using club::TShape;

const char* shapeName(TShape shape) {
    return shape == TShape::Rectangle ? "rectangle" : "sector";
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
    const bool rectangle = r.shape == TShape::Rectangle;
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
    const bool rectangle = r.shape == TShape::Rectangle;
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

} // namespace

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
    if (r.shape != TShape::Rectangle) {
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
