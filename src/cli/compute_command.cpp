// `clubdeco compute`: the calculation for scripts, as text or as one JSON object.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "core/decoration.h"
#include "core/failure.h"
#include "core/hints.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "core/outline.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <string>

namespace clubdeco::cli {

namespace {

// The captions of the window's labels beside the five results, in ResultFields' order.
constexpr const char* ResultCaptions[] = {
    "Upper dist.:", "Big radius:", "Side A:", "Side B:", "Draw Vertical.:"};
// Checks only that the counts agree. ResultLines pairs caption and field by index, so reordering
// one list without the other still compiles and mislabels the results.
static_assert(std::size(ResultCaptions) == std::size(ResultFields));

// A printer's resolution: from a fax's 0.1 pixels per mm to 1000 (25 400 dpi); beyond, the
// print mapping's coordinates leave the device's range.
constexpr double MaxPixPerMm = 1000;

// std::from_chars ignores the locale, so the decimal mark here is a point, which leaves the comma
// free to separate X from Y. The number must fill the whole text: "47.2mm" stops early and is
// refused, as are an empty part and a leading space or plus sign. It also reads "inf" and "nan",
// hence the isfinite test.
double parseCNumber(std::string_view text, std::string_view what) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        throw TUsageError("--pix-per-mm: '" + MessageText(what) + "' is not a number");
    }
    if (!(value > 0 && value <= MaxPixPerMm)) {
        throw TUsageError("--pix-per-mm: '" + MessageText(what) +
                          "' is not a resolution: give pixels per mm above 0 and up to 1000");
    }
    return value;
}

void applyPixPerMm(const TParsedArgs& args, TDecoration& d) {
    const auto text = args.value("pix-per-mm");
    if (!text) {
        return;
    }
    // The first comma splits the pair, so decimal commas are refused: "47,2,47,2" gives 47 for X
    // and leaves "2,47,2" for Y, which is not a number.
    const std::size_t comma = text->find(',');
    if (comma == std::string::npos) {
        throw TUsageError("--pix-per-mm takes X,Y (for example 47.244,47.244)");
    }
    const std::string_view all(*text);
    // Both halves are parsed before either is stored, so a bad Y leaves the decoration untouched.
    const double x = parseCNumber(all.substr(0, comma), all.substr(0, comma));
    const double y = parseCNumber(all.substr(comma + 1), all.substr(comma + 1));
    d.PixPerMmX = x;
    d.PixPerMmY = y;
}

TJsonArray opsJson(const TOutline& outline) {
    TJsonArray ops;
    for (const TCanvasOp& op : outline) {
        TJsonArray args;
        // Only the first argCount() entries of args belong to this kind of operation; the rest are
        // left out.
        for (int k = 0; k < op.argCount(); ++k) {
            args.add(std::to_string(op.args[static_cast<std::size_t>(k)]));
        }
        ops.add(TJsonObject().add("op", JsonString(KindName(op.kind))).add("args", args).text());
    }
    return ops;
}

// `"key":[…]`, or `"key":null,"errorKey":"…"` when the outline does not fit.
void addDrawing(TJsonObject& out, std::string_view key, std::string_view errorKey,
                const TDecoration& d, const TMapping& mapX, const TMapping& mapY) {
    try {
        // MapOutline runs before anything is added, so when it throws, the key is not yet in the
        // object and the null below does not duplicate it.
        out.add(key, opsJson(MapOutline(d, mapX, mapY)));
    } catch (const TFailure& failure) {
        out.add(key, "null").add(errorKey, JsonString(failure.what()));
    }
}

// A null failure means success. Both outcomes carry "ok" and "fields"; "error" and "hint" belong
// to a failure, while results, drawing and warnings follow a success only.
TJsonObject recordJson(const TDecoration& d, const TFailure* failure) {
    TJsonObject out;
    out.add("ok", failure ? "false" : "true");
    if (failure) {
        out.add("error", JsonString(failure->what()));
        // Beside the exact message, never in it.
        if (const std::string hint = FailureHint(*failure, OptionEntryNames, DecimalSeparator());
            !hint.empty()) {
            out.add("hint", JsonString(hint));
        }
    }
    out.add("fields", FieldsJson(d));
    if (!failure) {
        out.add("results", ResultsJson(d));
        addDrawing(out, "screen", "drawError", d, ScreenMapping(), ScreenMapping());
        if (const auto warning = SizeWarning(d)) {
            out.add("warnings", TJsonArray().add(JsonString(*warning)));
        }
    }
    return out;
}

} // namespace

// The fields go out as JSON numbers that read back exactly, whereas ResultsJson gives strings
// holding the same formatted text as ResultLines prints.
TJsonObject FieldsJson(const TDecoration& d) {
    TJsonObject fields;
    for (const TDecorationField& f : DecorationFields) {
        fields.add(f.name, JsonNumber(d.*f.field));
    }
    return fields;
}

TJsonObject ResultsJson(const TDecoration& d) {
    TJsonObject results;
    for (const TDecorationField& f : ResultFields) {
        results.add(f.name, JsonString(FormatNumber(d.*f.field)));
    }
    return results;
}

std::string ResultLines(const TDecoration& d) {
    std::string out;
    for (std::size_t i = 0; i < std::size(ResultFields); ++i) {
        out += std::string(ResultCaptions[i]) + ' ' + FormatNumber(d.*ResultFields[i].field) + '\n';
    }
    return out;
}

// The decoration is declared outside the try block so that a failure record can still show the
// fields as they stood when the calculation threw. The returned text has no line break.
std::string ComputeJsonLine(const TParsedArgs& args) {
    TDecoration d{};
    try {
        ComputeFromArgs(args, d);
    } catch (const TFailure& failure) {
        return recordJson(d, &failure).text();
    }
    return recordJson(d, nullptr).text();
}

int RunCompute(const TParsedArgs& args, const TContext&) {
    if (args.has("club") && args.has("batch")) {
        throw TUsageError("give --club or --batch, not both");
    }
    if (args.has("club")) {
        return RunClubCompute(args);
    }
    if (args.has("batch")) {
        return RunBatch(args);
    }
    if (args.has("cylinder-ok")) {
        // An empty status means the cylinder path did not take the job, and the ordinary
        // calculation below goes on.
        if (const std::optional<int> status = RunCylinderCompute(args)) {
            return *status;
        }
    }
    const bool json = args.has("json");
    TDecoration d{};
    // Stays outside the try block: a malformed resolution is thrown to the caller even with
    // --json, not turned into a record.
    applyPixPerMm(args, d);
    try {
        ComputeFromArgs(args, d);
    } catch (const TFailure& failure) {
        if (!json) {
            throw;
        }
        // With --json a failure is still a complete record on standard output; only "ok" and the
        // exit status 1 tell it from a success.
        std::cout << recordJson(d, &failure).text() << "\n";
        return 1;
    }
    if (json) {
        TJsonObject out = recordJson(d, nullptr);
        if (args.has("pix-per-mm")) {
            addDrawing(out, "print", "printDrawError", d, PrintMappingX(d), PrintMappingY(d));
        }
        std::cout << out.text() << "\n";
        return 0;
    }
    std::cout << ResultLines(d);
    if (const auto warning = SizeWarning(d)) {
        PrintWarning(*warning);
    }
    return 0;
}

} // namespace clubdeco::cli
