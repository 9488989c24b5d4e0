// Club file edits as splices of its text. The JSON reader tells where every section, key and
// value stands; an edit replaces one range, and what it inserts copies the layout around it:
// the indentation, the separators, the line ends.
#include "club/club_edit.h"

#include "club/json_tree.h"
#include "core/json_text.h"
#include "core/message_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

namespace clubdeco::club {

namespace {

using TKind = TJsonValue::TKind;

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A single CRLF anywhere selects CRLF for inserted lines; a text with no line break gets "\n".
std::string newlineOf(std::string_view text) {
    return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

// The white space that starts the line holding `at`, when only white space stands before it
// on that line; nullopt otherwise.
std::optional<std::string> indentOfLine(std::string_view text, std::size_t at) {
    std::size_t begin = std::min(at, text.size());
    while (begin > 0 && text[begin - 1] != '\n') {
        --begin;
    }
    const std::string_view before = text.substr(begin, at - begin);
    // An empty range passes the test, so a key at the very start of a line gives an empty
    // indentation, not nullopt. Callers depend on that difference: nullopt tells them the item
    // shares its line with something else.
    if (!std::all_of(before.begin(), before.end(), [](char c) { return c == ' ' || c == '\t'; })) {
        return std::nullopt;
    }
    return std::string(before);
}

// Gives an empty view for a reversed or overlong range, where substr would throw or run on. The
// view points into `text` and lives no longer than it does.
std::string_view between(std::string_view text, std::size_t from, std::size_t to) {
    return from <= to && to <= text.size() ? text.substr(from, to - from) : std::string_view();
}

// Needs from <= to <= text.size(). Equal ends insert, an empty `insert` removes. For example,
// replacing [2, 4) of "abcdef" by "XYZ" gives "abXYZef" with from 2, oldTo 4 and newTo 5.
TClubTextEdit splice(std::string_view text, std::size_t from, std::size_t to,
                     std::string_view insert) {
    TClubTextEdit edit;
    edit.text.reserve(text.size() - (to - from) + insert.size());
    edit.text.append(text.substr(0, from));
    edit.text.append(insert);
    edit.text.append(text.substr(to));
    edit.from = from;
    edit.oldTo = to;
    edit.newTo = from + insert.size();
    return edit;
}

// A valid club file's tree and its sections array.
class TClubTree {
  public:
    // ParseClub runs first, because `club` is declared before root_, so an invalid club throws
    // before the tree is built. The accessors dereference sections_ without a null check and rely
    // on that refusal.
    TClubTree(std::string_view text, std::string_view fileName)
        : club(ParseClub(text, fileName)), root_(ParseJson(text, fileName)), fileName_(fileName) {
        for (const TJsonMember& member : root_.members) {
            if (member.key == "sections") {
                sections_ = &member.value;
            }
        }
    }

    const TClub club;

    const std::vector<TJsonValue>& sections() const { return sections_->items; }

    // The index counts from 0 but the message from 1: index 5 in a club of three reads "there is
    // no section 6 (the club has 3)". The edits call this before they index the array directly.
    const TJsonValue& section(std::size_t index) const {
        if (index >= sections().size()) {
            throw TFailure(fileName_ + ": there is no section " + std::to_string(index + 1) +
                           " (the club has " + std::to_string(sections().size()) + ")");
        }
        return sections()[index];
    }

    // What stands between section `index` and the next.
    std::string_view separator(std::string_view text, std::size_t index) const {
        // Needs a section after `index`; the caller has to see to that. The text returned includes
        // the comma and the white space on both sides of it.
        return between(text, sections()[index].end, sections()[index + 1].begin);
    }

    // The separator for one more section after section `index`: the file's own between two
    // sections, or, with one section, a line of its own when that one has a line of its own.
    std::string separatorAfter(std::string_view text, std::size_t index) const {
        const std::size_t count = sections().size();
        if (count >= 2) {
            // The last section has no separator after it, so the one before it is copied: with
            // three sections, index 2 uses what stands between 1 and 2.
            return std::string(separator(text, index + 1 < count ? index : index - 1));
        }
        if (const auto indent = indentOfLine(text, sections()[index].begin)) {
            return "," + newlineOf(text) + *indent;
        }
        return ", ";
    }

    // Compares with the club as it was when the tree was built, byte for byte, so names differing
    // in case count as different.
    void refuseUsedName(std::string_view name) const {
        for (const TClubSection& existing : club.sections) {
            if (existing.name == name) {
                throw TDuplicateSection(fileName_ + " already has a section named '" +
                                        MessageText(name) + "'");
            }
        }
    }

  private:
    TJsonValue root_;
    std::string fileName_;
    // Points into root_, so a copy of this object would still refer to the original's tree.
    const TJsonValue* sections_ = nullptr;
};

// The new text read back as a club: the reader's refusal is the edit's.
TClubTextEdit checked(TClubTextEdit edit, std::string_view fileName) {
    // The parsed club is dropped; the call is made for the exception it throws when the edit
    // yields a club the reader refuses.
    ParseClub(edit.text, fileName);
    return edit;
}

// What stands between a member's key and its value (": "), kept where it is on one line.
std::string keySeparator(std::string_view text, const TJsonMember& member) {
    // Walks back from the value over white space and the colon until the key's closing quote stops
    // it. `"a" : 1` gives " : " and `"a":1` gives ":".
    std::size_t at = member.value.begin;
    while (at > member.keyBegin &&
           std::string_view(" \t\r\n:").find(text[at - 1]) != std::string_view::npos) {
        --at;
    }
    const std::string_view separator = between(text, at, member.value.begin);
    return separator.empty() || hasLineBreak(separator) ? ": " : std::string(separator);
}

// The key is plain text and gets quoted here, while the value goes in as it is and must already be
// JSON text.
std::string memberText(const std::string& key, std::string_view separator, std::string_view value) {
    return JsonString(key) + std::string(separator) + std::string(value);
}

// An object of `members` laid out as `like` is: a member a line at its members' indentation,
// or on one line with its separators.
std::string objectLike(std::string_view text, const TJsonValue& like,
                       const std::vector<TMemberText>& members) {
    const std::string keySep =
        like.members.empty() ? std::string(": ") : keySeparator(text, like.members.front());
    // The first member alone decides the layout: if its key starts a line, every new member gets a
    // line with that indentation; if it shares the line with the brace, the one-line form below is
    // used.
    const auto memberIndent =
        like.members.empty() ? std::nullopt : indentOfLine(text, like.members.front().keyBegin);
    std::string out = "{";
    if (memberIndent) {
        const std::string newline = newlineOf(text);
        for (std::size_t i = 0; i < members.size(); ++i) {
            out += (i == 0 ? "" : ",") + newline + *memberIndent +
                   memberText(members[i].key, keySep, members[i].value);
        }
        // like.end - 1 is the closing brace. When that brace follows the last member on the same
        // line, the copy's brace does so too.
        if (const auto closing = indentOfLine(text, like.end - 1)) {
            out += newline + *closing;
        }
        return out + "}";
    }
    // One line: the padding inside the braces and the separator between members as they are.
    std::string_view open, close, memberSep = ", ";
    // For `{ "a": 1, "b": 2 }` this takes one space as `open`, one as `close` and ", " between
    // members.
    if (!like.members.empty()) {
        open = between(text, like.begin + 1, like.members.front().keyBegin);
        close = between(text, like.members.back().value.end, like.end - 1);
    }
    if (like.members.size() >= 2) {
        memberSep = between(text, like.members[0].value.end, like.members[1].keyBegin);
    }
    // The first key shares the brace's line, yet a break comes later. Copying it would give a
    // half-broken layout, so all three pieces fall back to the plain one-line form.
    if (hasLineBreak(open) || hasLineBreak(close) || hasLineBreak(memberSep)) {
        open = close = {};
        memberSep = ", ";
    }
    out += open;
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += (i == 0 ? "" : std::string(memberSep)) +
               memberText(members[i].key, keySep, members[i].value);
    }
    return out + std::string(close) + "}";
}

// One member set or removed in the object `object` of `text`.
TClubTextEdit editMember(std::string_view text, const TJsonValue& object, const TMemberEdit& edit) {
    const auto& members = object.members;
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const TJsonMember& m) { return m.key == edit.key; });
    if (!edit.value) {
        if (found == members.end()) {
            // An empty splice at 0 stands for "no change"; EditSection recognises it by its three
            // equal offsets.
            return splice(text, 0, 0, "");
        }
        const std::size_t i = static_cast<std::size_t>(found - members.begin());
        // With the separator after it, or, for the last, the one before it.
        if (i + 1 < members.size()) {
            // Removing "a" from `{"a": 1, "b": 2}` cuts up to the next key and leaves `{"b": 2}`.
            // Removing "b" takes the branch below, cuts from the end of the value 1 and leaves
            // `{"a": 1}`. Either way no stray comma remains.
            return splice(text, found->keyBegin, members[i + 1].keyBegin, "");
        }
        if (i > 0) {
            return splice(text, members[i - 1].value.end, found->value.end, "");
        }
        return splice(text, found->keyBegin, found->value.end, "");
    }
    if (found != members.end()) {
        // Only the value's bytes change, so the key, its separator and its place among the members
        // stay.
        return splice(text, found->value.begin, found->value.end, *edit.value);
    }
    if (members.empty()) {
        return splice(text, object.begin + 1, object.begin + 1,
                      memberText(edit.key, ": ", *edit.value));
    }
    // The new member goes directly after the last value, so whatever stood before the closing
    // brace still does. The last member is the model for the key separator and the indentation.
    const TJsonMember& last = members.back();
    const std::string keySep = keySeparator(text, last);
    std::string separator;
    if (const auto indent = indentOfLine(text, last.keyBegin)) {
        separator = "," + newlineOf(text) + *indent;
    } else if (members.size() >= 2) {
        const std::string_view own =
            between(text, members[members.size() - 2].value.end, last.keyBegin);
        // A separator with a line break is not copied when the last key does not start its own
        // line, as it would carry a layout the members do not share.
        separator = hasLineBreak(own) ? ", " : std::string(own);
    } else {
        separator = ", ";
    }
    return splice(text, last.value.end, last.value.end,
                  separator + memberText(edit.key, keySep, *edit.value));
}

} // namespace

