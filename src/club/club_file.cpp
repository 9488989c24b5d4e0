// Reading a club file: the schema's fields, each checked for its kind, and nothing unknown.
#include "club/club_file.h"

#include "club/json_tree.h"
#include "core/failure.h"
#include "core/message_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>

namespace clubdeco::club {

namespace {

using TKind = TJsonValue::TKind;

using TFieldNames = std::span<const std::string_view>;

// The fields allowed at each level of the file. TMembers refuses any other name and quotes the
// list in its message, so a new field needs an entry here as well as the code that reads it.
constexpr std::string_view ClubFields[] = {"name", "sections"};
constexpr std::string_view SectionFields[] = {
    "name",           "diameter1", "diameter2", "circumference1",
    "circumference2", "distance",  "copies",    "stripes",
    "bands",          "notches",   "tab",       "profile",
    "method",         "strain",    "spiral",    "artwork"};
constexpr std::string_view SpiralFields[] = {"starts", "pitch", "angle", "hand"};
constexpr std::string_view ArtworkFields[] = {"file", "wrap"};
constexpr std::string_view StationFields[] = {"diameter", "circumference", "distance", "z"};

std::string joined(TFieldNames names) {
    std::string out;
    for (std::string_view name : names) {
        // The separator goes before every name but the first, while `out` is still empty.
        out += out.empty() ? "" : ", ";
        out += name;
    }
    return out;
}

// Messages start with the file, then the section when there is one.
class TPlace {
  public:
    // The bare name is kept beside the prefix because the prefix grows, and artwork paths need the
    // name alone.
    explicit TPlace(std::string_view fileName)
        : fileName_(fileName), prefix_(std::string(fileName) + ": ") {}
    const std::string& fileName() const { return fileName_; }
    // Returns a longer copy and leaves this place as it is, so one file place serves all sections.
    // Nested places read like "my.json: section 'Grip': station 2: ".
    TPlace inSection(const std::string& label) const {
        TPlace inner = *this;
        inner.prefix_ += "section " + label + ": ";
        return inner;
    }
    TPlace inStation(const std::string& label) const {
        TPlace inner = *this;
        inner.prefix_ += label + ": ";
        return inner;
    }
    // Being noreturn, it lets the checks below use a pointer right after testing it for null, with
    // no return in between.
    [[noreturn]] void fail(const std::string& what) const { throw TFailure(prefix_ + what); }

  private:
    std::string fileName_;
    std::string prefix_;
};

// An object's members by name: refuses a name given twice and any name not in `known`.
class TMembers {
  public:
    // The whole object is checked before a single field is read, so an unknown or repeated name is
    // told before a wrong value in that object.
    TMembers(const TJsonValue& object, TFieldNames known, const TPlace& place) {
        for (const TJsonMember& member : object.members) {
            const std::string& name = member.key;
            const TJsonValue& value = member.value;
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                // A misspelt field must not be silently ignored.
                place.fail("unknown field '" + MessageText(name) + "' (the fields are " +
                           joined(known) + ")");
            }
            // Looks among the members stored so far, so the second of two equal names is the one
            // that fails.
            if (find(name)) {
                place.fail("field '" + MessageText(name) + "' is given twice");
            }
            // Stores a view of the key and the address of the value, both inside `object`: the
            // JSON tree must outlive this map.
            members_.emplace_back(name, &value);
        }
    }
    // Gives null for an absent field. A linear search is enough, because the members can be no
    // more than the known names.
    const TJsonValue* find(std::string_view name) const {
        for (const auto& [key, value] : members_) {
            if (key == name) {
                return value;
            }
        }
        return nullptr;
    }

  private:
    std::vector<std::pair<std::string_view, const TJsonValue*>> members_;
};

// `wanted` replaces the plain name of the kind in the message where the user needs more, such as
// the unit.
void expectKind(const TJsonValue& value, TKind kind, std::string_view field, const TPlace& place,
                std::string_view wanted = {}) {
    if (value.kind != kind) {
        place.fail(std::string(field) + " must be " +
                   std::string(wanted.empty() ? KindName(kind) : wanted) + ", not " +
                   KindName(value.kind));
    }
}

// Whether `code` is white space: ASCII's, line breaks, the no-break spaces, Unicode's spaces
// and the zero-width ones.
bool isSpace(char32_t code) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed;
    // 0x200B, the zero-width space, closes the range of Unicode spaces.
    return code == ' ' || (code >= '\t' && code <= '\r') || code == 0x85 || code == 0xA0 ||
           code == 0x1680 || (code >= 0x2000 && code <= 0x200B) || code == 0x2028 ||
           code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000 || code == 0xFEFF;
}

