// Appending a section to a club file's text: the file is checked as a club file, the place
// before the `sections` array's closing bracket found by a small scanner of the (valid) JSON,
// and the result read back before anyone writes it.
#include "ui/club_append.h"

#include "core/decimal_text.h"
#include "core/json_text.h"

#include <algorithm>

namespace clubdeco::ui {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where the sections array's last element lies in a text the JSON reader accepted.
struct TSectionsPlace {
    std::size_t lastStart = 0; ///< the last element's first byte
    std::size_t lastEnd = 0;   ///< one past its last byte
};

// A scanner of valid JSON that only finds where values begin and end. Any surprise (the text
// is valid, so none is expected) ends in `ok = false`, and nothing is written.
class TScanner {
  public:
    explicit TScanner(std::string_view text) : text_(text) {}

    bool ok = true;

    std::size_t skipSpace(std::size_t at) const {
        while (at < text_.size() && isSpace(text_[at])) {
            ++at;
        }
        return at;
    }

    // One past the end of the string starting at `at` (its opening quote); its value in `out`
    // for the escapes a key named "sections" could be written with.
    std::size_t string(std::size_t at, std::string* out = nullptr) {
        if (!expect(at, '"')) {
            return text_.size();
        }
        for (std::size_t i = at + 1; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                return i + 1;
            }
            if (c != '\\') {
                if (out) {
                    *out += c;
                }
                continue;
            }
            if (++i >= text_.size()) {
                break;
            }
            const char e = text_[i];
            if (e == 'u' && i + 4 < text_.size()) {
                unsigned code = 0;
                for (int k = 1; k <= 4; ++k) {
                    const char h = text_[i + k];
                    code =
                        code * 16 + static_cast<unsigned>(isDigit(h) ? h - '0'
                                                          : (h | 0x20) >= 'a' && (h | 0x20) <= 'f'
                                                              ? (h | 0x20) - 'a' + 10
                                                              : 0);
                }
                // Only ASCII matters for comparing with "sections"; anything else differs.
                if (out) {
                    *out += code < 0x80 ? static_cast<char>(code) : '\x7f';
                }
                i += 4;
            } else if (out) {
                *out += e;
            }
        }
        ok = false;
        return text_.size();
    }

    // One past the end of the value starting at `at`.
    std::size_t value(std::size_t at) {
        if (at >= text_.size()) {
            ok = false;
            return at;
        }
        const char c = text_[at];
        if (c == '"') {
            return string(at);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            std::size_t i = skipSpace(at + 1);
            if (i < text_.size() && text_[i] == close) {
                return i + 1;
            }
            while (ok && i < text_.size()) {
                if (c == '{') {
                    i = skipSpace(string(i));
                    if (!expect(i, ':')) {
                        break;
                    }
                    i = skipSpace(i + 1);
                }
                i = skipSpace(value(i));
                if (i < text_.size() && text_[i] == ',') {
                    i = skipSpace(i + 1);
                    continue;
                }
                if (expect(i, close)) {
                    return i + 1;
                }
            }
            ok = false;
            return text_.size();
        }
        // A number or a literal: up to the next delimiter.
        std::size_t i = at;
        while (i < text_.size() && !isSpace(text_[i]) && text_[i] != ',' && text_[i] != ']' &&
               text_[i] != '}') {
            ++i;
        }
        if (i == at) {
            ok = false;
        }
        return i;
    }

    // The sections array's last element in the top-level object.
    TSectionsPlace sections() {
        std::size_t i = skipSpace(0);
        // A byte-order mark may stand before the object.
        if (text_.substr(i, 3) == "\xEF\xBB\xBF") {
            i = skipSpace(i + 3);
        }
        if (!expect(i, '{')) {
            return {};
        }
        i = skipSpace(i + 1);
        while (ok && i < text_.size() && text_[i] != '}') {
            std::string key;
            i = skipSpace(string(i, &key));
            if (!expect(i, ':')) {
                break;
            }
            i = skipSpace(i + 1);
            if (key == "sections" && i < text_.size() && text_[i] == '[') {
                TSectionsPlace place;
                std::size_t e = skipSpace(i + 1);
                bool any = false;
                while (ok && e < text_.size() && text_[e] != ']') {
                    place.lastStart = e;
                    place.lastEnd = value(e);
                    any = true;
                    e = skipSpace(place.lastEnd);
                    if (e < text_.size() && text_[e] == ',') {
                        e = skipSpace(e + 1);
                    }
                }
                ok = ok && any && e < text_.size();
                return place;
            }
            i = skipSpace(value(i));
            if (i < text_.size() && text_[i] == ',') {
                i = skipSpace(i + 1);
            }
        }
        ok = false;
        return {};
    }

  private:
    bool expect(std::size_t at, char c) {
        if (at >= text_.size() || text_[at] != c) {
            ok = false;
        }
        return ok;
    }

    std::string_view text_;
};

// The white space that starts the line holding `at`, when only white space stands before it
// on that line; nullopt otherwise.
std::optional<std::string> indentOfLine(std::string_view text, std::size_t at) {
    std::size_t begin = at;
    while (begin > 0 && text[begin - 1] != '\n') {
        --begin;
    }
    const std::string_view before = text.substr(begin, at - begin);
    if (!std::all_of(before.begin(), before.end(), [](char c) { return c == ' ' || c == '\t'; })) {
        return std::nullopt;
    }
    return std::string(before);
}

