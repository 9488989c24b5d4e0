/*
 * Turns the words after a command into options by name, then into numbers, lower-cased words and
 * the texts a decoration is computed from. ParseOptions checks each argument against the command's
 * option list and fills a TParsedArgs, which the later functions query by option name. Bad input
 * leaves as a TUsageError that names the option or the argument. The decimal separator is shared
 * state outside the arguments: SeparatorFromArgs sets it, and it has to be set before lengths are
 * read or default texts are built.
 */
#include "cli/command.h"

#include "core/decimal_text.h"
#include "core/decoration.h"
#include "core/failure.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "layout/page_fit.h"
#include "platform/decimal_separator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

namespace clubdeco::cli {

// An absent option gives nullopt, while a flag that was given gives an empty string, because
// ParseOptions stores "" for it. Callers can thus tell "not given" from "given empty".
std::optional<std::string> TParsedArgs::value(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

namespace {

// A printer's or a correction's name is shown in every message, stored in the settings and
// written on pages: one line of text, as a club's names are, so that no control character
// reaches the terminal as a command or splits a message.
void refuseControlCharacters(std::string_view name, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        // A length of 0 is raised to 1 so that the loop moves on past a malformed byte instead of
        // standing still. Such a byte counts as U+FFFD below and is let through; a tab passes too,
        // but a newline is refused as U+000A.
        const std::size_t length = std::max<std::size_t>(Utf8Length(text, i), 1);
        const char32_t code = Utf8Length(text, i) == 0 ? U'\uFFFD' : Utf8CodePoint(text, i, length);
        if (IsControl(code) && code != '\t') {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
            throw TUsageError("--" + std::string(name) +
                              " must be one line of text: it holds the control character " + hex);
        }
        i += length;
    }
}

} // namespace

TParsedArgs ParseOptions(const TCommand& command, const std::vector<std::string_view>& args) {
    TParsedArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            throw TUsageError("unexpected argument '" + std::string(arg) + "'");
        }
        const std::size_t equals = arg.find('=');
        // For "--shift=-8" the '=' is at index 7, so the name is the 5 characters from index 2,
        // "shift". Without '=' the name runs to the end, and a bare "--" gives an empty name.
        const std::string_view name =
            arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
        static const TOptionSpec help{"help", "", "show the usage"};
        // Help is accepted for every command without being listed; a command that lists its own
        // "help" replaces this one in the loop.
        const TOptionSpec* option = name == "help" ? &help : nullptr;
        for (const TOptionSpec& candidate : command.options) {
            if (candidate.name == name) {
                option = &candidate;
            }
        }
        if (option == nullptr) {
            throw TUsageError("unknown option '--" + std::string(name) + "' for '" +
                              std::string(command.name) + "'");
        }
        // The last of two would silently win ("--format svg --format dxf" writing DXF into
        // o.svg): a repeat is refused.
        if (parsed.has(option->name)) {
            throw TUsageError("option '--" + std::string(name) + "' is given twice");
        }
        // An empty valueName marks a flag. Even "--help=" is refused, since the test is for the
        // '=' and not for text after it.
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos) {
                throw TUsageError("option '--" + std::string(name) + "' takes no value");
            }
            parsed.set(name, "");
        } else if (equals != std::string_view::npos) {
            // Only the first '=' separates, so later ones stay in the value, and "--name=" stores
            // an empty text.
            parsed.set(name, std::string(arg.substr(equals + 1)));
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like: "--shift -8" works.
            parsed.set(name, std::string(args[++i]));
        } else {
            throw TUsageError("option '--" + std::string(name) + "' needs a value");
        }
        // A printer's or a correction's name is shown in every message and stored in the
        // settings: a control character there would reach the terminal as a command.
        if (option->valueName == "NAME") {
            refuseControlCharacters(option->name, *parsed.value(option->name));
        }
    }
    return parsed;
}

// These names must match the ones EntriesFromArgs and SeparatorFromArgs look up. The values stay
// text here and are first read as numbers in ComputeInto.
std::vector<TOptionSpec> EntryOptions() {
    return {
        {"diameter1", "TEXT", "diameter of the narrow end (default 4,385 or 4.385, by separator)"},
        {"diameter2", "TEXT", "diameter of the wide end (default 5,97 or 5.97, by separator)"},
        {"distance", "TEXT", "distance between the two along the surface (default 4)"},
        {"shift", "TEXT", "vertical shift for print (default 0)"},
        {"decimal-separator", "C", "decimal separator (default: from the locale)"},
    };
}