// The first control character in `text` but tab, if any.
std::optional<char32_t> firstControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // The JSON reader hands over well-formed UTF-8 only.
        const std::size_t length = std::max<std::size_t>(Utf8Length(text, i), 1);
        const char32_t code = Utf8CodePoint(text, i, length);
        if (IsControl(code) && code != '\t') {
            return code;
        }
        i += length;
    }
    return std::nullopt;
}

// Empty text counts as blank too: the loop does not run and the answer is true.
bool isBlank(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(Utf8Length(text, i), 1);
        if (!isSpace(Utf8CodePoint(text, i, length))) {
            return false;
        }
        i += length;
    }
    return true;
}

// A name is one line of printable text: it is written into labels, messages, file formats and
// the terminal, where a line break or an escape sequence would be read as something else.
std::string nameOf(const TJsonValue& value, std::string_view what, const TPlace& place) {
    expectKind(value, TKind::String, "name", place);
    // Blankness is tested before control characters, so a name holding just a line break is told
    // as empty.
    if (isBlank(value.text)) {
        place.fail(std::string(what) + " name must not be empty");
    }
    if (const std::optional<char32_t> control = firstControl(value.text)) {
        // Room for "U+", up to eight hex digits and the closing zero; an escape character gives
        // "U+001B".
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*control));
        place.fail(std::string(what) +
                   " name must be one line of text: it holds the control character " + code);
    }
    return value.text;
}

// Reads the number from its text, not through a double, and accepts both `least` and `most`.
int wholeNumber(const TJsonValue& value, std::string_view field, int least, int most,
                const TPlace& place) {
    const std::string rule = std::string(field) + " must be a whole number from " +
                             std::to_string(least) + " to " + std::to_string(most);
    expectKind(value, TKind::Number, field, place, "a whole number");
    int number = 0;
    const char* end = value.text.data() + value.text.size();
    const auto [stop, error] = std::from_chars(value.text.data(), end, number);
    // from_chars stops at the first character that is no digit: "2.5" leaves `stop` at the point
    // and is refused, as is a number too large for an int.
    if (!value.integer || error != std::errc{} || stop != end || number < least || number > most) {
        place.fail(rule + ", not " + MessageText(value.text));
    }
    return number;
}

// One end: `diameterN` or `circumferenceN`, exactly one of them.
TSectionEnd endOf(const TMembers& members, int index, const TPlace& place) {
    // The names carry the end's number, so index 2 looks for diameter2 and circumference2.
    const std::string diameter = "diameter" + std::to_string(index);
    const std::string circumference = "circumference" + std::to_string(index);
    const TJsonValue* d = members.find(diameter);
    const TJsonValue* c = members.find(circumference);
    if (d && c) {
        place.fail("give " + diameter + " or " + circumference + ", not both");
    }
    if (!d && !c) {
        place.fail(diameter + " (or " + circumference + ") is missing");
    }
    TSectionEnd end;
    end.kind = d ? TEndKind::Diameter : TEndKind::Circumference;
    // Only the kind is checked here, and the number travels on as the text written in the file.
    expectKind(d ? *d : *c, TKind::Number, d ? diameter : circumference, place,
               "a number (centimetres)");
    // Exactly one of the two pointers is set after the tests above.
    end.text = (d ? d : c)->text;
    return end;
}

// A number of centimetres at least 0, as its text.
std::string lengthText(const TJsonValue& value, const std::string& field, const TPlace& place) {
    // The value is parsed only to check it; the caller gets the original text, so the digits stay
    // as the user wrote them.
    expectKind(value, TKind::Number, field, place, "a number (centimetres)");
    double number = 0;
    const char* end = value.text.data() + value.text.size();
    const auto [stop, error] = std::from_chars(value.text.data(), end, number);
    // A number too large for a double, such as 1e999, makes from_chars report an error and ends
    // here.
    if (error != std::errc{} || stop != end || !std::isfinite(number)) {
        place.fail(field + " " + MessageText(value.text) + " is out of range");
    }
    if (number < 0) {
        place.fail(field + " " + MessageText(value.text) + " must not be negative");
    }
    // A club is well under a metre long: ten metres is a mistake, and bounds the work.
    if (number > MaxProfileCm) {
        place.fail(field + " " + MessageText(value.text) + " is more than " +
                   std::to_string(MaxProfileCm) + " cm");
    }
    return value.text;
}