TClubTextEdit RemoveSection(std::string_view text, std::string_view fileName, std::size_t index) {
    const TClubTree tree(text, fileName);
    const TJsonValue& section = tree.section(index);
    const auto& sections = tree.sections();
    // With the separator after it, or, for the last, the one before it.
    if (index + 1 < sections.size()) {
        return checked(splice(text, section.begin, sections[index + 1].begin, ""), fileName);
    }
    if (index > 0) {
        return checked(splice(text, sections[index - 1].end, section.end, ""), fileName);
    }
    // The only section goes without a separator, leaving the brackets and their white space;
    // checked() then decides whether such a club is accepted.
    return checked(splice(text, section.begin, section.end, ""), fileName);
}

TClubTextEdit MoveSection(std::string_view text, std::string_view fileName, std::size_t from,
                          std::size_t to) {
    const TClubTree tree(text, fileName);
    // Called for the bounds check alone; both must pass before the indexes are used below.
    tree.section(from);
    tree.section(to);
    const auto& sections = tree.sections();
    const std::size_t low = std::min(from, to), high = std::max(from, to);
    // The sections from `low` to `high` in their new order, each where one of them stood.
    std::vector<std::size_t> order(high - low + 1);
    std::iota(order.begin(), order.end(), low);
    // `to` is the place after the move, which is why the section is taken out before it is put
    // back. Moving 1 to 3 turns {1, 2, 3} into {2, 3, 1}; moving 3 to 1 gives {3, 1, 2}.
    const std::size_t moved = order[from - low];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(from - low));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(to - low), moved);
    std::string out;
    for (std::size_t k = low; k <= high; ++k) {
        const TJsonValue& placed = sections[order[k - low]];
        out += between(text, placed.begin, placed.end);
        if (k < high) {
            // The separator belongs to the place k, not to the section put there, so uneven
            // spacing between sections does not travel with them.
            out += tree.separator(text, k);
        }
    }
    // With `from` equal to `to` the text comes out the same, but the reported range still spans
    // that section.
    return checked(splice(text, sections[low].begin, sections[high].end, out), fileName);
}

