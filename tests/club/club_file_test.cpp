// Club files: the schema read, and every kind of mistake refused with the file, the section
// and the field named.
#include "club/club_file.h"
#include "club/json_tree.h"
#include "club/section.h"
#include "core/failure.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace clubdeco::club {
namespace {

// The three sections divide the work: handle gives just the required fields and shows the
// defaults, body gives the optional ones, and nose gives a spiral by pitch where body gives it by
// angle.
TEST(ClubFile, ReadsEverySchemaField) {
    const TClub club = ParseClub(R"({
        "name": "Thrower",
        "sections": [
            {"name": "handle", "diameter1": 2.6, "diameter2": 2.6, "distance": 14},
            {"name": "body", "circumference1": 12.5, "diameter2": 8.60, "distance": 17,
             "copies": 3, "stripes": 6, "bands": 2, "notches": true, "tab": 1.5,
             "spiral": {"starts": 3, "angle": 35, "hand": "left"}},
            {"name": "nose", "diameter1": 8, "diameter2": 4, "distance": 5,
             "spiral": {"starts": 2, "pitch": 6}}
        ]})",
                                 "club.json");
    EXPECT_EQ(club.name, "Thrower");
    // Asserted, because the references below would otherwise be taken into a list too short for
    // them.
    ASSERT_EQ(club.sections.size(), 3u);
    const TClubSection& handle = club.sections[0];
    EXPECT_EQ(handle.copies, 1);
    // 0 stands for no stripes. A file cannot write it: stripes given there must be from 1 to 360.
    EXPECT_EQ(handle.stripes, 0);
    EXPECT_FALSE(handle.notches);
    EXPECT_EQ(handle.tabCm, 0);
    const TClubSection& body = club.sections[1];
    // An end remembers which of the two measures was given; 12.5 stays a circumference and is not
    // turned into a diameter while reading.
    EXPECT_EQ(body.end1.kind, TEndKind::Circumference);
    EXPECT_EQ(body.end1.text, "12.5");
    EXPECT_EQ(body.end2.kind, TEndKind::Diameter);
    // The number's own text, trailing zero and all: the calculation reads what the user wrote.
    EXPECT_EQ(body.end2.text, "8.60");
    EXPECT_EQ(body.distanceText, "17");
    EXPECT_EQ(body.copies, 3);
    EXPECT_EQ(body.stripes, 6);
    EXPECT_EQ(body.bands, 2);
    EXPECT_TRUE(body.notches);
    // Exact comparison of doubles works here because 1.5 has an exact binary form.
    EXPECT_EQ(body.tabCm, 1.5);
    EXPECT_EQ(body.spiral.starts, 3);
    EXPECT_EQ(body.spiral.angleDeg, 35);
    // A file may give pitch or angle but not both, and the one not given stays 0.
    EXPECT_EQ(body.spiral.pitchMm, 0);
    EXPECT_TRUE(body.spiral.leftHand);
    // A section without a spiral has an empty one, so reading it needs no check for null.
    EXPECT_TRUE(handle.spiral.empty());
    const TSpiral& nose = club.sections[2].spiral;
    EXPECT_EQ(nose.starts, 2);
    // The file gives the pitch in centimetres and the section holds millimetres: 6 becomes 60.
    EXPECT_EQ(nose.pitchMm, 60);
    // Without a hand the spiral is right-handed.
    EXPECT_FALSE(nose.leftHand);
}

// The message is the start of the expected one, not the whole, so a row can stop before wording
// that comes from the JSON parser. The text is a std::string because many rows build it with
// withSection.
struct TBadFile {
    const char* name;
    std::string text;
    std::string message;
};

class ClubFileErrors : public testing::TestWithParam<TBadFile> {};

// A club of one section named 'body' with the given members.
std::string withSection(const std::string& members) {
    // The members are pasted in behind a comma, so they must not be empty or start with a comma of
    // their own; either would be a syntax error instead of the mistake meant.
    return R"({"name": "c", "sections": [{"name": "body", )" + members + "}]}";
}