// Call it only for a section that has a profile: the field is dereferenced below without a test.
TClubProfile profileOf(const TMembers& members, const TPlace& place) {
    TClubProfile profile;
    // Sizes given beside the stations would contradict them or go unused, so they are refused by
    // name.
    for (std::string_view field :
         {"diameter1", "diameter2", "circumference1", "circumference2", "distance"}) {
        if (members.find(field)) {
            place.fail("a section with a profile has no " + std::string(field) +
                       " (its stations give the sizes)");
        }
    }
    const TJsonValue& stations = *members.find("profile");
    expectKind(stations, TKind::Array, "profile", place, "a list of stations");
    if (stations.items.size() < 2) {
        place.fail("a profile needs at least two stations");
    }
    // Checked before the loop, so an overlong list is refused without reading its stations.
    if (stations.items.size() > MaxStations) {
        place.fail("a profile has at most " + std::to_string(MaxStations) + " stations, not " +
                   std::to_string(stations.items.size()));
    }
    for (std::size_t i = 0; i < stations.items.size(); ++i) {
        const std::string label = "station " + std::to_string(i + 1);
        const TJsonValue& item = stations.items[i];
        if (item.kind != TKind::Object) {
            place.fail(label + " must be an object, not " + KindName(item.kind));
        }
        // From here on messages name the station as well, counted from 1 within the section.
        const TPlace at = place.inStation(label);
        const TMembers fields(item, StationFields, at);
        const TJsonValue* d = fields.find("diameter");
        const TJsonValue* c = fields.find("circumference");
        if (d && c) {
            at.fail("give diameter or circumference, not both");
        }
        if (!d && !c) {
            at.fail("diameter (or circumference) is missing");
        }
        TProfileStationText station;
        station.kind = d ? TEndKind::Diameter : TEndKind::Circumference;
        station.sizeText = lengthText(d ? *d : *c, d ? "diameter" : "circumference", at);
        const TJsonValue* distance = fields.find("distance");
        const TJsonValue* z = fields.find("z");
        // These three tests settle the rule for the whole list: the first station has neither
        // distance nor z, and each later one has exactly one of them.
        if (i == 0 && (distance || z)) {
            at.fail("the first station is where the profile starts: it has no distance or z");
        }
        if (i > 0 && distance && z) {
            at.fail("give distance (along the surface) or z (along the axis), not both");
        }
        if (i > 0 && !distance && !z) {
            // `i` counts from 0, so as a number from 1 it names the station before: at i = 2, the
            // third station, the message says "from station 2".
            at.fail("distance (along the surface from station " + std::to_string(i) +
                    ") or z (along the axis from station 1) is missing");
        }
        if (distance) {
            station.distanceText = lengthText(*distance, "distance", at);
        }
        if (z) {
            station.zText = lengthText(*z, "z", at);
        }
        profile.stations.push_back(std::move(station));
    }
    // Without the field the profile keeps its default method; the same holds for strain below.
    if (const TJsonValue* method = members.find("method")) {
        expectKind(*method, TKind::String, "method", place, "\"bands\", \"gores\" or \"auto\"");
        if (method->text == "bands") {
            profile.method = TProfileMethod::Bands;
        } else if (method->text == "gores") {
            profile.method = TProfileMethod::Gores;
        } else if (method->text == "auto") {
            profile.method = TProfileMethod::Auto;
        } else {
            place.fail("method must be \"bands\", \"gores\" or \"auto\", not \"" +
                       MessageText(method->text) + "\"");
        }
    }
    if (const TJsonValue* strain = members.find("strain")) {
        expectKind(*strain, TKind::Number, "strain", place, "a number (a fraction)");
        const char* end = strain->text.data() + strain->text.size();
        // Parsed straight into the profile. When that fails the value does not matter, since
        // place.fail throws and the profile is dropped.
        const auto [stop, error] = std::from_chars(strain->text.data(), end, profile.strain);
        // Written as "not inside the range", so that a value that compares false with everything
        // would be refused too.
        if (error != std::errc{} || stop != end ||
            !(profile.strain >= MinStrain && profile.strain <= MaxStrain)) {
            place.fail("strain must be a fraction from 0.001 to 0.2 (0.02 is 2 %), not " +
                       MessageText(strain->text));
        }
    }
    return profile;
}

