// Add to club: the window's entries appended to a club file as a new section, every other byte
// of the file kept as it was. Standard C++ only: the text work is tested without a window.
#pragma once

#include "club/club_edit.h"
#include "club/club_file.h"
#include "core/failure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::ui {

/// A section to add: its name, the entries as typed in the window and the window's
/// decoration, written as a club file's section fields only where there is one.
struct TNewSection {
    std::string name;
    std::string diameter1, diameter2, distance; ///< as typed, with the window's separator
    int stripes = 0;                            ///< 0 or 1: none
    int bands = 0;                              ///< 0 or 1: none
    bool notches = false;
    TSpiral spiral{}; ///< no starts: none
    std::optional<club::TClubArtwork> artwork{};
};

/// An entry as a JSON number: the same digits, the window's `separator` written as ".", the
/// shapes a JSON number does not take rewritten without changing the value ("+4" → "4",
/// ",5" → "0.5", "5," → "5", "007" → "7", "1E" → "1"). Throws TFailure for a text that is no
/// number.
std::string JsonNumberOfEntry(std::string_view entry, std::string_view separator);

/// A length typed in a table, as JsonNumberOfEntry reads it, with the window's `separator` or
/// a point ("4,5" and "4.5" under a comma alike). Throws the entry's TFailure.
std::string JsonNumberOfTyped(std::string_view entry, std::string_view separator);

/// One member of a section object as JSON text: `value`, or, when `items` is not empty, an
/// array of them (laid out one item a line where the section's members each have a line).
struct TJsonMember {
    std::string key;
    std::string value;
    std::vector<std::string> items;
};

/// A member's value as JSON text on one line: its value, or its items as an array.
std::string MemberValueText(const TJsonMember& member);

/// A name refused because the club already has a section of that name.
using TDuplicateSection = club::TDuplicateSection;

/// The text of club file `text` (named `fileName` in messages) with `section` appended as the
/// last element of its `sections` array, one copy. Everything else stays byte for byte. Throws
/// TFailure when `text` is not a valid club file, TDuplicateSection for a name already used.
std::string AppendSection(std::string_view text, std::string_view fileName,
                          const TNewSection& section, std::string_view separator);

/// A new club file named `clubName` holding `section`.
std::string NewClubText(std::string_view clubName, const TNewSection& section,
                        std::string_view separator);

/// The text of club file `text` with the section of `members` (its "name" among them)
/// appended, laid out as AppendSection lays out its own. Throws as AppendSection does.
std::string AppendSectionMembers(std::string_view text, std::string_view fileName,
                                 const std::vector<TJsonMember>& members);

/// A new club file named `clubName` holding the section of `members`.
std::string NewClubTextOfMembers(std::string_view clubName,
                                 const std::vector<TJsonMember>& members);

/// The section of `members` read as a club file `fileName` holding it would read it. Throws
/// TFailure naming `fileName`, the section and the field.
club::TClubSection ReadSectionMembers(const std::vector<TJsonMember>& members,
                                      std::string_view fileName);

/// The section of `members` as one JSON object: the members on one line, an array member on
/// a line of its own ({"name": "body", "copies": 3,\n "profile": [...]}).
std::string SectionObjectText(const std::vector<TJsonMember>& members);

} // namespace clubdeco::ui
