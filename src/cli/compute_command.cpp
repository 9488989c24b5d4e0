// `clubdeco compute`: the calculation for scripts, as text or as one JSON object.
#include "calc/decoration.h"
#include "calc/failure.h"
#include "calc/number_text.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "drawing/outline.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <string>

namespace clubdeco::cli {

namespace {

struct TNamedField {
    const char* name;
    double TDecoration::*field;
};

// In the record's declared order.
constexpr TNamedField AllFields[] = {
    {"Dist", &TDecoration::Dist},
    {"UpDist", &TDecoration::UpDist},
    {"R1", &TDecoration::R1},
    {"R2", &TDecoration::R2},
    {"BigR", &TDecoration::BigR},
    {"RDiff", &TDecoration::RDiff},
    {"SideA", &TDecoration::SideA},
    {"SideB", &TDecoration::SideB},
    {"SideDiff", &TDecoration::SideDiff},
    {"Height", &TDecoration::Height},
    {"Alpha", &TDecoration::Alpha},
    {"EdgeRise", &TDecoration::EdgeRise},
    {"InnerRise", &TDecoration::InnerRise},
    {"W", &TDecoration::W},
    {"Shift", &TDecoration::Shift},
    {"PixPerMmX", &TDecoration::PixPerMmX},
    {"PixPerMmY", &TDecoration::PixPerMmY},
};

// The five results with the captions of the window's labels.
constexpr TNamedField Results[] = {
    {"Upper dist.:", &TDecoration::UpDist}, {"Big radius:", &TDecoration::BigR},
    {"Side A:", &TDecoration::SideA},       {"Side B:", &TDecoration::SideB},
    {"Draw Vertical.:", &TDecoration::W},
};

double parseCNumber(std::string_view text, std::string_view what) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        throw TUsageError("--pix-per-mm: '" + std::string(what) + "' is not a number");
    }
    return value;
}

void applyPixPerMm(const TParsedArgs& args) {
    const auto text = args.value("pix-per-mm");
    if (!text) {
        return;
    }
    const std::size_t comma = text->find(',');
    if (comma == std::string::npos) {
        throw TUsageError("--pix-per-mm takes X,Y (for example 47.244,47.244)");
    }
    const std::string_view all(*text);
    const double x = parseCNumber(all.substr(0, comma), all.substr(0, comma));
    const double y = parseCNumber(all.substr(comma + 1), all.substr(comma + 1));
    Decoration.PixPerMmX = x;
    Decoration.PixPerMmY = y;
}

std::string opsJson(const TOutline& outline) {
    std::string out = "[";
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const TCanvasOp& op = outline[i];
        out += i == 0 ? "" : ",";
        out += "{\"op\":\"";
        out += KindName(op.kind);
        out += "\",\"args\":[";
        for (int k = 0; k < op.argCount(); ++k) {
            out += k == 0 ? "" : ",";
            out += std::to_string(op.args[static_cast<std::size_t>(k)]);
        }
        out += "]}";
    }
    return out + "]";
}

// `"key":[…]`, or `"key":null,"keyError":"…"` when the outline does not fit.
std::string drawingJson(std::string_view key, std::string_view errorKey, const TMapping& mapX,
                        const TMapping& mapY) {
    std::string out = JsonString(key) + ":";
    try {
        out += opsJson(MapOutline(Decoration, mapX, mapY));
    } catch (const TFailure& failure) {
        out += "null," + JsonString(errorKey) + ":" + JsonString(failure.what());
    }
    return out;
}

std::string recordJson(const std::string* error) {
    std::string out = "{\"ok\":";
    out += error ? "false" : "true";
    if (error) {
        out += ",\"error\":" + JsonString(*error);
    }
    out += ",\"fields\":" + FieldsJson(Decoration);
    if (!error) {
        out += ",\"results\":" + ResultsJson(Decoration) + ",";
        out += drawingJson("screen", "drawError", ScreenMapping(), ScreenMapping());
    }
    return out;
}

} // namespace

std::string FieldsJson(const TDecoration& record) {
    std::string out = "{";
    for (const TNamedField& f : AllFields) {
        out += out.size() == 1 ? "" : ",";
        out += JsonString(f.name) + ":" + JsonNumber(record.*f.field);
    }
    return out + "}";
}

std::string ResultsJson(const TDecoration& record) {
    constexpr TNamedField shown[] = {{"UpDist", &TDecoration::UpDist},
                                     {"BigR", &TDecoration::BigR},
                                     {"SideA", &TDecoration::SideA},
                                     {"SideB", &TDecoration::SideB},
                                     {"W", &TDecoration::W}};
    std::string out = "{";
    for (const TNamedField& f : shown) {
        out += out.size() == 1 ? "" : ",";
        out += JsonString(f.name) + ":" + JsonString(FormatNumber(record.*f.field));
    }
    return out + "}";
}

std::string ResultLines(const TDecoration& record) {
    std::string out;
    for (const TNamedField& f : Results) {
        out += std::string(f.name) + ' ' + FormatNumber(record.*f.field) + '\n';
    }
    return out;
}

int RunCompute(const TParsedArgs& args) {
    if (args.has("club")) {
        return RunClubCompute(args);
    }
    if (args.has("batch")) {
        return RunBatch(args);
    }
    if (args.has("cylinder-ok")) {
        if (const std::optional<int> status = RunCylinderCompute(args)) {
            return *status;
        }
    }
    const bool json = args.has("json");
    applyPixPerMm(args);
    try {
        ComputeFromArgs(args);
    } catch (const TFailure& failure) {
        if (!json) {
            throw;
        }
        const std::string message = failure.what();
        std::cout << recordJson(&message) << "}\n";
        return 1;
    }
    if (json) {
        std::string out = recordJson(nullptr);
        if (args.has("pix-per-mm")) {
            out += "," + drawingJson("print", "printDrawError", PrintMappingX(Decoration),
                                     PrintMappingY(Decoration));
        }
        std::cout << out << "}\n";
        return 0;
    }
    std::cout << ResultLines(Decoration);
    return 0;
}

std::string ComputeJsonLine(const TParsedArgs& args) {
    try {
        ComputeFromArgs(args);
    } catch (const TFailure& failure) {
        const std::string message = failure.what();
        return recordJson(&message) + "}";
    }
    return recordJson(nullptr) + "}";
}

} // namespace clubdeco::cli
