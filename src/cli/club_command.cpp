// `compute --club`, `compute --batch` and `compute --cylinder-ok`: whole clubs, many sections in
// one process, and cylinders.
#include "calc/failure.h"
#include "calc/number_text.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "club/club_file.h"
#include "club/club_sheets.h"
#include "club/json_tree.h"
#include "club/section.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace clubdeco::cli {

namespace {

using club::TShape;

const char* shapeName(TShape shape) {
    return shape == TShape::Rectangle ? "rectangle" : "sector";
}

std::string rectangleResultsJson(const club::TSectionResult& r) {
    return "{\"Width\":" + JsonString(FormatNumber(r.widthCm)) +
           ",\"Height\":" + JsonString(FormatNumber(r.record.Dist)) + "}";
}

std::string rectangleLines(const club::TSectionResult& r) {
    return "Width: " + FormatNumber(r.widthCm) + "\nHeight: " + FormatNumber(r.record.Dist) + "\n";
}

std::string resultsJson(const club::TSectionResult& r) {
    return r.shape == TShape::Rectangle ? rectangleResultsJson(r) : ResultsJson(r.record);
}

std::string resultLines(const club::TSectionResult& r) {
    return r.shape == TShape::Rectangle ? rectangleLines(r) : ResultLines(r.record);
}

std::string sectionJson(const club::TClubSection& section, const club::TSectionResult& r) {
    std::string out = "{\"name\":" + JsonString(section.name);
    out += ",\"copies\":" + std::to_string(section.copies);
    out += ",\"shape\":" + JsonString(shapeName(r.shape));
    out += ",\"fields\":" + FieldsJson(r.record);
    out += ",\"results\":" + resultsJson(r);
    out += ",\"area_cm2\":" + JsonNumber(r.areaCm2);
    out += ",\"arcs_cm\":[" + JsonNumber(r.innerArcCm) + "," + JsonNumber(r.outerArcCm) + "]}";
    return out;
}

} // namespace

int RunClubCompute(const TParsedArgs& args) {
    const bool json = args.has("json");
    SeparatorFromArgs(args);
    std::string out;
    try {
        const club::TClub club = club::ReadClubFile(*args.value("club"));
        std::string sections;
        std::string text = club.name + "\n";
        double total = 0;
        std::vector<club::TSectionResult> results;
        for (const club::TClubSection& section : club.sections) {
            results.push_back(club::ComputeClubSection(section, club.fileName).result);
        }
        // The templates themselves: a tab too wide for its section is found here too.
        club::ClubTemplates(club, results);
        for (std::size_t i = 0; i < club.sections.size(); ++i) {
            const club::TClubSection& section = club.sections[i];
            const club::TSectionResult& r = results[i];
            total += r.areaCm2 * section.copies;
            sections += (sections.empty() ? "" : ",") + sectionJson(section, r);
            text += "\n" + section.name + ": " + shapeName(r.shape) + ", " +
                    std::to_string(section.copies) +
                    (section.copies == 1 ? " copy\n" : " copies\n") + resultLines(r) +
                    "Area: " + FormatNumber(r.areaCm2) +
                    " cm²\nArcs: " + FormatNumber(r.innerArcCm) + " cm and " +
                    FormatNumber(r.outerArcCm) + " cm\n";
        }
        text += "\nTotal area, all copies: " + FormatNumber(total) + " cm²\n";
        out = json ? "{\"ok\":true,\"club\":" + JsonString(club.name) + ",\"sections\":[" +
                         sections + "],\"total_area_cm2\":" + JsonNumber(total) + "}\n"
                   : text;
    } catch (const TFailure& failure) {
        if (!json) {
            throw;
        }
        std::cout << "{\"ok\":false,\"error\":" << JsonString(failure.what()) << "}\n";
        return 1;
    }
    std::cout << out;
    return 0;
}

std::optional<int> RunCylinderCompute(const TParsedArgs& args) {
    SeparatorFromArgs(args);
    const TEntryTexts e = EntriesFromArgs(args);
    club::TSectionResult r;
    try {
        r = club::ComputeEntries({e.diameter1, e.diameter2, e.distance, e.shift}, true);
    } catch (const TFailure&) {
        return std::nullopt; // compute itself reports it, in its own form
    }
    if (r.shape != TShape::Rectangle) {
        return std::nullopt;
    }
    if (args.has("json")) {
        std::cout << "{\"ok\":true,\"shape\":\"rectangle\",\"fields\":" << FieldsJson(r.record)
                  << ",\"results\":" << rectangleResultsJson(r)
                  << ",\"area_cm2\":" << JsonNumber(r.areaCm2) << "}\n";
    } else {
        std::cout << rectangleLines(r);
    }
    return 0;
}

int RunBatch(const TParsedArgs& args) {
    static constexpr std::pair<std::string_view, std::string_view> keys[] = {
        {"diameter1", "diameter1"},
        {"diameter2", "diameter2"},
        {"distance", "distance"},
        {"shift", "shift"},
        {"decimal_separator", "decimal-separator"},
    };
    std::string line;
    std::size_t number = 0;
    bool allOk = true;
    std::string out;
    while (std::getline(std::cin, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number);
        TParsedArgs lineArgs;
        // The command line's separator applies where a line names none.
        if (const auto separator = args.value("decimal-separator")) {
            lineArgs.set("decimal-separator", *separator);
        }
        std::string error;
        try {
            const club::TJsonValue value = club::ParseJson(line, where);
            if (value.kind != club::TJsonValue::TKind::Object) {
                throw TFailure(where + ": an object of entries is needed, not " +
                               club::KindName(value.kind));
            }
            for (const club::TJsonMember& m : value.members) {
                const std::string& key = m.key;
                const club::TJsonValue& member = m.value;
                const auto* known = std::find_if(std::begin(keys), std::end(keys),
                                                 [&](const auto& k) { return k.first == key; });
                if (known == std::end(keys)) {
                    throw TFailure(where + ": unknown field '" + key + "'");
                }
                if (member.kind != club::TJsonValue::TKind::String) {
                    throw TFailure(where + ": " + key + " must be a text, not " +
                                   club::KindName(member.kind));
                }
                lineArgs.set(known->second, member.text);
            }
        } catch (const club::TJsonSyntaxError& e) {
            error = where + ", column " + std::to_string(e.position.column) + ": " + e.description;
        } catch (const TFailure& e) {
            error = e.what();
        }
        if (error.empty()) {
            // Each line is computed as its own `compute` run would be: from a zero-filled
            // record, so a failing line shows nothing of the line before.
            Decoration = TDecoration{};
            try {
                const std::string result = ComputeJsonLine(lineArgs);
                allOk = allOk && result.starts_with("{\"ok\":true");
                out += result;
            } catch (const TUsageError& e) {
                error = where + ": " + e.what();
            }
        }
        if (!error.empty()) {
            allOk = false;
            out += "{\"ok\":false,\"error\":" + JsonString(error) + "}";
        }
        out += '\n';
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