TClubTextEdit DuplicateSection(std::string_view text, std::string_view fileName, std::size_t index,
                               std::string_view name) {
    const TClubTree tree(text, fileName);
    const TJsonValue& section = tree.section(index);
    tree.refuseUsedName(name);
    std::string copy(between(text, section.begin, section.end));
    for (const TJsonMember& member : section.members) {
        if (member.key == "name") {
            // The member's offsets count from the start of the file, the copy's from the start of
            // the section, hence the subtraction.
            copy.replace(member.value.begin - section.begin, member.value.end - member.value.begin,
                         JsonString(name));
        }
    }
    // The inserted text is a separator followed by the copy. The separator that already stood
    // after the section then follows the copy and parts it from the next one.
    return checked(splice(text, section.end, section.end, tree.separatorAfter(text, index) + copy),
                   fileName);
}

TClubTextEdit AppendSection(std::string_view text, std::string_view fileName,
                            const std::vector<TMemberText>& members) {
    const TClubTree tree(text, fileName);
    for (const TMemberText& member : members) {
        if (member.key == "name") {
            // Parsed so that the string's content is compared, not its quoted JSON text. A name
            // that is no string is left for checked() to judge.
            const TJsonValue name = ParseJson(member.value, fileName);
            if (name.kind == TKind::String) {
                tree.refuseUsedName(name.text);
            }
        }
    }
    // Relies on a valid club having at least one section, since 0 - 1 would wrap around.
    const std::size_t last = tree.sections().size() - 1;
    const TJsonValue& like = tree.sections()[last];
    return checked(splice(text, like.end, like.end,
                          tree.separatorAfter(text, last) + objectLike(text, like, members)),
                   fileName);
}