struct TMember {
    std::string key;
    std::string value; ///< JSON text
};

std::vector<TMember> membersOf(const TNewSection& section, std::string_view separator) {
    std::vector<TMember> members = {{"name", JsonString(section.name)},
                                    {"diameter1", JsonNumberOfEntry(section.diameter1, separator)},
                                    {"diameter2", JsonNumberOfEntry(section.diameter2, separator)},
                                    {"distance", JsonNumberOfEntry(section.distance, separator)},
                                    {"copies", "1"}};
    // The decoration, each field only when there is one: a plain section stays as it was.
    if (section.stripes > 1) {
        members.push_back({"stripes", std::to_string(section.stripes)});
    }
    if (section.bands > 1) {
        members.push_back({"bands", std::to_string(section.bands)});
    }
    if (section.notches) {
        members.push_back({"notches", "true"});
    }
    if (const TSpiral& spiral = section.spiral; !spiral.empty()) {
        std::string value = "{\"starts\": " + std::to_string(spiral.starts);
        value += spiral.angleDeg > 0 ? ", \"angle\": " + ShortestText(spiral.angleDeg)
                                     : ", \"pitch\": " + ShortestText(spiral.pitchMm / 10);
        value += std::string(", \"hand\": ") + (spiral.leftHand ? "\"left\"" : "\"right\"") + "}";
        members.push_back({"spiral", value});
    }
    if (section.artwork) {
        members.push_back(
            {"artwork", "{\"file\": " + JsonString(section.artwork->file) +
                            ", \"wrap\": " + JsonString(WrapName(section.artwork->wrap)) + "}"});
    }
    return members;
}

std::string oneLine(const std::vector<TMember>& members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += (i == 0 ? "\"" : ", \"") + members[i].key + "\": " + members[i].value;
    }
    return out + "}";
}

std::string onLines(const std::vector<TMember>& members, const std::string& indent,
                    const std::string& memberIndent, const std::string& newline) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += (i == 0 ? "" : ",") + newline + memberIndent + "\"" + members[i].key +
               "\": " + members[i].value;
    }
    return out + newline + indent + "}";
}

bool sameSection(const club::TClubSection& a, const club::TClubSection& b) {
    return a.name == b.name && a.end1.kind == b.end1.kind && a.end1.text == b.end1.text &&
           a.end2.kind == b.end2.kind && a.end2.text == b.end2.text &&
           a.distanceText == b.distanceText && a.copies == b.copies && a.stripes == b.stripes &&
           a.bands == b.bands && a.notches == b.notches && a.tabCm == b.tabCm &&
           a.spiral.starts == b.spiral.starts && a.spiral.pitchMm == b.spiral.pitchMm &&
           a.spiral.angleDeg == b.spiral.angleDeg && a.spiral.leftHand == b.spiral.leftHand;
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
    const club::TClub before = club::ParseClub(text, fileName);
    for (const club::TClubSection& existing : before.sections) {
        if (existing.name == section.name) {
            throw TDuplicateSection(std::string(fileName) + " already has a section named '" +
                                    section.name + "'");
        }
    }
    const std::vector<TMember> members = membersOf(section, separator);

    TScanner scanner(text);
    const TSectionsPlace place = scanner.sections();
    if (!scanner.ok) {
        throw TFailure(std::string(fileName) + ": cannot find the end of its sections");
    }
    const std::string newline = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    // The new section follows the last one: on a line of its own at the same indentation when
    // the last one has a line of its own, spread over lines as it is.
    std::string insert;
    if (const auto indent = indentOfLine(text, place.lastStart)) {
        const std::string_view last = text.substr(place.lastStart, place.lastEnd - place.lastStart);
        std::optional<std::string> memberIndent;
        if (last.find('\n') != std::string_view::npos) {
            const std::size_t firstKey = text.find('"', place.lastStart);
            memberIndent = indentOfLine(text, firstKey);
        }
        insert =
            "," + newline + *indent +
            (memberIndent ? onLines(members, *indent, *memberIndent, newline) : oneLine(members));
    } else {
        insert = ", " + oneLine(members);
    }
    std::string out(text.substr(0, place.lastEnd));
    out += insert;
    out += text.substr(place.lastEnd);

    // Read back before anything is written: the earlier sections as they were, the new one
    // last.
    const club::TClub after = club::ParseClub(out, fileName);
    bool same = after.name == before.name && after.sections.size() == before.sections.size() + 1;
    for (std::size_t i = 0; same && i < before.sections.size(); ++i) {
        same = sameSection(before.sections[i], after.sections[i]);
    }
    if (!same || after.sections.back().name != section.name) {
        throw TFailure(std::string(fileName) + ": the section could not be added in place");
    }
    return out;
}

std::string NewClubText(std::string_view clubName, const TNewSection& section,
                        std::string_view separator) {
    return "{\n    \"name\": " + JsonString(clubName) + ",\n    \"sections\": [\n        " +
           onLines(membersOf(section, separator), "        ", "            ", "\n") +
           "\n    ]\n}\n";
}

} // namespace clubdeco::ui
