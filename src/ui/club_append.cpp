// Appending the window's entries to a club file's text as a section: the entries as JSON
// numbers, the splice by the club library's editor, which reads the result back.
#include "ui/club_append.h"

#include "core/decimal_text.h"
#include "core/json_text.h"

#include <vector>

namespace clubdeco::ui {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::vector<TJsonMember> membersOf(const TNewSection& section, std::string_view separator) {
    std::vector<TJsonMember> members = {
        {"name", JsonString(section.name), {}},
        {"diameter1", JsonNumberOfEntry(section.diameter1, separator), {}},
        {"diameter2", JsonNumberOfEntry(section.diameter2, separator), {}},
        {"distance", JsonNumberOfEntry(section.distance, separator), {}},
        {"copies", "1", {}}};
    // The decoration, each field only when there is one: a plain section stays as it was.
    if (section.stripes > 1) {
        members.push_back({"stripes", std::to_string(section.stripes), {}});
    }
    if (section.bands > 1) {
        members.push_back({"bands", std::to_string(section.bands), {}});
    }
    if (section.notches) {
        members.push_back({"notches", "true", {}});
    }
    if (const TSpiral& spiral = section.spiral; !spiral.empty()) {
        std::string value = "{\"starts\": " + std::to_string(spiral.starts);
        value += spiral.angleDeg > 0 ? ", \"angle\": " + ShortestText(spiral.angleDeg)
                                     : ", \"pitch\": " + ShortestText(spiral.pitchMm / 10);
        value += std::string(", \"hand\": ") + (spiral.leftHand ? "\"left\"" : "\"right\"") + "}";
        members.push_back({"spiral", value, {}});
    }
    if (section.artwork) {
        members.push_back({"artwork",
                           "{\"file\": " + JsonString(section.artwork->file) +
                               ", \"wrap\": " + JsonString(WrapName(section.artwork->wrap)) + "}",
                           {}});
    }
    return members;
}

std::string inlineValue(const TJsonMember& member) {
    if (member.items.empty()) {
        return member.value;
    }
    std::string out = "[";
    for (std::size_t i = 0; i < member.items.size(); ++i) {
        out += (i == 0 ? "" : ", ") + member.items[i];
    }
    return out + "]";
}

std::string oneLine(const std::vector<TJsonMember>& members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += (i == 0 ? "\"" : ", \"") + members[i].key + "\": " + inlineValue(members[i]);
    }
    return out + "}";
}

// The white space that starts the line holding `at`.
std::string indentOfLine(std::string_view text, std::size_t at) {
    std::size_t begin = at;
    while (begin > 0 && text[begin - 1] != '\n') {
        --begin;
    }
    std::size_t end = begin;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) {
        ++end;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string onLines(const std::vector<TJsonMember>& members, const std::string& indent,
                    const std::string& memberIndent, const std::string& newline) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += (i == 0 ? "" : ",") + newline + memberIndent + "\"" + members[i].key +
               "\": " + inlineValue(members[i]);
    }
    return out + newline + indent + "}";
}

// An array member written on one line, spread one item a line, each a step further in than
// its member (the step the file's sections take inside the array), in the section the club
// library appended at [from, to) of `text`, where the section's members have lines of their own.
void spreadArrays(std::string& text, std::size_t from, std::size_t to,
                  const std::vector<TJsonMember>& members) {
    const std::string_view section = std::string_view(text).substr(from, to - from);
    if (section.find('\n') == std::string_view::npos) {
        return;
    }
    const std::string newline = section.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string indent = indentOfLine(text, text.find('{', from));
    // Later members first: the places of the earlier ones stay where they were found.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->items.empty()) {
            continue;
        }
        const std::string written = "\"" + member->key + "\": " + inlineValue(*member);
        const std::size_t at = text.find(written, from);
        if (at == std::string::npos || at >= to) {
            continue;
        }
        const std::string memberIndent = indentOfLine(text, at);
        const std::string step = memberIndent.size() > indent.size() &&
                                         memberIndent.compare(0, indent.size(), indent) == 0
                                     ? memberIndent.substr(indent.size())
                                     : std::string("    ");
        std::string value = "[";
        for (std::size_t k = 0; k < member->items.size(); ++k) {
            value += (k == 0 ? "" : ",") + newline + memberIndent + step + member->items[k];
        }
        value += newline + memberIndent + "]";
        const std::size_t valueAt = at + written.size() - inlineValue(*member).size();
        text.replace(valueAt, inlineValue(*member).size(), value);
    }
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

std::string JsonNumberOfTyped(std::string_view entry, std::string_view separator) {
    try {
        return JsonNumberOfEntry(entry, separator);
    } catch (const TFailure&) {
        // A point is a decimal point under any separator: a comma locale's "4.5" is 4.5 (a
        // point is never a thousands separator here), and it reads no other way.
        if (separator == "." || entry.find('.') == std::string_view::npos) {
            throw;
        }
        return JsonNumberOfEntry(entry, ".");
    }
}

std::string MemberValueText(const TJsonMember& member) {
    return inlineValue(member);
}

std::string AppendSection(std::string_view text, std::string_view fileName,
                          const TNewSection& section, std::string_view separator) {
    return AppendSectionMembers(text, fileName, membersOf(section, separator));
}

std::string AppendSectionMembers(std::string_view text, std::string_view fileName,
                                 const std::vector<TJsonMember>& members) {
    std::vector<club::TMemberText> texts;
    for (const TJsonMember& member : members) {
        texts.push_back({member.key, inlineValue(member)});
    }
    // The club library splices it in after the last section and reads the club back.
    club::TClubTextEdit edit = club::AppendSection(text, fileName, texts);
    bool arrays = false;
    for (const TJsonMember& member : members) {
        arrays |= !member.items.empty();
    }
    if (!arrays) {
        return std::move(edit.text);
    }
    spreadArrays(edit.text, edit.from, edit.newTo, members);
    // Only white space moved; read back all the same before anything is written.
    club::ParseClub(edit.text, fileName);
    return std::move(edit.text);
}

std::string NewClubText(std::string_view clubName, const TNewSection& section,
                        std::string_view separator) {
    return NewClubTextOfMembers(clubName, membersOf(section, separator));
}

std::string NewClubTextOfMembers(std::string_view clubName,
                                 const std::vector<TJsonMember>& members) {
    std::string text = "{\n    \"name\": " + JsonString(clubName) +
                       ",\n    \"sections\": [\n        " +
                       onLines(members, "        ", "            ", "\n") + "\n    ]\n}\n";
    spreadArrays(text, text.find("\n        {") + 1, text.size(), members);
    return text;
}

club::TClubSection ReadSectionMembers(const std::vector<TJsonMember>& members,
                                      std::string_view fileName) {
    const club::TClub alone =
        club::ParseClub("{\"name\": \"club\", \"sections\": [" + oneLine(members) + "]}", fileName);
    return alone.sections.front();
}

std::string SectionObjectText(const std::vector<TJsonMember>& members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        // An array starts a line of its own, one space in, as club files are written by hand.
        const bool array = !members[i].items.empty();
        out += (i == 0  ? ""
                : array ? ",\n "
                        : ", ") +
               ("\"" + members[i].key + "\": ") + inlineValue(members[i]);
    }
    return out + "}";
}

} // namespace clubdeco::ui
