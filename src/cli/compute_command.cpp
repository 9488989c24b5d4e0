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
// ResultLines walks both arrays with one index, so a result added without its caption stops the
// build here. Only the lengths are compared: a change of order in ResultFields still has to be
// repeated in the captions by hand.
static_assert(std::size(ResultCaptions) == std::size(ResultFields));

// A printer's resolution: from a fax's 0.1 pixels per mm to 1000 (25 400 dpi); beyond, the
// print mapping's coordinates leave the device's range.
constexpr double MaxPixPerMm = 1000;

// Reads with std::from_chars, which ignores the locale: the decimal sign is the point whatever
// --decimal-separator says, as the comma already parts X from Y. `what` is only the text quoted in
// the errors.
double parseCNumber(std::string_view text, std::string_view what) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, or "47.2mm" would pass as 47.2. The isfinite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        throw TUsageError("--pix-per-mm: '" + MessageText(what) + "' is not a number");
    }
    if (!(value > 0 && value <= MaxPixPerMm)) {
        throw TUsageError("--pix-per-mm: '" + MessageText(what) +
                          "' is not a resolution: give pixels per mm above 0 and up to 1000");
    }
    return value;
}

// Leaves the record alone when the option is absent. Both halves are parsed before either is
// stored, so a refused Y does not leave a new X behind.
void applyPixPerMm(const TParsedArgs& args, TDecoration& d) {
    const auto text = args.value("pix-per-mm");
    if (!text) {
        return;
    }
    // Splits at the first comma; any further one stays in the Y half and is refused there.
    // "47,2,47,2" gives X "47" and Y "2,47,2", where parsing stops after the 2.
    const std::size_t comma = text->find(',');
    if (comma == std::string::npos) {
        throw TUsageError("--pix-per-mm takes X,Y (for example 47.244,47.244)");
    }
    const std::string_view all(*text);
    const double x = parseCNumber(all.substr(0, comma), all.substr(0, comma));
    const double y = parseCNumber(all.substr(comma + 1), all.substr(comma + 1));
    d.PixPerMmX = x;
    d.PixPerMmY = y;
}

// A device coordinate as JSON: an integer.
void appendInteger(std::string& out, std::int32_t value) {
    // The longest value, "-2147483648", takes 11 characters, so to_chars cannot run out of room
    // and its error code is not looked at.
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// `[{"op":"Arc","args":[…]},…]`
void appendOps(std::string& out, const TOutline& outline) {
    char separator = '[';
    for (const TCanvasOp& op : outline) {
        out += separator;
        separator = ',';
        out += "{\"op\":";
        AppendJsonString(out, KindName(op.kind));
        out += ",\"args\":[";
        for (int k = 0; k < op.argCount(); ++k) {
            if (k > 0) {
                out += ',';
            }
            appendInteger(out, op.args[static_cast<std::size_t>(k)]);
        }
        out += "]}";
    }
    out += ']';
}

// `,"key":[…]`, or `,"key":null,"errorKey":"…"` when the outline does not fit. The keys are
// the program's own, written as they are.
void appendDrawing(std::string& out, std::string_view key, std::string_view errorKey,
                   const TDecoration& d, const TMapping& mapX, const TMapping& mapY) {
    // Starts with a comma, so the object in `out` must already be open and hold a member.
    out += ",\"";
    out += key;
    out += "\":";
    try {
        // Mapped whole before a byte is written: a coordinate out of range leaves no steps.
        appendOps(out, MapOutline(d, mapX, mapY));
    } catch (const TFailure& failure) {
        // The key and its colon are already in `out` at this point, so null completes that member
        // before the error's own member follows.
        out += "null,\"";
        out += errorKey;
        out += "\":";
        AppendJsonString(out, failure.what());
    }
}

// The members `fields` and `results` hold, braces included.
void appendFields(std::string& out, const TDecoration& d) {
    char separator = '{';
    for (const TDecorationField& f : DecorationFields) {
        out += separator;
        out += '"';
        out += f.name;
        out += "\":";
        AppendJsonNumber(out, d.*f.field);
        separator = ',';
    }
    out += '}';
}

// Unlike the fields, results are JSON strings: they hold the formatted text, and a number such as
// 7,5 with a decimal comma would not be valid JSON.
void appendResults(std::string& out, const TDecoration& d) {
    char separator = '{';
    for (const TDecorationField& f : ResultFields) {
        out += separator;
        out += '"';
        out += f.name;
        out += "\":";
        AppendJsonString(out, FormatNumber(d.*f.field));
        separator = ',';
    }
    out += '}';
}

// The record as `compute --json` writes it, without its closing brace, so that a caller can
// add members.
void appendRecord(std::string& out, const TDecoration& d, const TFailure* failure) {
    // A failed calculation still reports its fields, as far as they were updated, but no results,
    // drawing or warnings.
    if (failure) {
        out += "{\"ok\":false,\"error\":";
        AppendJsonString(out, failure->what());
        // Beside the exact message, never in it.
        if (const std::string hint = FailureHint(*failure, OptionEntryNames, DecimalSeparator());
            !hint.empty()) {
            out += ",\"hint\":";
            AppendJsonString(out, hint);
        }
        out += ",\"fields\":";
        appendFields(out, d);
        return;
    }
    out += "{\"ok\":true,\"fields\":";
    appendFields(out, d);
    out += ",\"results\":";
    appendResults(out, d);
    // A drawing that does not fit is reported inside this member only; the record still says
    // "ok":true, because the calculation itself succeeded.
    appendDrawing(out, "screen", "drawError", d, ScreenMapping(), ScreenMapping());
    if (const auto warning = SizeWarning(d)) {
        out += ",\"warnings\":[";
        AppendJsonString(out, *warning);
        out += ']';
    }
}

std::string recordJson(const TDecoration& d, const TFailure* failure) {
    std::string out;
    appendRecord(out, d, failure);
    out += '}';
    return out;
}

} // namespace