// Positions count from 1. In the first row the third line has its stray brace as character 17. In
// the second the unexpected quote is character 17 but byte 18, as ä takes two bytes. The text of
// EndOfFile has 12 characters, so the error is at 13, one past the last. A section is named by its
// number until its name has been accepted; from then on by its name, cut to 80 characters and an
// ellipsis when long.
const TBadFile BadFiles[] = {
    {"SyntaxGivesLineAndColumn", "{\n  \"name\": \"c\",\n  \"sections\": [ }\n}",
     "club.json:3:17: "},
    {"ColumnCountsCharactersNotBytes", "{\"name\": \"Käse\" \"sections\": []}",
     "club.json:1:17: syntax error while parsing object - unexpected string literal"},
    {"EndOfFile", "{\"name\": \"c\"", "club.json:1:13: "},
    {"NumberOutOfDoubleRange", withSection(R"("diameter1": 1e999)"), "club.json:1:"},
    {"NotAnObject", "[1, 2]", "club.json: the file must hold one JSON object, not a list"},
    {"UnknownClubField", R"({"name": "c", "sectons": []})",
     "club.json: unknown field 'sectons' (the fields are name, sections)"},
    {"ClubNameMissing", R"({"sections": []})", "club.json: the club's name is missing"},
    {"ClubNameNotText", R"({"name": 7, "sections": []})",
     "club.json: name must be a text, not a number"},
    {"NoSections", R"({"name": "c", "sections": []})", "club.json: the club has no sections"},
    {"SectionsNotList", R"({"name": "c", "sections": {}})",
     "club.json: sections must be a list, not an object"},
    {"SectionNotObject", R"({"name": "c", "sections": [3]})",
     "club.json: section 1: must be an object, not a number"},
    {"SectionNameMissing", R"({"name": "c", "sections": [{"diameter1": 1}]})",
     "club.json: section 1: name is missing"},
    {"UnknownSectionField",
     R"({"name": "c", "sections": [{"name": "body", "diamter1": 4, "diameter2": 5}]})",
     "club.json: section 'body': unknown field 'diamter1' (the fields are name, diameter1, "},
    {"FieldTwice", withSection(R"("distance": 4, "distance": 5)"),
     "club.json: section 'body': field 'distance' is given twice"},
    {"BothKindsOfEnd", withSection(R"("diameter1": 4, "circumference1": 12)"),
     "club.json: section 'body': give diameter1 or circumference1, not both"},
    {"EndMissing", withSection(R"("diameter1": 4, "distance": 5)"),
     "club.json: section 'body': diameter2 (or circumference2) is missing"},
    {"LengthAsText", withSection(R"("diameter1": "4.4", "diameter2": 5)"),
     "club.json: section 'body': diameter1 must be a number (centimetres), not a text"},
    {"DistanceMissing", withSection(R"("diameter1": 4, "diameter2": 5)"),
     "club.json: section 'body': distance is missing"},
    {"CopiesZero", withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "copies": 0)"),
     "club.json: section 'body': copies must be a whole number from 1 to 1000, not 0"},
    {"CopiesFraction",
     withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "copies": 2.5)"),
     "club.json: section 'body': copies must be a whole number from 1 to 1000, not 2.5"},
    {"StripesHuge",
     withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "stripes": 99999999999)"),
     "club.json: section 'body': stripes must be a whole number from 1 to 360, not 99999999999"},
    {"SpiralNotObject",
     withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "spiral": 2)"),
     "club.json: section 'body': spiral must be an object (starts, and pitch or angle, and "
     "hand), not a number"},
    {"SpiralStartsMissing",
     withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "spiral": {"pitch": 6})"),
     "club.json: section 'body': spiral: starts is missing"},
    {"SpiralStartsTooMany",
     withSection(
         R"("diameter1": 4, "diameter2": 5, "distance": 4, "spiral": {"starts": 25, "pitch": 6})"),
     "club.json: section 'body': spiral starts must be a whole number from 1 to 24, not 25"},
    {"SpiralPitchAndAngle", withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4,
                    "spiral": {"starts": 2, "pitch": 6, "angle": 30})"),
     "club.json: section 'body': spiral: give pitch or angle, not both"},
    {"SpiralNeitherPitchNorAngle",
     withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "spiral": {"starts": 2})"),
     "club.json: section 'body': spiral: pitch (centimetres along the club per turn) or angle"},
    {"SpiralPitchZero",
     withSection(
         R"("diameter1": 4, "diameter2": 5, "distance": 4, "spiral": {"starts": 2, "pitch": 0})"),
     "club.json: section 'body': spiral pitch must be greater than 0 and at most 1000 cm, not 0"},
    {"SpiralAngleTooSteep",
     withSection(
         R"("diameter1": 4, "diameter2": 5, "distance": 4, "spiral": {"starts": 2, "angle": 90})"),
     "club.json: section 'body': spiral angle must be from 5 to 85 degrees, not 90"},
    {"SpiralHandUnknown", withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4,
                    "spiral": {"starts": 2, "angle": 30, "hand": "up"})"),
     "club.json: section 'body': spiral hand must be \"right\" or \"left\", not \"up\""},
    {"SpiralUnknownField", withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4,
                    "spiral": {"starts": 2, "angel": 30})"),
     "club.json: section 'body': unknown field 'angel' (the fields are starts, pitch, angle, "
     "hand)"},
    {"NotchesNotBoolean",
     withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "notches": "yes")"),
     "club.json: section 'body': notches must be true or false, not a text"},
    {"TabNegative", withSection(R"("diameter1": 4, "diameter2": 5, "distance": 4, "tab": -1)"),
     "club.json: section 'body': tab must be a width from 0 to 10 cm, not -1"},
    {"EmptySectionName", R"({"name": "c", "sections": [{"name": " "}]})",
     "club.json: section ' ': the section's name must not be empty"},
    // Names reach labels, messages, DXF and SVG text and the terminal: one line of text.
    {"LineBreakInjectsDxf",
     R"({"name": "c", "sections": [{"name": "a\n0\nLINE\n8\n0", "diameter1": 2}]})",
     "club.json: section 1: the section's name must be one line of text: it holds the control "
     "character U+000A"},
    {"EscapeSequenceInClubName", R"({"name": "\u001b]0;pwned\u0007", "sections": []})",
     "club.json: the club's name must be one line of text: it holds the control character "
     "U+001B"},
    {"NulInName", R"({"name": "c", "sections": [{"name": "a\u0000b"}]})",
     "club.json: section 1: the section's name must be one line of text: it holds the control "
     "character U+0000"},
    {"C1ControlInName", R"({"name": "c", "sections": [{"name": "a\u009b2J"}]})",
     "club.json: section 1: the section's name must be one line of text: it holds the control "
     "character U+009B"},
    {"OnlyLineBreakIsBlank", R"({"name": "\r\n", "sections": []})",
     "club.json: the club's name must not be empty"},
    {"OnlyNoBreakSpaceIsBlank", R"({"name": "c", "sections": [{"name": "\u00a0\u2003"}]})",
     "club.json: section '\u00a0\u2003': the section's name must not be empty"},
    {"LongNameIsCutInMessages",
     R"({"name": "c", "sections": [{"name": ")" + std::string(5000, 'x') + R"("}]})",
     "club.json: section '" + std::string(80, 'x') + "…': diameter1"},
    {"SameNameTwice",
     R"({"name": "c", "sections": [
        {"name": "neck", "diameter1": 2, "diameter2": 3, "distance": 5},
        {"name": "neck", "diameter1": 3, "diameter2": 4, "distance": 5}]})",
     "club.json: section 'neck': the name is used by another section"},
};

