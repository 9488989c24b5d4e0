// Edits of a club file's text: sections removed, moved, duplicated and added, and members of a
// section set or removed, each as a splice that keeps every byte it does not change. The new
// text is read back as a club before it is returned.
#pragma once

#include "club/club_file.h"
#include "core/failure.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::club {

/// A name refused because the club already has a section of that name.
class TDuplicateSection : public TFailure {
  public:
    using TFailure::TFailure;
};

/// An edited club file: bytes [from, oldTo) of the old text became [from, newTo) of `text`;
/// every byte before and after is as it was.
struct TClubTextEdit {
    std::string text;
    std::size_t from = 0, oldTo = 0, newTo = 0;
};

/// One member of a section as text: its key and its value's JSON text.
struct TMemberText {
    std::string key;
    std::string value;
};

/// Sets a member to `value` (JSON text): replaced where the section has it, added after its
/// last member where not. Without a value the member is removed (nothing when it is absent).
struct TMemberEdit {
    std::string key;
    std::optional<std::string> value;
};

// Every edit below throws TFailure naming `fileName` when `text` is no valid club file, when
// the section is not there, or when the club the edit makes is one the reader refuses (its
// message); a name another section uses throws TDuplicateSection. Indexes count from 0.

/// Removes section `index` with the comma and space that separated it from its neighbour.
TClubTextEdit RemoveSection(std::string_view text, std::string_view fileName, std::size_t index);

/// Moves section `from` to place `to`; the sections between move up or down by one, and the
/// separators between sections stay where they are.
TClubTextEdit MoveSection(std::string_view text, std::string_view fileName, std::size_t from,
                          std::size_t to);

/// Inserts a copy of section `index` after it, named `name`.
TClubTextEdit DuplicateSection(std::string_view text, std::string_view fileName, std::size_t index,
                               std::string_view name);

/// Appends a section of `members` after the last one, laid out as the last one is (one line,
/// or a member a line at its indentation) with the file's line ends.
TClubTextEdit AppendSection(std::string_view text, std::string_view fileName,
                            const std::vector<TMemberText>& members);

/// Applies `edits` to section `index` in order; a member added goes after the section's last
/// one, on a line of its own when the members stand on lines of their own.
TClubTextEdit EditSection(std::string_view text, std::string_view fileName, std::size_t index,
                          const std::vector<TMemberEdit>& edits);

/// The JSON text of member `key` of section `index`; nullopt when the section has none.
std::optional<std::string> SectionMemberText(std::string_view text, std::string_view fileName,
                                             std::size_t index, std::string_view key);

/// Whether two JSON texts hold the same value (numbers compared as numbers: "3.20" is 3.2);
/// false when either is no JSON.
bool SameJsonValue(std::string_view a, std::string_view b);

/// The JSON array `current` with `items` (JSON texts) in place of its items, laid out as it
/// is: an item equal to the one at its place keeps its bytes, a changed one is written in its
/// place, items past the old last one follow it with the separator the array uses, and the
/// bytes after the last item (a line end, the indentation, the bracket) stay. Not an array:
/// the items on one line.
std::string ArrayWithItems(std::string_view current, const std::vector<std::string>& items);

/// `base` when no section of `club` has that name, else "BASE 2", "BASE 3", … the first free.
std::string UnusedSectionName(const TClub& club, std::string_view base);

} // namespace clubdeco::club
