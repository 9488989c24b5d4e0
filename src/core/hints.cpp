/*
 * Turns a failure into advice, judging by its step first and its message second. FailureHint
 * passes on the failure's own hint when there is no step. For the four entry steps it names that
 * entry, and refusedHint looks into text that did not read as a number; later steps name the
 * measurements together. The entry's index, 0 to 3, ties the names, the examples and the order of
 * the steps, so these must change together.
 */
#include "core/hints.h"

#include "core/message_text.h"
#include "core/number_text.h"

#include <cstring>

namespace clubdeco {

namespace {

// Tests by trying: a TFailure means no, while any other exception passes through to the caller.
bool reads(std::string_view text, std::string_view separator) {
    try {
        ReadNumber(text, separator);
        return true;
    } catch (const TFailure&) {
        return false;
    }
}

std::string_view trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text of spaces alone, or none, ends here, since substr would throw on a start of npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string separatorName(std::string_view separator) {
    if (separator == ",") {
        return "a comma";
    }
    if (separator == ".") {
        return "a point";
    }
    return "'" + std::string(separator) + "'";
}

// The entry's initial text in the current separator, as an example of what it takes.
std::string example(int entry, std::string_view separator) {
    const std::string sep(separator);
    switch (entry) {
    case 0:
        return "4" + sep + "385";
    case 1:
        return "5" + sep + "97";
    case 2:
        return "4";
    default:
        return "0";
    }
}

// What to type instead of an entry that does not read as a number.
std::string refusedHint(std::string_view text, int entry, std::string_view separator) {
    const std::string sep(separator);
    const std::string_view number = trimSpaces(text);
    // Comes first so that the checks below have at least one character to work on.
    if (number.empty()) {
        return "The entry is empty: type a number such as " + example(entry, sep);
    }
    // The other usual decimal mark typed where this locale has its own.
    const char other = sep == "." ? ',' : '.';
    if (number.find(other) != std::string_view::npos) {
        std::string mended;
        for (char c : number) {
            if (c == other) {
                mended += sep;
            } else {
                mended += c;
            }
        }
        // The mended text is offered only if it reads. With a comma as separator, 4.5 is tried as
        // 4,5; if that fails, the checks below still get their turn.
        if (reads(mended, sep)) {
            return "Decimals are written with " + separatorName(sep) +
                   " here: " + MessageText(mended);
        }
    }
    // A unit after the number ("4 cm", "40mm").
    const std::size_t unit = number.find_last_not_of(
        " abcdefghijklmnopqrstuvwxyzABCDFGHIJKLMNOPQRSTUVWXYZ"); // 'E' starts an exponent
    // unit is the index of the last character that is neither a space nor one of the listed
    // letters. For 40mm it is 1, letters follow it, and 40 is tried alone. npos means the text
    // holds nothing but such letters and spaces.
    if (unit != std::string_view::npos && unit + 1 < number.size() &&
        reads(number.substr(0, unit + 1), sep)) {
        return "Type the number alone, without a unit: lengths are in centimetres";
    }
    return "Type a number in centimetres, such as " + example(entry, sep) + ", with " +
           separatorName(sep) + " for decimals";
}

std::string_view entryName(const TEntryNames& names, TStep step) {
    // An empty result tells FailureHint that the step reads no entry.
    switch (step) {
    case TStep::R1:
        return names[0];
    case TStep::R2:
        return names[1];
    case TStep::Dist:
        return names[2];
    case TStep::Shift:
        return names[3];
    default:
        return {};
    }
}

bool is(const TFailure& failure, const char* message) {
    // Compares the characters, not the pointers: what() returns the exception's own copy of the
    // message.
    return std::strcmp(failure.what(), message) == 0;
}

} // namespace

std::string FailureHint(const TFailure& failure, const TEntryNames& names,
                        std::string_view separator) {
    const TStep step = failure.step();
    if (step == TStep::None) {
        return failure.hint().value_or("");
    }
    const std::string diameters = std::string(names[0]) + " and " + std::string(names[1]);
    const std::string distance(names[2]);
    auto hint = [](std::string_view where, std::string_view what) {
        return std::string(where) + ": " + std::string(what);
    };

    // The four entries, each read at its own step.
    if (const std::string_view entry = entryName(names, step); !entry.empty()) {
        // Relies on R1, R2, Dist and Shift standing side by side in TStep: Shift gives 4 − 1 = 3.
        // A step inserted among them would shift the examples.
        const int index = static_cast<int>(step) - static_cast<int>(TStep::R1);
        // Text that did not read is dealt with before the messages, which from here on concern a
        // number that was read.
        if (failure.refusedText()) {
            return hint(entry, refusedHint(*failure.refusedText(), index, separator));
        }
        if (is(failure, messages::NegativeDiameter1) || is(failure, messages::NegativeDiameter2)) {
            return hint(entry, "A diameter is a length: type it without a minus sign");
        }
        if (is(failure, messages::NegativeDistance)) {
            return hint(entry, "Measure along the surface from one circle to the other: a "
                               "length, without a minus sign");
        }
        // What remains for an entry step, once unreadable text and minus signs are ruled out, is
        // put down to size.
        return hint(entry, "The number is far too large: lengths are in centimetres");
    }

    switch (step) {
    // Two causes share this step, and only the message tells them apart: an overflow gets its own
    // advice, anything else is taken as equal diameters.
    case TStep::UpDist:
        if (is(failure, messages::Overflow)) {
            return hint(diameters, "The diameters are so close that the cone's tip lies too far "
                                   "away to compute: make them differ more");
        }
        return hint(diameters, "Equal diameters describe a cylinder, not a cone");
    case TStep::Height:
        return hint(distance, "The distance along the surface must be at least half the "
                              "difference of the diameters");
    // Steps such as BigR or Alpha cannot be traced to one entry, so both diameters and the
    // distance are named; the shift is left out.
    default:
        return hint(std::string(names[0]) + ", " + std::string(names[1]) + " and " + distance,
                    "The measurements are far beyond a club's: lengths are in centimetres");
    }
}

} // namespace clubdeco