// What a name may hold: a tab, accents and symbols pass as written.
TEST(ClubFile, NamesKeepTabsAndNonAscii) {
    // In the raw string the backslash sequences reach the JSON reader as they stand and are
    // decoded there; in the expected strings below the C++ compiler decodes them. The tab is a
    // control character too, but one a name may hold.
    const TClub club = ParseClub(
        R"({"name": "Jongl\u00e9 \t \u2603", "sections": [{"name": "n\u00e4ck",
            "diameter1": 2, "diameter2": 3, "distance": 5}]})",
        "club.json");
    EXPECT_EQ(club.name, "Jongl\u00e9 \t \u2603");
    EXPECT_EQ(club.sections.at(0).name, "n\u00e4ck");
}

// -0 is 0 however it is written.
TEST(ClubFile, NegativeZeroIsZero) {
    // The three spellings are an integer, a fraction and an exponent, which a reader may well
    // treat differently.
    for (const char* zero : {"-0", "-0.0", "-0e5"}) {
        const TClub club = ParseClub(withSection(std::string(R"("diameter1": )") + zero +
                                                 R"(, "diameter2": 3, "distance": 5)"),
                                     "club.json");
        // The sign must not count as a negative diameter, which is refused when the section is
        // computed. An end of 0 is allowed as long as the other is not 0 as well.
        EXPECT_NO_THROW(ComputeClubSection(club.sections.at(0), club.fileName)) << zero;
    }
}