// A number field within [least, most] (above `least` when `above`), else `rule`.
double boundedNumber(const TJsonValue& value, const std::string& field, const std::string& wanted,
                     const std::string& rule, double least, double most, bool above,
                     const TPlace& place) {
    // `wanted` describes the kind for a value that is no number, while `rule` is the whole
    // sentence for a number that breaks the limits.
    expectKind(value, TKind::Number, field, place, wanted);
    double number = 0;
    const char* end = value.text.data() + value.text.size();
    const auto [stop, error] = std::from_chars(value.text.data(), end, number);
    // `above` shuts out the lower limit itself: a pitch of 0 is refused, while an angle equal to
    // its least value passes.
    if (error != std::errc{} || stop != end || !(number >= least && number <= most) ||
        (above && number == least)) {
        place.fail(rule + ", not " + MessageText(value.text));
    }
    return number;
}

// "spiral": {"starts": N, "pitch": CM or "angle": DEG, "hand": "right" or "left"}.
TSpiral spiralOf(const TJsonValue& value, const TPlace& place) {
    expectKind(value, TKind::Object, "spiral", place,
               "an object (starts, and pitch or angle, and hand)");
    // The fields are checked with the section's place, which does not mention the spiral; that is
    // why the messages below say "spiral" themselves.
    const TMembers fields(value, SpiralFields, place);
    TSpiral spiral;
    const TJsonValue* starts = fields.find("starts");
    if (!starts) {
        place.fail("spiral: starts is missing");
    }
    spiral.starts = wholeNumber(*starts, "spiral starts", 1, MaxSpiralStarts, place);
    const TJsonValue* pitch = fields.find("pitch");
    const TJsonValue* angle = fields.find("angle");
    if (pitch && angle) {
        place.fail("spiral: give pitch or angle, not both");
    }
    if (!pitch && !angle) {
        place.fail("spiral: pitch (centimetres along the club per turn) or angle (degrees to "
                   "the club's length) is missing");
    }
    if (pitch) {
        // The file gives centimetres and the field holds millimetres: a pitch of 2.5 becomes 25.
        spiral.pitchMm =
            10 * boundedNumber(*pitch, "spiral pitch", "a number (centimetres)",
                               "spiral pitch must be greater than 0 and at most 1000 cm", 0,
                               MaxSpiralPitchCm, true, place);
    } else {
        // Just one of pitchMm and angleDeg is set; the other keeps its initial value.
        spiral.angleDeg = boundedNumber(*angle, "spiral angle", "a number (degrees)",
                                        "spiral angle must be from 5 to 85 degrees",
                                        MinSpiralAngleDeg, MaxSpiralAngleDeg, false, place);
    }
    if (const TJsonValue* hand = fields.find("hand")) {
        expectKind(*hand, TKind::String, "spiral hand", place, "\"right\" or \"left\"");
        if (hand->text != "right" && hand->text != "left") {
            place.fail("spiral hand must be \"right\" or \"left\", not \"" +
                       MessageText(hand->text) + "\"");
        }
        // Without "hand" the spiral keeps its default direction.
        spiral.leftHand = hand->text == "left";
    }
    return spiral;
}

// "artwork": {"file": "logo.svg", "wrap": "fit"}; a relative file is taken from the club
// file's folder.
TClubArtwork artworkOf(const TJsonValue& value, std::string_view fileName, const TPlace& place) {
    expectKind(value, TKind::Object, "artwork", place,
               "an object such as {\"file\": \"logo.svg\", \"wrap\": \"fit\"}");
    const TMembers members(value, ArtworkFields, place);
    TClubArtwork artwork;
    const TJsonValue* file = members.find("file");
    if (!file) {
        place.fail("artwork: file is missing");
    }
    expectKind(*file, TKind::String, "artwork's file", place, "a text (the file's name)");
    // Refuses white space alone and control characters other than tab, which firstControl lets
    // through.
    if (isBlank(file->text) || firstControl(file->text)) {
        place.fail("artwork's file must name a file");
    }
    const std::filesystem::path named(file->text);
    // For "clubs/a.json" the file "logo.svg" becomes "clubs/logo.svg". A club file named without a
    // folder has an empty parent path, so the artwork's name stays relative to the working
    // directory.
    artwork.file = named.is_absolute()
                       ? file->text
                       : (std::filesystem::path(fileName).parent_path() / named).string();
    if (const TJsonValue* wrap = members.find("wrap")) {
        expectKind(*wrap, TKind::String, "artwork's wrap", place, "\"fit\" or \"conformal\"");
        const auto mapping = WrapByName(wrap->text);
        if (!mapping) {
            place.fail("artwork's wrap must be \"fit\" or \"conformal\", not '" +
                       MessageText(wrap->text) + "'");
        }
        artwork.wrap = *mapping;
    }
    return artwork;
}