std::string FieldsJson(const TDecoration& d) {
    std::string out;
    appendFields(out, d);
    return out;
}

std::string ResultsJson(const TDecoration& d) {
    std::string out;
    appendResults(out, d);
    return out;
}

std::string ResultLines(const TDecoration& d) {
    std::string out;
    for (std::size_t i = 0; i < std::size(ResultFields); ++i) {
        out += std::string(ResultCaptions[i]) + ' ' + FormatNumber(d.*ResultFields[i].field) + '\n';
    }
    return out;
}

// Only TFailure becomes a record. A TUsageError passes through to the caller, and as nothing is
// appended until ComputeFromArgs has ended, `out` is then unchanged.
bool AppendComputeJsonLine(std::string& out, const TParsedArgs& args) {
    TDecoration d{};
    try {
        // Has to come before appendRecord: it also sets the decimal separator, which the failure
        // hint is given.
        ComputeFromArgs(args, d);
    } catch (const TFailure& failure) {
        appendRecord(out, d, &failure);
        out += '}';
        return false;
    }
    appendRecord(out, d, nullptr);
    out += '}';
    return true;
}

// The modes are tried in the order club, batch, cylinder, and the first two take over the whole
// command. Only the plain calculation below reads --pix-per-mm in this function.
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
        if (const std::optional<int> status = RunCylinderCompute(args)) {
            return *status;
        }
    }
    const bool json = args.has("json");
    TDecoration d{};
    // Runs outside the try block, so a malformed resolution ends as a usage error even with
    // --json, before anything is printed.
    applyPixPerMm(args, d);
    try {
        ComputeFromArgs(args, d);
    } catch (const TFailure& failure) {
        // Without --json the same exception goes on to the caller. With it, the failure is the
        // output: the record goes to standard output and the status is 1.
        if (!json) {
            throw;
        }
        std::cout << recordJson(d, &failure) << "\n";
        return 1;
    }
    if (json) {
        // Built by hand instead of with recordJson, because the "print" member must go in before
        // the closing brace.
        std::string out;
        appendRecord(out, d, nullptr);
        if (args.has("pix-per-mm")) {
            appendDrawing(out, "print", "printDrawError", d, PrintMappingX(d), PrintMappingY(d));
        }
        out += "}\n";
        std::cout << out;
        return 0;
    }
    std::cout << ResultLines(d);
    // The warning goes to standard error, so standard output holds the five result lines alone;
    // with --json it is a member of the record instead.
    if (const auto warning = SizeWarning(d)) {
        PrintWarning(*warning);
    }
    return 0;
}

} // namespace clubdeco::cli