// The rows stop at reading; mistakes that need the numbers computed have their own table further
// down.
TEST_P(ClubFileErrors, NamesFileSectionAndField) {
    const TBadFile& row = GetParam();
    try {
        ParseClub(row.text, "club.json");
        FAIL() << "accepted";
    } catch (const TFailure& failure) {
        // The full message is printed on failure, since the row holds just its beginning.
        EXPECT_TRUE(std::string(failure.what()).starts_with(row.message)) << failure.what();
    }
}

// The row's name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, ClubFileErrors, testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Mistakes only the numbers show, found when the section is computed, told in words.
struct TBadSection {
    const char* name;
    // Goes through withSection, so it is a list of members without the braces and without a name.
    const char* members;
    // Compared as a whole, unlike the messages in the table of bad files.
    const char* message;
};

class ClubSectionErrors : public testing::TestWithParam<TBadSection> {};

// The distance is held against the difference of the radii, not of the diameters: 2 and 10 give 4,
// and 10 and 2.5 give 3.75, both more than 3, whichever end is the wider. The numbers of TooLarge
// each fit a double, so the file reads well and the overflow comes in the calculation; 1e999 in
// the other table does not fit and is refused while reading.
const TBadSection BadSections[] = {
    {"DistanceShorterThanRadii", R"("diameter1": 2, "diameter2": 10, "distance": 3)",
     "club.json: section 'body': distance 3 is shorter than the difference of the radii 4; "
     "the section cannot exist"},
    {"WideEndFirstTooShort", R"("diameter1": 10, "diameter2": 2.5, "distance": 3)",
     "club.json: section 'body': distance 3 is shorter than the difference of the radii "
     "3.75; the section cannot exist"},
    {"NegativeDiameter", R"("diameter1": -4, "diameter2": 5, "distance": 4)",
     "club.json: section 'body': diameter1 -4 must not be negative"},
    {"NegativeCircumference", R"("diameter1": 4, "circumference2": -0.5, "distance": 4)",
     "club.json: section 'body': circumference2 -0.5 must not be negative"},
    {"DistanceZero", R"("diameter1": 4, "diameter2": 4, "distance": 0)",
     "club.json: section 'body': distance 0 must be greater than 0"},
    {"DistanceNegative", R"("diameter1": 4, "diameter2": 5, "distance": -2)",
     "club.json: section 'body': distance -2 must be greater than 0"},
    {"NoSurface", R"("diameter1": 0, "diameter2": 0, "distance": 4)",
     "club.json: section 'body': both ends are 0; the section has no surface"},
    {"TooLarge", R"("diameter1": 1e308, "diameter2": 1.5e308, "distance": 1e308)",
     "club.json: section 'body': its numbers are too large to compute (Floating point "
     "overflow)"},
};

