// Club file edits: the exact text each edit makes in files laid out in different styles, every
// byte outside the edit kept, and the edits the reader refuses refused with its message.
#include "club/club_edit.h"
#include "club/json_tree.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace clubdeco::club {
namespace {

// Four spaces a level, a member a line.
const std::string Spaced = "{\n"
                           "    \"name\": \"c\",\n"
                           "    \"sections\": [\n"
                           "        {\n"
                           "            \"name\": \"a\",\n"
                           "            \"diameter1\": 2.6,\n"
                           "            \"diameter2\": 2.6,\n"
                           "            \"distance\": 14\n"
                           "        },\n"
                           "        {\n"
                           "            \"name\": \"b\",\n"
                           "            \"diameter1\": 3.0,\n"
                           "            \"diameter2\": 5,\n"
                           "            \"distance\": 9,\n"
                           "            \"copies\": 3\n"
                           "        }\n"
                           "    ]\n"
                           "}\n";

// Tabs, a section a line.
const std::string Tabbed =
    "{\n"
    "\t\"name\": \"c\",\n"
    "\t\"sections\": [\n"
    "\t\t{\"name\": \"a\", \"diameter1\": 2.6, \"diameter2\": 2.6, \"distance\": 14},\n"
    "\t\t{ \"name\" : \"b\" , \"diameter1\" : 3.0 , \"diameter2\" : 5 , "
    "\"distance\" : 9 , \"copies\" : 3 }\n"
    "\t]\n"
    "}";

// All on one line, without spaces.
const std::string Compact = "{\"name\":\"c\",\"sections\":[{\"name\":\"a\",\"diameter1\":2.6,"
                            "\"diameter2\":2.6,\"distance\":14},{\"name\":\"b\",\"diameter1\":3.0,"
                            "\"diameter2\":5,\"distance\":9,\"copies\":3}]}";

// One section, its members on lines, Windows line ends.
const std::string Crlf = "{\r\n"
                         "  \"name\": \"c\",\r\n"
                         "  \"sections\": [\r\n"
                         "    {\r\n"
                         "      \"name\": \"a\",\r\n"
                         "      \"diameter1\": 2.6,\r\n"
                         "      \"diameter2\": 2.6,\r\n"
                         "      \"distance\": 14\r\n"
                         "    }\r\n"
                         "  ]\r\n"
                         "}\r\n";

using TEdit = std::function<TClubTextEdit(const std::string&)>;

// One edit of one text with the whole text it must give. The text is held by pointer, to a
// constant that lives as long as the test program. The name becomes the end of the test's name, so
// it must be unique in the table and made of letters, digits or underscores.
struct TEditCase {
    const char* name;
    const std::string* text;
    TEdit edit;
    std::string expected;
};

// GoogleTest finds this by the argument's type, so it must stay in that type's namespace. Without
// it a failing case would be shown as the raw bytes of the struct instead of its name.
void PrintTo(const TEditCase& c, std::ostream* out) {
    *out << c.name;
}

// Like the helpers below, this binds the edit's arguments now and takes the text when the test
// runs. The capture is by value because the parameters are gone by then. Indexes count from 0,
// while the messages count from 1: index 2 in a club of two sections is refused as section 3.
TEdit removeSection(std::size_t index) {
    return [=](const std::string& text) { return RemoveSection(text, "c.json", index); };
}
// The second index is the section's place after the move, not a gap between sections. With
// sections a and b, moving 0 to 1 gives b, a; moving 0 to 2 is refused, although 2 would be a
// valid gap at the end.
TEdit moveSection(std::size_t from, std::size_t to) {
    return [=](const std::string& text) { return MoveSection(text, "c.json", from, to); };
}
// The copy goes straight behind its original: duplicating the first of a and b gives a, a 2, b.
// The name is plain text here, without JSON quotes, unlike the member values of the next two
// helpers.
TEdit duplicateSection(std::size_t index, std::string name) {
    return [=](const std::string& text) { return DuplicateSection(text, "c.json", index, name); };
}
// Member values are JSON text put into the file as written, so a name has to bring its own quotes.
// The spacing between members is not given here; it comes from the file being edited.
TEdit appendSection(std::vector<TMemberText> members) {
    return [=](const std::string& text) { return AppendSection(text, "c.json", members); };
}
// A value replaces the member of that name or adds it behind the last one, and nullopt removes it.
// When a member is named twice the later edit wins: copies 2 and then copies 5 leaves one member,
// 5. Removing a member that is not there leaves the text as it was.
TEdit editSection(std::size_t index, std::vector<TMemberEdit> edits) {
    return [=](const std::string& text) { return EditSection(text, "c.json", index, edits); };
}

// The same four members go into differently laid out files, so the expected texts differ in layout
// alone: a line for each member in Spaced, spaces round colons and commas in Tabbed, no spaces at
// all in Compact.
const std::vector<TMemberText> NewSection = {
    {"name", "\"n\""}, {"diameter1", "1"}, {"diameter2", "2"}, {"distance", "3"}};

// The fixture holds no state; what differs between the tests is in the case, so they can run in
// any order.
class ClubEdit : public testing::TestWithParam<TEditCase> {};

// An edit returns the whole new text and the range it changed: bytes from up to oldTo of the old
// text became bytes from up to newTo of the new one. The test checks the text against the expected
// one first, then checks that the range tells the truth about it.
TEST_P(ClubEdit, MakesTheTextAndKeepsEveryOtherByte) {
    const TEditCase& c = GetParam();
    const TClubTextEdit edit = c.edit(*c.text);
    // This check does not stop the test, so a wrong text still gets its range examined below,
    // which helps to tell a wrong edit from a wrong range.
    EXPECT_EQ(edit.text, c.expected);
    // Outside the range it says it replaced, the text is the old one, byte for byte.
    ASSERT_LE(edit.from, edit.oldTo);
    // These bounds have to hold before the lines below run: substr throws when its start lies
    // behind the end of the string, and the unsigned subtractions would wrap round to huge
    // numbers.
    ASSERT_LE(edit.from, edit.newTo);
    ASSERT_LE(edit.oldTo, c.text->size());
    ASSERT_LE(edit.newTo, edit.text.size());
    // Both texts must have equally many bytes behind the range. In CrlfAddMember the insertion is
    // a comma, a two-byte line end, six spaces and "bands": 2, together 19 bytes, so newTo must
    // lie 19 past oldTo.
    EXPECT_EQ(c.text->size() - edit.oldTo, edit.text.size() - edit.newTo);
    // A range wider than the change passes these two checks as well; one that leaves out a changed
    // byte fails.
    EXPECT_EQ(edit.text.substr(0, edit.from), c.text->substr(0, edit.from));
    EXPECT_EQ(edit.text.substr(edit.newTo), c.text->substr(edit.oldTo));
    // The new text must still read as a club. Comparing strings alone would also pass if the edit
    // and the expected text shared a slip, such as a comma left before a closing brace.
    EXPECT_NO_THROW(ParseClub(edit.text, "c.json"));
}

// Expected texts are written out or cut from the constant where the edit falls. Spaced ends in a
// line break, four spaces, a bracket, a line break, a brace and a line break: 9 characters, so
// size() - 9 stops right behind the last section. The same cut is 5 in Tabbed, 10 in Crlf with its
// two-byte line ends, and 2 in Compact. size() - 7 in Tabbed stops in front of the last section's
// space and brace. find of 14 plus 2 stops behind the number. Changing a constant's ending shifts
// these cuts without a compile error.
INSTANTIATE_TEST_SUITE_P(
    Styles, ClubEdit,
    testing::Values(
        // Spaced: a member a line.
        TEditCase{"SpacedRemoveFirst", &Spaced, removeSection(0),
                  "{\n    \"name\": \"c\",\n    \"sections\": [\n"
                  "        {\n            \"name\": \"b\",\n            \"diameter1\": 3.0,\n"
                  "            \"diameter2\": 5,\n            \"distance\": 9,\n"
                  "            \"copies\": 3\n        }\n    ]\n}\n"},
        TEditCase{"SpacedRemoveLast", &Spaced, removeSection(1),
                  "{\n    \"name\": \"c\",\n    \"sections\": [\n"
                  "        {\n            \"name\": \"a\",\n            \"diameter1\": 2.6,\n"
                  "            \"diameter2\": 2.6,\n            \"distance\": 14\n"
                  "        }\n    ]\n}\n"},
        TEditCase{"SpacedMoveDown", &Spaced, moveSection(0, 1),
                  "{\n    \"name\": \"c\",\n    \"sections\": [\n"
                  "        {\n            \"name\": \"b\",\n            \"diameter1\": 3.0,\n"
                  "            \"diameter2\": 5,\n            \"distance\": 9,\n"
                  "            \"copies\": 3\n        },\n"
                  "        {\n            \"name\": \"a\",\n            \"diameter1\": 2.6,\n"
                  "            \"diameter2\": 2.6,\n            \"distance\": 14\n"
                  "        }\n    ]\n}\n"},
        TEditCase{"SpacedDuplicateLast", &Spaced, duplicateSection(1, "b 2"),
                  "{\n    \"name\": \"c\",\n    \"sections\": [\n"
                  "        {\n            \"name\": \"a\",\n            \"diameter1\": 2.6,\n"
                  "            \"diameter2\": 2.6,\n            \"distance\": 14\n"
                  "        },\n"
                  "        {\n            \"name\": \"b\",\n            \"diameter1\": 3.0,\n"
                  "            \"diameter2\": 5,\n            \"distance\": 9,\n"
                  "            \"copies\": 3\n        },\n"
                  "        {\n            \"name\": \"b 2\",\n            \"diameter1\": 3.0,\n"
                  "            \"diameter2\": 5,\n            \"distance\": 9,\n"
                  "            \"copies\": 3\n        }\n    ]\n}\n"},
        TEditCase{"SpacedAppend", &Spaced, appendSection(NewSection),
                  Spaced.substr(0, Spaced.size() - 9) +
                      ",\n        {\n            \"name\": \"n\",\n            \"diameter1\": 1,\n"
                      "            \"diameter2\": 2,\n            \"distance\": 3\n"
                      "        }\n    ]\n}\n"},
        TEditCase{"SpacedSetCopies", &Spaced, editSection(1, {{"copies", "4"}}),
                  Spaced.substr(0, Spaced.find("3\n        }\n    ]")) +
                      "4\n        }\n    ]\n}\n"},
        TEditCase{"SpacedAddMembers", &Spaced,
                  editSection(0, {{"stripes", "4"}, {"spiral", R"({"starts": 2, "pitch": 6})"}}),
                  Spaced.substr(0, Spaced.find("14\n") + 2) +
                      ",\n            \"stripes\": 4,\n"
                      "            \"spiral\": {\"starts\": 2, \"pitch\": 6}" +
                      Spaced.substr(Spaced.find("14\n") + 2)},
        TEditCase{"SpacedRemoveLastMember", &Spaced, editSection(1, {{"copies", std::nullopt}}),
                  Spaced.substr(0, Spaced.find(",\n            \"copies\"")) +
                      "\n        }\n    ]\n}\n"},
        TEditCase{"SpacedRemoveMiddleMember", &Spaced,
                  editSection(1, {{"diameter1", std::nullopt}, {"circumference1", "9.5"}}),
                  "{\n    \"name\": \"c\",\n    \"sections\": [\n"
                  "        {\n            \"name\": \"a\",\n            \"diameter1\": 2.6,\n"
                  "            \"diameter2\": 2.6,\n            \"distance\": 14\n"
                  "        },\n"
                  "        {\n            \"name\": \"b\",\n"
                  "            \"diameter2\": 5,\n            \"distance\": 9,\n"
                  "            \"copies\": 3,\n            \"circumference1\": 9.5\n"
                  "        }\n    ]\n}\n"},
        // Tabbed: a section a line, the second with spaces round its colons and commas.
        TEditCase{"TabbedRemoveFirst", &Tabbed, removeSection(0),
                  "{\n\t\"name\": \"c\",\n\t\"sections\": [\n"
                  "\t\t{ \"name\" : \"b\" , \"diameter1\" : 3.0 , \"diameter2\" : 5 , "
                  "\"distance\" : 9 , \"copies\" : 3 }\n\t]\n}"},
        TEditCase{
            "TabbedMoveUp", &Tabbed, moveSection(1, 0),
            "{\n\t\"name\": \"c\",\n\t\"sections\": [\n"
            "\t\t{ \"name\" : \"b\" , \"diameter1\" : 3.0 , \"diameter2\" : 5 , "
            "\"distance\" : 9 , \"copies\" : 3 },\n"
            "\t\t{\"name\": \"a\", \"diameter1\": 2.6, \"diameter2\": 2.6, \"distance\": 14}\n"
            "\t]\n}"},
        TEditCase{
            "TabbedDuplicateFirst", &Tabbed, duplicateSection(0, "a 2"),
            "{\n\t\"name\": \"c\",\n\t\"sections\": [\n"
            "\t\t{\"name\": \"a\", \"diameter1\": 2.6, \"diameter2\": 2.6, \"distance\": 14},\n"
            "\t\t{\"name\": \"a 2\", \"diameter1\": 2.6, \"diameter2\": 2.6, \"distance\": 14},\n"
            "\t\t{ \"name\" : \"b\" , \"diameter1\" : 3.0 , \"diameter2\" : 5 , "
            "\"distance\" : 9 , \"copies\" : 3 }\n\t]\n}"},
        TEditCase{"TabbedAppendLikeTheLast", &Tabbed, appendSection(NewSection),
                  Tabbed.substr(0, Tabbed.size() - 5) +
                      ",\n\t\t{ \"name\" : \"n\" , \"diameter1\" : 1 , \"diameter2\" : 2 , "
                      "\"distance\" : 3 }\n\t]\n}"},
        TEditCase{"TabbedAddMemberLikeItsNeighbours", &Tabbed,
                  editSection(1, {{"notches", "true"}}),
                  Tabbed.substr(0, Tabbed.size() - 7) + " , \"notches\" : true }\n\t]\n}"},
        TEditCase{
            "TabbedSwapAnEnd", &Tabbed,
            editSection(
                1, {{"name", "\"b\""}, {"diameter1", std::nullopt}, {"circumference1", "9.5"}}),
            "{\n\t\"name\": \"c\",\n\t\"sections\": [\n"
            "\t\t{\"name\": \"a\", \"diameter1\": 2.6, \"diameter2\": 2.6, \"distance\": 14},\n"
            "\t\t{ \"name\" : \"b\" , \"diameter2\" : 5 , "
            "\"distance\" : 9 , \"copies\" : 3 , \"circumference1\" : 9.5 }\n\t]\n}"},
        // Compact: no spaces anywhere.
        TEditCase{"CompactRemoveLast", &Compact, removeSection(1),
                  "{\"name\":\"c\",\"sections\":[{\"name\":\"a\",\"diameter1\":2.6,"
                  "\"diameter2\":2.6,\"distance\":14}]}"},
        TEditCase{"CompactMove", &Compact, moveSection(0, 1),
                  "{\"name\":\"c\",\"sections\":[{\"name\":\"b\",\"diameter1\":3.0,"
                  "\"diameter2\":5,\"distance\":9,\"copies\":3},{\"name\":\"a\",\"diameter1\":2.6,"
                  "\"diameter2\":2.6,\"distance\":14}]}"},
        TEditCase{"CompactAppend", &Compact, appendSection(NewSection),
                  Compact.substr(0, Compact.size() - 2) +
                      ",{\"name\":\"n\",\"diameter1\":1,\"diameter2\":2,\"distance\":3}]}"},
        TEditCase{"CompactSetAndAdd", &Compact,
                  editSection(0, {{"copies", "2"}, {"distance", "14.5"}, {"copies", "5"}}),
                  "{\"name\":\"c\",\"sections\":[{\"name\":\"a\",\"diameter1\":2.6,"
                  "\"diameter2\":2.6,\"distance\":14.5,\"copies\":5},{\"name\":\"b\","
                  "\"diameter1\":3.0,\"diameter2\":5,\"distance\":9,\"copies\":3}]}"},
        TEditCase{"CompactRename", &Compact, editSection(1, {{"name", "\"b\\\"q\\\"\""}}),
                  "{\"name\":\"c\",\"sections\":[{\"name\":\"a\",\"diameter1\":2.6,"
                  "\"diameter2\":2.6,\"distance\":14},{\"name\":\"b\\\"q\\\"\",\"diameter1\":3.0,"
                  "\"diameter2\":5,\"distance\":9,\"copies\":3}]}"},
        // CRLF, one section: the line ends and the section's own indentation.
        TEditCase{"CrlfDuplicateTheOnlySection", &Crlf, duplicateSection(0, "a 2"),
                  "{\r\n  \"name\": \"c\",\r\n  \"sections\": [\r\n"
                  "    {\r\n      \"name\": \"a\",\r\n      \"diameter1\": 2.6,\r\n"
                  "      \"diameter2\": 2.6,\r\n      \"distance\": 14\r\n    },\r\n"
                  "    {\r\n      \"name\": \"a 2\",\r\n      \"diameter1\": 2.6,\r\n"
                  "      \"diameter2\": 2.6,\r\n      \"distance\": 14\r\n    }\r\n"
                  "  ]\r\n}\r\n"},
        TEditCase{"CrlfAppend", &Crlf, appendSection(NewSection),
                  Crlf.substr(0, Crlf.size() - 10) +
                      ",\r\n    {\r\n      \"name\": \"n\",\r\n      \"diameter1\": 1,\r\n"
                      "      \"diameter2\": 2,\r\n      \"distance\": 3\r\n    }\r\n  ]\r\n}\r\n"},
        TEditCase{"CrlfAddMember", &Crlf, editSection(0, {{"bands", "2"}}),
                  Crlf.substr(0, Crlf.find("14\r\n") + 2) + ",\r\n      \"bands\": 2" +
                      Crlf.substr(Crlf.find("14\r\n") + 2)},
        TEditCase{"CrlfNoChange", &Crlf, editSection(0, {{"tab", std::nullopt}}), Crlf}),
    [](const testing::TestParamInfo<TEditCase>& info) { return std::string(info.param.name); });

// One edit that must throw, with the whole message expected. The duplicate flag comes last and
// defaults to false, so a row that leaves it out expects a TFailure that is not a
// TDuplicateSection.
struct TRefusalCase {
    const char* name;
    const std::string* text;
    TEdit edit;
    std::string message;
    bool duplicate = false; ///< refused as a name already used
};

// The counterpart of the printer for TEditCase, chosen by overload.
void PrintTo(const TRefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// A fixture of its own, because a parameterized fixture takes one type of parameter.
class ClubEditRefusal : public testing::TestWithParam<TRefusalCase> {};

// The edit takes its text as const and returns its result by value, so an exception leaves the
// caller with the old text and nothing half made. An exception of another type passes both
// handlers and fails the test.
TEST_P(ClubEditRefusal, SaysWhyAndMakesNothing) {
    const TRefusalCase& c = GetParam();
    try {
        c.edit(*c.text);
        // FAIL() records the failure and returns from the test, so it does not end up in the
        // handlers below.
        FAIL() << "no refusal";
    } catch (const TDuplicateSection& failure) {
        // Handlers are tried from the top, so this one has to stand before the one for TFailure.
        // It also fails a row whose refusal was meant to be of the general kind, even when the
        // message is right.
        EXPECT_TRUE(c.duplicate);
        EXPECT_EQ(std::string(failure.what()), c.message);
    } catch (const TFailure& failure) {
        // The other direction: a used name reported as an ordinary failure is wrong even with the
        // right words, since a caller could then not tell it by its type.
        EXPECT_FALSE(c.duplicate);
        EXPECT_EQ(std::string(failure.what()), c.message);
    }
}

// Well-formed JSON with a valid name and an empty list. The message expected for it speaks of a
// club without sections, not of a missing section 1, so the file is refused as a club before the
// index counts.
const std::string NotAClub = "{\"name\": \"c\", \"sections\": []}";

// Some rows also fix which mistake is told first. AppendUnderAUsedName lacks diameter2 and
// distance too, yet the used name is what must be reported. RemoveTheOnlySection names a section
// that exists; what is refused is the empty club it would leave. UnknownField spells out the full
// list of section fields, so a field added to the schema has to be added to its message as well.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ClubEditRefusal,
    testing::Values(
        TRefusalCase{"RemoveTheOnlySection", &Crlf, removeSection(0),
                     "c.json: the club has no sections"},
        TRefusalCase{"NoSuchSection", &Spaced, removeSection(2),
                     "c.json: there is no section 3 (the club has 2)"},
        TRefusalCase{"MoveToNowhere", &Spaced, moveSection(0, 2),
                     "c.json: there is no section 3 (the club has 2)"},
        TRefusalCase{"NotAClubFile", &NotAClub, removeSection(0),
                     "c.json: the club has no sections"},
        TRefusalCase{"DuplicateUnderAUsedName", &Spaced, duplicateSection(0, "b"),
                     "c.json already has a section named 'b'", true},
        TRefusalCase{"AppendUnderAUsedName", &Tabbed,
                     appendSection({{"name", "\"a\""}, {"diameter1", "1"}}),
                     "c.json already has a section named 'a'", true},
        TRefusalCase{"RenameToAUsedName", &Compact, editSection(0, {{"name", "\"b\""}}),
                     "c.json already has a section named 'b'", true},
        TRefusalCase{"CopiesOutOfRange", &Spaced, editSection(1, {{"copies", "0"}}),
                     "c.json: section 'b': copies must be a whole number from 1 to 1000, not 0"},
        TRefusalCase{"BothEnds", &Spaced, editSection(0, {{"circumference1", "9"}}),
                     "c.json: section 'a': give diameter1 or circumference1, not both"},
        TRefusalCase{"UnknownField", &Tabbed, editSection(0, {{"colour", "\"red\""}}),
                     "c.json: section 'a': unknown field 'colour' (the fields are name, "
                     "diameter1, diameter2, circumference1, circumference2, distance, copies, "
                     "stripes, bands, notches, tab, profile, method, strain, spiral, artwork)"},
        // A value text that would add a member of its own is no value.
        TRefusalCase{"ValueWithAMemberAfterIt", &Spaced,
                     editSection(0, {{"copies", "2, \"tab\": 1"}}),
                     "c.json: section 'a': copies is not a JSON value: syntax error while parsing "
                     "value - unexpected ','; expected end of input"},
        TRefusalCase{"EmptyValue", &Spaced, editSection(0, {{"copies", ""}}),
                     "c.json: section 'a': copies is not a JSON value: syntax error while parsing "
                     "value - unexpected end of input; expected '[', '{', or a literal"},
        TRefusalCase{"AppendedSectionInvalid", &Compact, appendSection({{"name", "\"n\""}}),
                     "c.json: section 'n': diameter1 (or circumference1) is missing"}),
    [](const testing::TestParamInfo<TRefusalCase>& info) { return std::string(info.param.name); });

// The reader's places: each value's and key's bytes, whatever ends it.
TEST(JsonTreePlaces, ValuesAndKeysKnowWhereTheyStand) {
    // The spacing is uneven on purpose: a blank before the object and a line break after it,
    // spaces before one colon and one comma and none elsewhere. The string in the list ends in an
    // escaped backslash, so the quote behind it does close the string, while the quote in its
    // middle does not.
    const std::string text =
        " {\"a\" : [1.5e3, \"x\\\"y\\\\\", true, null, false, {}],\"b\":-0.25 , "
        "\"c\\\\\":{\"d\":[]}}\n";
    const TJsonValue root = ParseJson(text, "t.json");
    // Places are byte offsets with the end exclusive, so end minus begin is the length of the
    // value's text.
    const auto at = [&](const TJsonValue& v) { return text.substr(v.begin, v.end - v.begin); };
    // The root leaves out the leading space and the final line break, hence a start of 1 and a
    // length 2 short of the text.
    EXPECT_EQ(at(root), text.substr(1, text.size() - 2));
    // The sizes are asserted, not just expected, because the lines behind them index into the
    // lists.
    ASSERT_EQ(root.members.size(), 3u);
    // A key's place is that of its opening quote; 3 is the letter with both quotes.
    EXPECT_EQ(text.substr(root.members[0].keyBegin, 3), "\"a\"");
    const TJsonValue& list = root.members[0].value;
    ASSERT_EQ(list.items.size(), 6u);
    // The number keeps its exponent as written and ends in front of the comma.
    EXPECT_EQ(at(list.items[0]), "1.5e3");
    // The text is the raw one, with quotes and backslashes, not the decoded string.
    EXPECT_EQ(at(list.items[1]), "\"x\\\"y\\\\\"");
    EXPECT_EQ(at(list.items[2]), "true");
    EXPECT_EQ(at(list.items[3]), "null");
    EXPECT_EQ(at(list.items[4]), "false");
    // An empty object still covers both its braces, and the list's closing bracket right behind it
    // is not taken in.
    EXPECT_EQ(at(list.items[5]), "{}");
    // Here a number starts right behind the colon and is ended by a space instead of a comma.
    EXPECT_EQ(at(root.members[1].value), "-0.25");
    // Five bytes: two quotes, the letter, and the two backslashes that stand for one.
    EXPECT_EQ(text.substr(root.members[2].keyBegin, 5), "\"c\\\\\"");
    EXPECT_EQ(at(root.members[2].value), "{\"d\":[]}");
    // The value is followed directly by two closing braces, which belong to the objects round it.
    EXPECT_EQ(at(root.members[2].value.members[0].value), "[]");
    // A number that ends the text.
    const TJsonValue number = ParseJson("12", "t.json");
    // No comma, space or bracket ends this number, so its end has to be the length of the text, 2,
    // and its last digit must not be lost.
    EXPECT_EQ(number.begin, 0u);
    EXPECT_EQ(number.end, 2u);
}

TEST(ClubEditNames, UnusedSectionName) {
    // The club holds sections a and b.
    const TClub club = ParseClub(Tabbed, "c.json");
    // A name that is free comes back unchanged, without a number.
    EXPECT_EQ(UnusedSectionName(club, "x"), "x");
    // Numbering starts at 2, as the existing section counts as the first.
    EXPECT_EQ(UnusedSectionName(club, "a"), "a 2");
    // The copy is changed in memory only; with a and a 2 both taken, the search has to go on to 3.
    TClub more = club;
    more.sections.push_back(more.sections[0]);
    more.sections.back().name = "a 2";
    EXPECT_EQ(UnusedSectionName(more, "a"), "a 3");
}

TEST(ClubEditMembers, SectionMemberText) {
    // The text is the file's own, so 3.0 does not turn into 3, and the spaces Tabbed has round the
    // value are not part of it.
    EXPECT_EQ(SectionMemberText(Tabbed, "c.json", 1, "diameter1"), "3.0");
    // The quotes are included, which makes the result fit to be given back as a member's value in
    // an edit.
    EXPECT_EQ(SectionMemberText(Tabbed, "c.json", 1, "name"), "\"b\"");
    // A member that is not written gives nullopt, even for copies, which reads as 1 when left out;
    // a caller can so tell a default from a value in the file.
    EXPECT_EQ(SectionMemberText(Tabbed, "c.json", 0, "copies"), std::nullopt);
}

// ArrayWithItems takes an array's present text and the wanted items as JSON texts. An item equal
// in value to the present one keeps its old bytes; a changed one is written as given, within the
// old line breaks and indentation.
TEST(ClubEditMembers, ArrayWithItemsKeepsTheLayoutOfWhatDidNotChange) {
    // The closing bracket is indented by two spaces, as it would be inside a larger file, so a
    // result that rebuilt the array from its items alone would show.
    const std::string lines =
        "[\n    {\"diameter\": 2.6},\n    {\"diameter\": 3.10, \"distance\": 2}\n  ]";
    // The label goes into the failure message, since the rows share one check.
    struct TCase {
        const char* label;
        std::string current;
        std::vector<std::string> items;
        std::string expected;
    };
    // An added item repeats the break and indentation found between the present items, and a
    // removed one takes its comma along. With one item on one line there is no separator to copy,
    // and a comma and a space are used. A present text that is no array is replaced by a new
    // one-line array.
    const std::vector<TCase> cases = {
        // Equal as values ("3.1" is the file's "3.10"): every byte stays.
        {"same", lines, {R"({"diameter": 2.6})", R"({"diameter": 3.1, "distance": 2})"}, lines},
        {"one changed",
         lines,
         {R"({"diameter": 2.6})", R"({"diameter": 3.2, "distance": 2})"},
         "[\n    {\"diameter\": 2.6},\n    {\"diameter\": 3.2, \"distance\": 2}\n  ]"},
        {"one added",
         lines,
         {R"({"diameter": 2.6})", R"({"diameter": 3.10, "distance": 2})", R"({"diameter": 4})"},
         "[\n    {\"diameter\": 2.6},\n    {\"diameter\": 3.10, \"distance\": 2},\n    "
         "{\"diameter\": 4}\n  ]"},
        {"one removed", lines, {R"({"diameter": 2.6})"}, "[\n    {\"diameter\": 2.6}\n  ]"},
        {"one line",
         R"([{"diameter": 1}])",
         {R"({"diameter": 1})", R"({"diameter": 2})"},
         R"([{"diameter": 1}, {"diameter": 2}])"},
        {"not an array", "3", {"1", "2"}, "[1, 2]"},
    };
    for (const TCase& c : cases) {
        // The label is attached to failures until the end of this turn of the loop.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ArrayWithItems(c.current, c.items), c.expected);
    }
    // Values are compared, not texts: spacing does not count, 1 equals 1.0 and 3.10 equals 3.1,
    // inside nested values too.
    EXPECT_TRUE(SameJsonValue("[1, {\"a\": 3.10}]", "[1.0,{\"a\":3.1}]"));
    EXPECT_FALSE(SameJsonValue("1", "2"));
    // A text that is not one complete JSON value equals nothing; the answer is false, not an
    // exception.
    EXPECT_FALSE(SameJsonValue("1,", "1"));
}

} // namespace
} // namespace clubdeco::club
