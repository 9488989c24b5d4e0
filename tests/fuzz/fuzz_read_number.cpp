// libFuzzer target: ReadNumber against an independent reading of the same grammar by strtold,
// and FormatNumber of whatever was read.
//
// The first byte picks the decimal separator; the rest is the entry. A refusal must carry the
// entry verbatim; an accepted entry must match the grammar and agree with strtold to 1e-15;
// its value written by FormatNumber must read back.
#include "core/decimal_digits.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "fuzz_check.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace clubdeco;

namespace {

// Separators of one to three bytes, so that partial matches of a longer one are tried too.
constexpr std::string_view Separators[] = {".", ",", "\xC2\xB7", "\xD9\xAB"};

struct TGrammarReading {
    std::string cText; // the same number for strtold: "-", digits, ".", digits, "e", exponent
    std::size_t digitCount = 0; // of the mantissa, leading zeros included
};

// The entry's grammar written as one pass over it: spaces, sign, digits, separator and
// digits, exponent whose digits stop at magnitude 500, spaces, end.
std::optional<TGrammarReading> readGrammar(std::string_view text, std::string_view separator) {
    TGrammarReading reading;
    std::size_t i = 0;
    auto at = [&](char c) { return i < text.size() && text[i] == c; };
    auto digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    while (at(' ')) {
        ++i;
    }
    if (at('+') || at('-')) {
        reading.cText += text[i++];
    }
    bool any = false;
    std::string mantissa;
    while (digit()) {
        mantissa += text[i++];
        any = true;
    }
    if (text.substr(i).starts_with(separator)) {
        i += separator.size();
        any = true;
        mantissa += '.';
        while (digit()) {
            mantissa += text[i++];
        }
    }
    if (!any) {
        return std::nullopt;
    }
    reading.digitCount = mantissa.size() - (mantissa.find('.') != std::string::npos);
    bool negativeExponent = false;
    int magnitude = 0;
    if (at('e') || at('E')) {
        ++i;
        if (at('+') || at('-')) {
            negativeExponent = text[i++] == '-';
        }
        while (digit() && magnitude < 500) {
            magnitude = magnitude * 10 + (text[i++] - '0');
        }
    }
    // strtold wants a digit on each side of the point; an empty exponent means 0.
    const bool point = mantissa.find('.') != std::string::npos;
    reading.cText += "0" + mantissa + (point ? "0" : "") + "e" + (negativeExponent ? "-" : "") +
                     std::to_string(magnitude);
    while (at(' ')) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return reading;
}

// The value read is written back: same digits as the C library, and the text reads again to
// within the 15 digits written.
void checkWriting(long double value) {
    if (value == 0) {
        fuzz::Require(FormatNumber(value) == "0", "zero is not written 0");
        return;
    }
    fuzz::Require(RoundTo18Digits(value) == RoundTo18DigitsByLibrary(value),
                  "18 digits differ from to_chars");
    const std::string text = FormatNumber(value);
    long double back = 0;
    try {
        back = ReadNumber(text);
    } catch (const TFailure&) {
        fuzz::Require(false, "FormatNumber's text does not read back", text);
    }
    if (std::fabs(value) > 1e-4900L) {
        fuzz::Require(fuzz::ReadsBackClose(value, back),
                      "written text reads back as another number", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || !fuzz::CanBeTyped(data, size)) {
        return 0;
    }
    const std::string_view separator = Separators[data[0] % std::size(Separators)];
    SetDecimalSeparator(separator);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<TGrammarReading> grammar = readGrammar(text, separator);

    std::optional<long double> value;
    try {
        value = ReadNumber(text);
    } catch (const TFailure& failure) {
        fuzz::Require(fuzz::IsRefusalOf(failure.what(), text), "refusal message", failure.what());
    }
    if (!grammar) {
        fuzz::Require(!value, "accepted outside the grammar", text);
        return 0;
    }
    if (value) {
        fuzz::Require(std::isfinite(*value), "non-finite value", text);
        checkWriting(*value);
    }
    // Beyond a few thousand digits the mantissa's integer itself leaves the extended range.
    if (grammar->digitCount > 4000) {
        return 0;
    }
    errno = 0;
    const long double expected = std::strtold(grammar->cText.c_str(), nullptr);
    if (std::isinf(expected)) {
        fuzz::Require(!value, "accepted beyond the extended range", text);
        return 0;
    }
    if (std::fabs(expected) > LDBL_MAX / 2) {
        return 0; // near the top of the range the two roundings may fall either side
    }
    fuzz::Require(value.has_value(), "refused within the grammar and range", text);
    const long double error = std::fabs(*value - expected);
    if (std::fabs(expected) > 1e-4900L) {
        fuzz::Require(error <= std::fabs(expected) * 1e-15L, "differs from strtold", text);
    } else {
        // Subnormal results keep fewer digits: agree to the smallest normal's precision.
        fuzz::Require(error <= 1e-4900L * 1e-15L, "differs from strtold (tiny)", text);
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C"); // strtold reads "." whatever the environment says
    return 0;
}