TEST_P(ClubSectionErrors, AreToldInWords) {
    const TBadSection& row = GetParam();
    // Reading stands outside the try block because it must succeed: these files are well formed,
    // and a refusal here would mean the mistake was found at the wrong stage.
    const TClub club = ParseClub(withSection(row.members), "club.json");
    try {
        // The result is dropped; what counts is the exception.
        ComputeClubSection(club.sections.at(0), club.fileName);
        FAIL() << "accepted";
    } catch (const TFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClubSectionErrors, testing::ValuesIn(BadSections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonTree, PositionCountsLinesAndCharacters) {
    // By bytes: ab is 0 and 1, a line break 2, ä 3 and 4, x 5, a line break 6, y 7. Offsets count
    // bytes from 0, while lines and columns count from 1 and columns count characters.
    const std::string text = "ab\n\xC3\xA4x\ny";
    EXPECT_EQ(PositionAt(text, 0).line, 1u);
    EXPECT_EQ(PositionAt(text, 3).line, 2u);
    // The first character behind a line break is column 1 again.
    EXPECT_EQ(PositionAt(text, 3).column, 1u);
    EXPECT_EQ(PositionAt(text, 5).column, 2u); // after the two bytes of ä
    EXPECT_EQ(PositionAt(text, 7).line, 3u);
}

TEST(JsonTree, DeepNestingIsRefusedNotACrash) {
    // A reader that calls itself for each level without a limit would run out of stack here, which
    // would end the whole test program rather than fail one test.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    try {
        ParseJson(deep, "deep.json");
        FAIL();
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), "deep.json: lists and objects nest deeper than 64 levels");
    }
    // 60 levels stay under the limit of 64, so nesting that is deep but allowed is still read.
    EXPECT_NO_THROW(ParseJson(std::string(60, '[') + std::string(60, ']'), "ok.json"));
}

// A program with a user interface runs under the user's locale (Qt sets it up): a file's "2.6"
// is still 2.6 where the C library's decimal point is a comma.
TEST(ClubFile, NumbersKeepTheirPointUnderACommaLocale) {
    // The variable lets the machine that runs the tests name a comma locale it has; otherwise the
    // German one is tried.
    const char* comma = std::getenv("CLUBDECO_TEST_LOCALE");
    // The name is copied into a string because the next call of setlocale may overwrite what the
    // pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means the locale is not installed and nothing was changed, so skipping needs
    // no restoring.
    if (std::setlocale(LC_NUMERIC, comma ? comma : "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no comma locale (./test's services generate one)";
    }
    // Without a comma as the decimal point the test would pass and prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    // The outcome is collected here and checked after the locale is put back, whether the club was
    // read or refused.
    std::string text;
    try {
        const TClub club = ParseClub(R"({"name": "c", "sections": [{"name": "neck",
            "diameter1": 2.6, "circumference2": 1.25e1, "distance": 8}]})",
                                     "club.json");
        text = club.sections[0].end1.text + " " + club.sections[0].end2.text;
        // Computing belongs to the test: the section keeps its numbers as text, so turning them
        // into values happens after reading as well.
        ComputeClubSection(club.sections[0], club.fileName);
    } catch (const TFailure& failure) {
        // A refusal lands in the same string, so the failed comparison shows its message.
        text = failure.what();
    }
    // The locale belongs to the whole process; left as it is, it would change the tests that run
    // after this one.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(text, "2.6 1.25e1");
}

TEST(ClubFile, MissingFileIsNamed) {
    try {
        ReadClubFile("/nonexistent/club.json");
        FAIL();
    } catch (const TFailure& failure) {
        // The reason behind these words is the system's, so it is left out of the comparison.
        EXPECT_TRUE(
            std::string(failure.what()).starts_with("/nonexistent/club.json: cannot be read"));
    }
}

