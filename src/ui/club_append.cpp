// Appending the window's entries to a club file's text as a section: the entries as JSON
// numbers, the splice by the club library's editor, which reads the result back.
#include "ui/club_append.h"

#include "core/json_text.h"

#include <vector>

namespace clubdeco::ui {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::vector<club::TMemberText> membersOf(const TNewSection& section, std::string_view separator) {
    return {{"name", JsonString(section.name)},
            {"diameter1", JsonNumberOfEntry(section.diameter1, separator)},
            {"diameter2", JsonNumberOfEntry(section.diameter2, separator)},
            {"distance", JsonNumberOfEntry(section.distance, separator)},
            {"copies", "1"}};
}

std::string onLines(const std::vector<club::TMemberText>& members, const std::string& indent,
                    const std::string& memberIndent, const std::string& newline) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += (i == 0 ? "" : ",") + newline + memberIndent + "\"" + members[i].key +
               "\": " + members[i].value;
    }
    return out + newline + indent + "}";
}

} // namespace

std::string JsonNumberOfEntry(std::string_view entry, std::string_view separator) {
    const std::string original(entry);
    const auto refuse = [&]() -> std::string {
        throw TFailure("'" + original + "' is not a valid floating point value");
    };
    // ReadNumber's shape: spaces, sign, digits, separator and digits, exponent, spaces.
    std::size_t i = 0;
    while (i < entry.size() && entry[i] == ' ') {
        ++i;
    }
    std::string sign;
    if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) {
        sign = entry[i] == '-' ? "-" : "";
        ++i;
    }
    std::string whole, fraction;
    while (i < entry.size() && isDigit(entry[i])) {
        whole += entry[i++];
    }
    bool point = false;
    if (!separator.empty() && entry.substr(i, separator.size()) == separator) {
        point = true;
        i += separator.size();
        while (i < entry.size() && isDigit(entry[i])) {
            fraction += entry[i++];
        }
    }
    if (whole.empty() && !point) {
        return refuse();
    }
    std::string exponent;
    if (i < entry.size() && (entry[i] == 'e' || entry[i] == 'E')) {
        ++i;
        std::string expSign;
        if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) {
            expSign = entry[i] == '-' ? "-" : "";
            ++i;
        }
        std::string digits;
        while (i < entry.size() && isDigit(entry[i])) {
            digits += entry[i++];
        }
        // "1E" has exponent 0: the JSON number leaves it out.
        if (!digits.empty()) {
            exponent = "e" + expSign + digits;
        }
    }
    while (i < entry.size() && entry[i] == ' ') {
        ++i;
    }
    if (i != entry.size()) {
        return refuse();
    }
    // Leading zeros add nothing to the integer the digits make; JSON allows none.
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    return sign + whole + (fraction.empty() ? "" : "." + fraction) + exponent;
}

std::string AppendSection(std::string_view text, std::string_view fileName,
                          const TNewSection& section, std::string_view separator) {
    // The club library splices it in after the last section and reads the club back.
    return club::AppendSection(text, fileName, membersOf(section, separator)).text;
}

std::string NewClubText(std::string_view clubName, const TNewSection& section,
                        std::string_view separator) {
    return "{\n    \"name\": " + JsonString(clubName) + ",\n    \"sections\": [\n        " +
           onLines(membersOf(section, separator), "        ", "            ", "\n") +
           "\n    ]\n}\n";
}

} // namespace clubdeco::ui