// Reads one section and throws at its first mistake. Optional fields that are absent leave the
// defaults of TClubSection.
TClubSection sectionOf(const TJsonValue& value, std::size_t index, const TPlace& filePlace) {
    const TPlace numbered = filePlace.inSection(std::to_string(index + 1));
    if (value.kind != TKind::Object) {
        numbered.fail(std::string("must be an object, not ") + KindName(value.kind));
    }
    // The name first, so that every later message can use it.
    TPlace place = numbered;
    // Goes through the raw members because the map built below can already fail, and its message
    // should carry the section's name too.
    for (const TJsonMember& field : value.members) {
        const std::string& key = field.key;
        const TJsonValue& member = field.value;
        // A name that is not one line of text is told by the section's number.
        if (key == "name" && member.kind == TKind::String && !firstControl(member.text)) {
            // Built from the file's place, not from `place`, so the name takes the place of the
            // number and is not added after it.
            place = filePlace.inSection("'" + MessageText(member.text) + "'");
        }
    }
    const TMembers members(value, SectionFields, place);
    TClubSection section;
    const TJsonValue* name = members.find("name");
    if (!name) {
        place.fail("name is missing");
    }
    section.name = nameOf(*name, "the section's", place);
    // A section takes its shape either from a profile or from two ends and a distance; each branch
    // refuses or demands fields accordingly.
    if (members.find("profile")) {
        section.profile = profileOf(members, place);
    } else {
        // Without a profile these two would have no effect, so they are refused and not ignored.
        for (std::string_view field : {"method", "strain"}) {
            if (members.find(field)) {
                place.fail(std::string(field) + " belongs to a section with a profile");
            }
        }
        section.end1 = endOf(members, 1, place);
        section.end2 = endOf(members, 2, place);
        const TJsonValue* distance = members.find("distance");
        if (!distance) {
            place.fail("distance is missing");
        }
        expectKind(*distance, TKind::Number, "distance", place, "a number (centimetres)");
        // Kept as text, like the sizes of the ends; only the kind has been checked.
        section.distanceText = distance->text;
    }
    if (const TJsonValue* copies = members.find("copies")) {
        section.copies = wholeNumber(*copies, "copies", 1, MaxCopies, place);
    }
    if (const TJsonValue* stripes = members.find("stripes")) {
        section.stripes = wholeNumber(*stripes, "stripes", 1, MaxStripes, place);
    }
    if (const TJsonValue* bands = members.find("bands")) {
        section.bands = wholeNumber(*bands, "bands", 1, MaxBands, place);
    }
    if (const TJsonValue* notches = members.find("notches")) {
        // No `wanted` is passed, so the message falls back on the kind's own name.
        expectKind(*notches, TKind::Boolean, "notches", place);
        section.notches = notches->boolean;
    }
    if (const TJsonValue* spiral = members.find("spiral")) {
        section.spiral = spiralOf(*spiral, place);
    }
    if (const TJsonValue* tab = members.find("tab")) {
        expectKind(*tab, TKind::Number, "tab", place, "a number (centimetres)");
        const char* end = tab->text.data() + tab->text.size();
        const auto [stop, error] = std::from_chars(tab->text.data(), end, section.tabCm);
        // Both limits are allowed, so a tab of 0 is accepted.
        if (error != std::errc{} || stop != end || !(section.tabCm >= 0 && section.tabCm <= 10)) {
            place.fail("tab must be a width from 0 to 10 cm, not " + MessageText(tab->text));
        }
    }
    if (const TJsonValue* artwork = members.find("artwork")) {
        if (section.profile) {
            place.fail("artwork belongs to a section without a profile");
        }
        // The artwork's path is resolved against the club file's name, which is why the file's
        // place is asked and not the section's.
        section.artwork = artworkOf(*artwork, filePlace.fileName(), place);
    }
    return section;
}

} // namespace