// Applies the edits one by one to `current`, parsing it afresh each time because every splice
// shifts the offsets after it. The outcome is reported as one range that covers all the steps.
TClubTextEdit EditSection(std::string_view text, std::string_view fileName, std::size_t index,
                          const std::vector<TMemberEdit>& edits) {
    const TClubTree tree(text, fileName);
    tree.section(index);
    const std::string sectionLabel =
        std::string(fileName) + ": section '" + MessageText(tree.club.sections[index].name) + "': ";
    std::string current(text);
    // The bytes no step touched: a prefix and a suffix of every text on the way.
    std::size_t prefix = text.size(), suffix = text.size();
    for (const TMemberEdit& edit : edits) {
        if (edit.value) {
            // One JSON value, and nothing after it that would add members of its own.
            try {
                ParseJson(*edit.value, fileName);
            } catch (const TJsonSyntaxError& error) {
                throw TFailure(sectionLabel + edit.key +
                               " is not a JSON value: " + error.description);
            }
            if (edit.key == "name") {
                const TJsonValue name = ParseJson(*edit.value, fileName);
                // The section may be given the name it already has. Names are compared with the
                // club before any edit, not with the text on the way.
                if (name.kind == TKind::String && name.text != tree.club.sections[index].name) {
                    tree.refuseUsedName(name.text);
                }
            }
        }
        // Parsed as plain JSON, not as a club: a text between two edits may break the club's
        // rules, as when one member is removed before another replaces it. Only the final text
        // goes through checked().
        const TJsonValue root = ParseJson(current, fileName);
        const TJsonValue* sections = nullptr;
        for (const TJsonMember& member : root.members) {
            if (member.key == "sections") {
                sections = &member.value;
            }
        }
        TClubTextEdit step = editMember(current, sections->items[index], edit);
        // A step that changed nothing reports offset 0, which would pull the prefix down to 0 and
        // widen the range to the start of the file.
        if (step.from != step.oldTo || step.from != step.newTo) {
            prefix = std::min(prefix, step.from);
            // Measured from the end, so that the count stays comparable while the text grows or
            // shrinks between steps.
            suffix = std::min(suffix, current.size() - step.oldTo);
        }
        current = std::move(step.text);
    }
    TClubTextEdit result;
    if (prefix == text.size() && suffix == text.size()) {
        result.from = result.oldTo = result.newTo = 0; // nothing changed
    } else {
        // Take 100 bytes where [40, 45) becomes 8 bytes, then [20, 22) becomes 2 others. The
        // prefix is 20, the suffix 55 and the new length 103, so old [20, 45) became new [20, 48).
        // Bytes between the two edits count as changed.
        result.oldTo = text.size() - suffix;
        result.newTo = current.size() - suffix;
        result.from = std::min({prefix, result.oldTo, result.newTo});
    }
    result.text = std::move(current);
    return checked(std::move(result), fileName);
}