// A separator the user typed must be valid, so its failure becomes a usage error. One taken from
// the system is not the user's doing: if it can't be read or is refused, "." is used and the
// command goes on.
void SeparatorFromArgs(const TParsedArgs& args) {
    if (const auto separator = args.value("decimal-separator")) {
        try {
            SetDecimalSeparator(*separator);
        } catch (const TFailure& failure) {
            throw TUsageError(failure.what());
        }
    } else {
        try {
            SetDecimalSeparator(SystemDecimalSeparator());
        } catch (const TFailure&) {
            SetDecimalSeparator(".");
        }
    }
}

// Never returns: the callers below rely on the throw to keep a refused value from being returned.
void RefuseOption(std::string_view name, std::string_view takes, std::string_view text) {
    throw TUsageError("--" + std::string(name) + " takes " + std::string(takes) + ", not '" +
                      std::string(text) + "'");
}

std::optional<double> MillimetresOption(const TParsedArgs& args, std::string_view name,
                                        double least, double most) {
    const auto text = args.value(name);
    if (!text) {
        return std::nullopt;
    }
    // Set before reading, so that --decimal-separator counts wherever it stands on the command
    // line.
    SeparatorFromArgs(args);
    const auto value = ReadMillimetres(*text, DecimalSeparator());
    if (!value || *value < least || *value > most) {
        // Both bounds are allowed values. The largest double as upper bound means "no limit", and
        // the message then says "or more" instead of printing that number.
        const std::string range =
            most == std::numeric_limits<double>::max()
                ? "a length in mm of " + ShortestText(least) + " or more"
                : "a length in mm from " + ShortestText(least) + " to " + ShortestText(most);
        RefuseOption(name, range, *text);
    }
    return value;
}

std::optional<int> CountOption(const TParsedArgs& args, std::string_view name, int least,
                               int most) {
    const auto text = args.value(name);
    if (!text) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character that doesn't fit, so "12x" reads 12 and is caught by
    // the end check. Empty text, a leading space or '+', and a number too big for int are refused
    // as well.
    if (error != std::errc{} || end != text->data() + text->size() || value < least ||
        value > most) {
        RefuseOption(name,
                     "a whole number from " + std::to_string(least) + " to " + std::to_string(most),
                     *text);
    }
    return value;
}

std::optional<std::string> NameOption(const TParsedArgs& args, std::string_view name) {
    auto text = args.value(name);
    if (text) {
        // Lowers A to Z only, whatever the locale: "SVG" becomes "svg", and the bytes of non-ASCII
        // UTF-8 characters stay as they are.
        std::transform(text->begin(), text->end(), text->begin(), [](unsigned char c) {
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        });
    }
    return text;
}

void RefuseSectionOptionsWithClub(const TParsedArgs& args) {
    if (!args.has("club")) {
        return;
    }
    for (const std::string_view name : ClubSectionOptionNames) {
        if (args.has(name)) {
            throw TUsageError("--" + std::string(name) +
                              " does not apply with --club: the club file sets it per section");
        }
    }
}

// Doesn't look for --club or --stripe-pieces itself: call it only when neither was given.
void RefuseClubSheetOptionsAlone(const TParsedArgs& args) {
    for (const std::string_view name : {"sheet-width", "pack-seconds", "pack-seed"}) {
        if (args.has(name)) {
            throw TUsageError("--" + std::string(name) +
                              " applies to club sheets only: with --club or --stripe-pieces");
        }
    }
}

// A given rectangle takes precedence, and the decoration is then not looked at.
std::optional<std::string> SizeWarning(const TDecoration& d,
                                       std::optional<std::pair<double, double>> rectangle) {
    if (rectangle) {
        return TemplateSizeWarning(rectangle->first, rectangle->second);
    }
    return TemplateSizeWarning(d);
}

// Goes to the error stream, so a warning doesn't mix with what a command writes to standard
// output.
void PrintWarning(const std::string& text) {
    std::cerr << "warning: " << TerminalText(text) << "\n";
}

// Needs the separator already set, because the default texts are written with it ("4,385" or
// "4.385"). An option given as empty text replaces its default rather than falling back to it.
TEntries EntriesFromArgs(const TParsedArgs& args) {
    TEntries entries = DefaultEntries(DecimalSeparator());
    entries.d1 = args.value("diameter1").value_or(entries.d1);
    entries.d2 = args.value("diameter2").value_or(entries.d2);
    entries.dist = args.value("distance").value_or(entries.dist);
    entries.shift = args.value("shift").value_or(entries.shift);
    return entries;
}

// Fills d and returns the texts it was computed from, defaults included. The separator comes first
// because both the default texts and their reading in ComputeInto depend on it.
TEntries ComputeFromArgs(const TParsedArgs& args, TDecoration& d) {
    SeparatorFromArgs(args);
    const TEntries entries = EntriesFromArgs(args);
    ComputeInto(d, entries, DecimalSeparator());
    return entries;
}

} // namespace clubdeco::cli