// Works on text alone and opens no file; `fileName` serves the messages and the folder of relative
// artwork. It returns a complete club or throws, so callers get no half-read one.
TClub ParseClub(std::string_view text, std::string_view fileName) {
    const TPlace place(fileName);
    // The tree must live to the end of the function: the member maps and the set of names below
    // point into it.
    const TJsonValue root = ParseJson(text, fileName);
    if (root.kind != TKind::Object) {
        place.fail(std::string("the file must hold one JSON object, not ") + KindName(root.kind));
    }
    const TMembers members(root, ClubFields, place);
    TClub club;
    club.fileName = fileName;
    const TJsonValue* name = members.find("name");
    if (!name) {
        place.fail("the club's name is missing");
    }
    club.name = nameOf(*name, "the club's", place);
    const TJsonValue* sections = members.find("sections");
    if (!sections) {
        place.fail("sections is missing");
    }
    expectKind(*sections, TKind::Array, "sections", place);
    // An empty list is refused, so a parsed club has at least one section.
    if (sections->items.empty()) {
        place.fail("the club has no sections");
    }
    club.sections.reserve(sections->items.size());
    // Labels and outputs name a template by its section: a name is used once. The names
    // point into the tree, which outlives the set.
    std::unordered_set<std::string_view> names;
    for (std::size_t i = 0; i < sections->items.size(); ++i) {
        TClubSection section = sectionOf(sections->items[i], i, place);
        for (const TJsonMember& field : sections->items[i].members) {
            const std::string& key = field.key;
            const TJsonValue& member = field.value;
            // sectionOf has already made sure that there is one name and that it is a string.
            // Names are compared byte by byte: "Grip" and "grip" count as different.
            if (key == "name" && !names.insert(member.text).second) {
                place.inSection("'" + MessageText(section.name) + "'")
                    .fail("the name is used by another section");
            }
        }
        club.sections.push_back(std::move(section));
    }
    return club;
}

std::string ReadClubText(const std::string& path) {
    // A directory opens as a stream that reads nothing: it would pass for an empty file.
    if (std::error_code error; std::filesystem::is_directory(path, error)) {
        // A path that cannot be examined is not refused here: is_directory then gives false, and
        // fopen below finds the reason.
        throw TFailure(path + ": cannot be read: " + std::strerror(EISDIR));
    }
    // Cleared so that a failure is not explained by an error left over from an earlier call.
    errno = 0;
    // Closes the file on every way out, also when reading throws; for a null pointer fclose is not
    // called.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        throw TFailure(path + ": cannot be read: " + std::strerror(errno));
    }
    return ReadClubTextFrom(file.get(), path);
}

// Reads from the current position to the end and leaves the file open, since it belongs to the
// caller. `path` is used in messages only.
std::string ReadClubTextFrom(std::FILE* file, const std::string& path) {
    // A stream would take a failing read for the end of the file, and its bytes so far for a
    // club file cut short: the C library keeps the error and its reason.
    std::string text;
    char buffer[1 << 16];
    std::size_t got = 0;
    // A full buffer means there may be more, a short one means the end or an error. 70000 bytes
    // come as 65536 and 4464; a file of exactly 65536 bytes takes a second read that yields 0.
    do {
        errno = 0;
        got = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, got);
        // Tested after every block, so an endless input is given up at most one buffer past the
        // limit.
        if (text.size() > MaxClubFileBytes) {
            throw TFailure(path + ": cannot be read: it is longer than " +
                           std::to_string(MaxClubFileBytes >> 20) +
                           " MB, more than any club file holds");
        }
    } while (got == sizeof buffer);
    // The loop ends alike for the end of the file and for a failed read; ferror tells them apart.
    if (std::ferror(file) != 0) {
        // Saved before the message is put together, because building strings may change errno. EIO
        // stands in when the library gave no reason.
        const int reason = errno != 0 ? errno : EIO;
        throw TFailure(path + ": cannot be read: " + std::strerror(reason));
    }
    return text;
}

// The same path goes to both steps, so read errors and parse errors start alike and relative
// artwork is found beside the file.
TClub ReadClubFile(const std::string& path) {
    return ParseClub(ReadClubText(path), path);
}

// For a stream that is already open: `path` is then just the name for messages and the artwork's
// folder, and closing the stream stays with the caller.
TClub ReadClubFrom(std::FILE* file, const std::string& path) {
    return ParseClub(ReadClubTextFrom(file, path), path);
}

} // namespace clubdeco::club