std::optional<std::string> SectionMemberText(std::string_view text, std::string_view fileName,
                                             std::size_t index, std::string_view key) {
    const TClubTree tree(text, fileName);
    for (const TJsonMember& member : tree.section(index).members) {
        if (member.key == key) {
            // The raw bytes of the value: a string comes back with its quotes and escapes, ready
            // to be used as a TMemberEdit value.
            return std::string(between(text, member.value.begin, member.value.end));
        }
    }
    return std::nullopt;
}

std::string UnusedSectionName(const TClub& club, std::string_view base) {
    const auto used = [&](const std::string& name) {
        return std::any_of(club.sections.begin(), club.sections.end(),
                           [&](const TClubSection& s) { return s.name == name; });
    };
    std::string name(base);
    // The number is added to `base` each time, not to the last attempt: with "Iron" and "Iron 2"
    // taken the result is "Iron 3".
    for (int n = 2; used(name); ++n) {
        name = std::string(base) + " " + std::to_string(n);
    }
    return name;
}

bool SameJsonValue(std::string_view a, std::string_view b) {
    // The last argument turns exceptions off, so bad JSON gives a discarded value, tested below.
    // The order of an object's keys makes no difference to the comparison.
    const nlohmann::json x = nlohmann::json::parse(a, nullptr, false);
    const nlohmann::json y = nlohmann::json::parse(b, nullptr, false);
    return !x.is_discarded() && !y.is_discarded() && x == y;
}

std::string ArrayWithItems(std::string_view current, const std::vector<std::string>& items) {
    const auto oneLine = [&] {
        std::string out = "[";
        for (std::size_t k = 0; k < items.size(); ++k) {
            out += (k == 0 ? "" : ", ") + items[k];
        }
        return out + "]";
    };
    TJsonValue array;
    try {
        array = ParseJson(current, "");
    } catch (const TFailure&) {
        return oneLine();
    }
    const std::vector<TJsonValue>& old = array.items;
    // With no old items there is no layout to copy, and with no new ones the result is simply
    // "[]".
    if (array.kind != TJsonValue::TKind::Array || old.empty() || items.empty()) {
        return oneLine();
    }
    // The text before item k, so k must be at least 1. Inside this function the name hides the
    // free function `between`.
    const auto between = [&](std::size_t k) {
        return current.substr(old[k - 1].end, old[k].begin - old[k - 1].end);
    };
    const std::string separator = old.size() > 1 ? std::string(between(1)) : ", ";
    std::string out(current.substr(0, old.front().begin));
    // Places found in both lists. `[1.0, 2, 3]` with items 1 and 5 gives `[1.0, 5]`: the first
    // keeps its bytes as an equal number, the second is replaced, and the third goes with the
    // separator before it.
    const std::size_t kept = std::min(old.size(), items.size());
    for (std::size_t k = 0; k < kept; ++k) {
        if (k > 0) {
            out += between(k);
        }
        const std::string_view was = current.substr(old[k].begin, old[k].end - old[k].begin);
        out += SameJsonValue(was, items[k]) ? std::string(was) : items[k];
    }
    for (std::size_t k = kept; k < items.size(); ++k) {
        out += separator + items[k];
    }
    // Counts from the end of the old last item even when fewer items were kept, so dropped items
    // are skipped and the closing layout remains.
    out += current.substr(old.back().end);
    return out;
}

} // namespace clubdeco::club