#ifdef __GLIBC__
// A file whose reading fails after `good` bytes of a valid club file, as a disk that fails
// does (EIO), read through a stream of the C library's own (fopencookie).
struct TFailingRead {
    std::string bytes;
    // Reads succeed up to this offset; from there on they fail with the error below.
    std::size_t good = 0;
    int error = EIO;
    // How far the stream has read. It has to outlast a single call, since the C library asks for
    // the bytes in pieces.
    std::size_t at = 0;
};

// Follows the rules for a fopencookie reader: the number of bytes given, or -1 with errno set. 0
// would mean the end of the file, and the failure would look like a file cut short.
ssize_t failingRead(void* cookie, char* buffer, std::size_t size) {
    auto& file = *static_cast<TFailingRead*>(cookie);
    // Tested before copying, so with 0 good bytes the very first read fails.
    if (file.at >= file.good) {
        errno = file.error;
        return -1;
    }
    // A request that reaches past the good bytes is answered in part, and the error follows on the
    // next call, as with a real file.
    const std::size_t n = std::min(size, file.good - file.at);
    std::memcpy(buffer, file.bytes.data() + file.at, n);
    file.at += n;
    return static_cast<ssize_t>(n);
}

struct TReadErrorCase {
    const char* name;
    std::size_t good; ///< bytes read before the error
    int error;
    const char* message;
};

class ClubFileReadError : public testing::TestWithParam<TReadErrorCase> {};

// A text cut off by a read error is bad JSON too, so a reader that parsed what it had got would
// blame the syntax. The test asks for the system's reason instead.
TEST_P(ClubFileReadError, IsToldAsTheReadErrorNotAsSyntax) {
    const TReadErrorCase& c = GetParam();
    // A valid club file longer than the reader's buffer, its sections padded with spaces.
    std::string text = R"({"name": "club", "sections": [)";
    text += R"({"name": "neck", "diameter1": 2.6, "diameter2": 4, "distance": 8})";
    // The padding stands between the section and the closing bracket, where JSON allows it. It
    // makes the text 100097 bytes long, 95 before the spaces and 2 after them.
    text += std::string(100000, ' ') + "]}";
    // Shows that the full text is a valid club, so the refusal below can come from the failing
    // read alone.
    ASSERT_EQ(ParseClub(text, "club.json").sections.size(), 1u);
    // The members left out keep their defaults, so reading starts at offset 0.
    TFailingRead file{text, std::min(c.good, text.size()), c.error};
    // The three null functions are write, seek and close. Without a close function the stream does
    // not touch the cookie when closed, so the local variable stays the test's own.
    std::FILE* stream = fopencookie(&file, "rb", {failingRead, nullptr, nullptr, nullptr});
    ASSERT_NE(stream, nullptr);
    try {
        ReadClubFrom(stream, "club.json");
        // Not FAIL(), which would return from the test and leave the stream open.
        ADD_FAILURE() << "read";
    } catch (const TFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), c.message);
    }
    // The test opened the stream and closes it; ReadClubFrom leaves it open, or this would close
    // it twice.
    std::fclose(stream);
}

// 40 bytes end 10 bytes into the section, and 70000 end in the padding after many reads. 100060
// end 37 bytes before the end, when the section is complete but the closing brackets are not yet
// read. The last row uses another error number, so a message fixed to one error would fail. The
// reasons are the C library's own words.
INSTANTIATE_TEST_SUITE_P(
    ClubFile, ClubFileReadError,
    testing::Values(
        TReadErrorCase{"AtOnce", 0, EIO, "club.json: cannot be read: Input/output error"},
        TReadErrorCase{"MidSection", 40, EIO, "club.json: cannot be read: Input/output error"},
        TReadErrorCase{"AfterAWholeBuffer", 70000, EIO,
                       "club.json: cannot be read: Input/output error"},
        TReadErrorCase{"JustBeforeTheEnd", 100060, ESTALE,
                       "club.json: cannot be read: Stale file handle"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

} // namespace
} // namespace clubdeco::club
