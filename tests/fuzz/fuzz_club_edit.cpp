// libFuzzer target: a club file's text and a sequence of edits through the club file editor.
// An edit either is refused with a TFailure naming the file, or makes a text the reader reads
// as a club, whose bytes outside the range the edit names are the old text's, and that range
// lies inside what the edit may touch: the sections list, or the one section edited. The text
// the edits made is then saved as the club editor saves it (WriteFileReplacing) and read back
// from the file by the club file reader: the same bytes, the same club.
//
// Input: byte 0 is the number of edits (mod 8), then four bytes an edit (kind, a, b, c), then
// the club file's text.
#include "club/club_edit.h"
#include "club/club_file.h"
#include "club/json_tree.h"
#include "core/failure.h"
#include "fuzz_check.h"
#include "platform/file_output.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace clubdeco;
using namespace clubdeco::club;

namespace {

constexpr const char* Keys[] = {"copies",  "name",    "diameter1", "circumference1", "distance",
                                "stripes", "bands",   "notches",   "spiral",         "tab",
                                "artwork", "profile", "colour"};

const std::optional<std::string> Values[] = {
    std::nullopt,
    "1",
    "0",
    "3",
    "2.5",
    "1e400",
    "true",
    "\"x\"",
    "\"a\\u0000b\"",
    "{\"starts\": 2, \"pitch\": 6}",
    "{\"file\": \"a.svg\"}",
    "[{\"diameter\": 3}, {\"diameter\": 5, \"distance\": 4}]",
    "  7  ",
    "[1,",
    "1, \"tab\": 2",
    "\"\xff\"",
};

template <typename T, std::size_t N> const T& pick(const T (&table)[N], std::uint8_t at) {
    return table[at % N];
}

// Where the sections list stands, and each section, in a text the reader accepted.
struct TPlaces {
    std::size_t listBegin = 0, listEnd = 0;
    std::vector<std::pair<std::size_t, std::size_t>> sections;
};

TPlaces placesOf(std::string_view text) {
    const TJsonValue root = ParseJson(text, "fuzz.json");
    TPlaces places;
    for (const TJsonMember& member : root.members) {
        if (member.key == "sections") {
            places.listBegin = member.value.begin;
            places.listEnd = member.value.end;
            for (const TJsonValue& item : member.value.items) {
                places.sections.emplace_back(item.begin, item.end);
            }
        }
    }
    return places;
}

// The club file the edited text is saved to: in memory where the system has /dev/shm, so that
// the writer's sync costs nothing.
std::string savedPath;

// Saves `text` through the program's writer and reads it back through the club file reader.
void saveAndReadBack(const std::string& text) {
    try {
        WriteFileReplacing(savedPath, text);
    } catch (const TOutputFailure& failure) {
        fuzz::Require(false, "the edited club is saved", failure.what());
    }
    try {
        fuzz::Require(ReadClubText(savedPath) == text, "the saved file holds the edited bytes");
        ReadClubFile(savedPath);
    } catch (const TFailure& failure) {
        fuzz::Require(false, "the saved club reads back", failure.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/dev/shm/fuzz_club_edit.XXXXXX";
    char fallback[] = "/tmp/fuzz_club_edit.XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr && (folder = mkdtemp(fallback)) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    static std::string directory;
    directory = folder;
    savedPath = directory + "/club.json";
    std::atexit([] {
        std::remove(savedPath.c_str());
        rmdir(directory.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::size_t edits = data[0] % 8;
    if (size < 1 + 4 * edits) {
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data + 1 + 4 * edits), size - 1 - 4 * edits);
    try {
        ParseClub(text, "fuzz.json");
    } catch (const TFailure&) {
        return 0; // the reader's own target tells its failures
    }
    bool edited = false;
    for (std::size_t e = 0; e < edits; ++e) {
        const std::uint8_t* op = data + 1 + 4 * e;
        const TPlaces places = placesOf(text);
        const std::size_t count = places.sections.size();
        const std::size_t a = op[1] % (count + 1); // now and then one past the last
        const std::size_t b = op[2] % (count + 1);
        // What the edit may touch: the list, or for a member the section itself.
        std::size_t lowest = places.listBegin, highest = places.listEnd;
        TClubTextEdit edit;
        try {
            switch (op[0] % 6) {
            case 0:
                edit = RemoveSection(text, "fuzz.json", a);
                break;
            case 1:
                edit = MoveSection(text, "fuzz.json", a, b);
                break;
            case 2:
                edit = DuplicateSection(text, "fuzz.json", a,
                                        op[3] % 2 ? "copy " + std::to_string(op[3]) : "a");
                break;
            case 3:
                edit = AppendSection(text, "fuzz.json",
                                     {{"name", "\"n" + std::to_string(op[3] % 4) + "\""},
                                      {"diameter1", "2"},
                                      {"diameter2", "3"},
                                      {"distance", op[3] % 3 ? "4" : "0.1"}});
                break;
            default: {
                if (a < count) {
                    lowest = places.sections[a].first;
                    highest = places.sections[a].second;
                }
                std::vector<TMemberEdit> members = {{pick(Keys, op[2]), pick(Values, op[3])}};
                if (op[0] % 6 == 5) {
                    members.push_back({pick(Keys, op[3]), pick(Values, op[2])});
                }
                edit = EditSection(text, "fuzz.json", a, members);
                break;
            }
            }
        } catch (const TFailure& failure) {
            fuzz::Require(std::string_view(failure.what()).starts_with("fuzz.json"),
                          "a refused edit names the file", failure.what());
            continue;
        }
        // Read back as a club.
        try {
            ParseClub(edit.text, "fuzz.json");
        } catch (const TFailure& failure) {
            fuzz::Require(false, "an accepted edit reads back", failure.what());
        }
        // Nothing outside the range it names, and the range where the edit may reach.
        fuzz::Require(edit.from <= edit.oldTo && edit.oldTo <= text.size() &&
                          edit.from <= edit.newTo && edit.newTo <= edit.text.size() &&
                          text.size() - edit.oldTo == edit.text.size() - edit.newTo,
                      "the edit's range is within both texts");
        fuzz::Require(std::string_view(text).substr(0, edit.from) ==
                          std::string_view(edit.text).substr(0, edit.from),
                      "the bytes before the edit are kept");
        fuzz::Require(std::string_view(text).substr(edit.oldTo) ==
                          std::string_view(edit.text).substr(edit.newTo),
                      "the bytes after the edit are kept");
        const bool unchanged = edit.from == edit.oldTo && edit.from == edit.newTo;
        fuzz::Require(unchanged ? edit.text == text : lowest <= edit.from && edit.oldTo <= highest,
                      "the edit stays inside what it may change");
        text = std::move(edit.text);
        edited = true;
    }
    if (edited) {
        saveAndReadBack(text);
    }
    return 0;
}
