// Reading and writing numbers in the user's decimal separator, independent of the C locale.
#include "core/number_text.h"

#include "core/decimal_digits.h"
#include "core/failure.h"
#include "core/message_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace clubdeco {

namespace {

std::string& separatorState() {
    static std::string separator = ".";
    return separator;
}

[[noreturn]] void refuse(std::string_view text) {
    // The text as a message shows it: a pasted page or a control character would hide the
    // message itself.
    TFailure failure("'" + MessageText(text) + "' is not a valid floating point value");
    failure.setRefusedText(std::string(text));
    throw failure;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^n for 0 <= n, correctly rounded: exact up to 10^27 from a table, read from its decimal text
// beyond. powl is no substitute: glibc's is an ulp off for 465 of the 4933 powers (10^43), and
// MinGW-w64's for nearly all of them, while strtold rounds correctly on both.
Extended powerOfTen(int n) {
    static constexpr auto exact = [] {
        std::array<Extended, 28> powers{};
        Extended power = 1;
        for (Extended& entry : powers) {
            entry = power;
            power *= 10;
        }
        return powers;
    }();
    if (n < static_cast<int>(exact.size())) {
        return exact[static_cast<std::size_t>(n)];
    }
    std::array<char, 16> text{'1', 'e'};
    std::to_chars(text.data() + 2, text.data() + text.size() - 1, n);
    // No decimal point in the text: the C locale's separator cannot change its reading.
    return std::strtold(text.data(), nullptr);
}

// value × 10^power, multiplying for a positive power and dividing for a negative one. A very
// negative power divides in two steps so that 10^|power| itself does not overflow first.
Extended scale(Extended value, int power) {
    if (power >= 0) {
        return value * powerOfTen(power);
    }
    constexpr int largestStep = 4900;
    int remaining = -power;
    while (remaining > largestStep) {
        value /= powerOfTen(largestStep);
        remaining -= largestStep;
    }
    return value / powerOfTen(remaining);
}

// FormatNumber's text, put together in place and copied out once: appending to a std::string
// character by character took a sixth of the call. The longest text is under 40 bytes.
class TTextBuffer {
  public:
    void operator+=(char c) { chars_[size_++] = c; }
    void operator+=(std::string_view text) {
        text.copy(chars_.data() + size_, text.size());
        size_ += text.size();
    }
    void append(std::size_t count, char c) {
        std::fill_n(chars_.data() + size_, count, c);
        size_ += count;
    }
    void appendNumber(int value) {
        size_ = static_cast<std::size_t>(
            std::to_chars(chars_.data() + size_, chars_.data() + chars_.size(), value).ptr -
            chars_.data());
    }
    std::string text() const { return {chars_.data(), size_}; }

  private:
    std::array<char, 64> chars_{};
    std::size_t size_ = 0;
};

} // namespace

const std::string& DecimalSeparator() {
    return separatorState();
}

bool IsSingleCharacter(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return false;
    }
    if (text.size() != length) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Reject overlong forms, surrogates and code points beyond Unicode.
    constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    return code >= smallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

void SetDecimalSeparator(std::string_view separator) {
    // A digit, sign, exponent letter or space would make the grammar ambiguous.
    constexpr std::string_view reserved = "0123456789+-eE ";
    // A control character (NUL among them) would not show in what the numbers are written in.
    if (!IsSingleCharacter(separator) || reserved.find(separator[0]) != std::string_view::npos ||
        IsControl(Utf8CodePoint(separator, 0, separator.size()))) {
        throw TFailure("'" + MessageText(separator) +
                       "' cannot be the decimal separator: it must be one character other than "
                       "a digit, a sign, E, a space or a control character");
    }
    separatorState() = separator;
}

Extended ReadNumber(std::string_view text) {
    return ReadNumber(text, DecimalSeparator());
}

Extended ReadNumber(std::string_view text, std::string_view separator) {
    const std::size_t size = text.size();
    std::size_t i = 0;

    while (i < size && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa's digits, before and after the separator, form one integer.
    Extended integer = 0;
    bool tookAny = false;
    std::int64_t fractionDigits = 0;
    while (i < size && isDigit(text[i])) {
        integer = integer * 10 + (text[i] - '0');
        tookAny = true;
        ++i;
    }
    if (text.substr(i, separator.size()) == separator) {
        i += separator.size();
        tookAny = true;
        while (i < size && isDigit(text[i])) {
            integer = integer * 10 + (text[i] - '0');
            ++fractionDigits;
            ++i;
        }
    }
    if (!tookAny) {
        refuse(text);
    }

    int exponent = 0;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Digits stop being taken once the magnitude reaches 500; a digit left over is refused
        // below as trailing text.
        while (i < size && isDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    while (i < size && text[i] == ' ') {
        ++i;
    }
    if (i != size) {
        refuse(text);
    }

    if (!std::isfinite(integer)) {
        refuse(text);
    }
    // Zero stays zero whatever the exponent (0 × 10^4999 is not an overflow).
    const std::int64_t power = exponent - fractionDigits;
    Extended value = 0;
    if (integer != 0) {
        constexpr std::int64_t noFiniteResult = 100000; // far beyond the extended range
        if (power > noFiniteResult) {
            refuse(text);
        }
        value = power < -noFiniteResult ? 0 : scale(integer, static_cast<int>(power));
    }
    if (!std::isfinite(value)) {
        refuse(text);
    }
    return negative ? -value : value;
}

std::string FormatNumber(Extended value) {
    if (value == 0) {
        return "0";
    }
    const bool negative = std::signbit(value);
    // The magnitude rounded to 18 significant digits, ties to even.
    const TDecimalDigits rounded = RoundTo18Digits(value);
    std::array<int, 18> digits{};
    std::uint64_t rest = rounded.significand;
    for (std::size_t k = digits.size(); k-- > 0;) {
        digits[k] = static_cast<int>(rest % 10);
        rest /= 10;
    }
    // magnitude = 0.d1d2... × 10^E
    int decimalExponent = rounded.exponent + 1;

    // Cut to 15 digits, rounding up on a 16th digit of 5 or more.
    std::size_t n = 15;
    if (digits[15] >= 5) {
        std::size_t k = 15;
        while (k > 0) {
            --k;
            if (++digits[k] < 10) {
                break;
            }
            digits[k] = 0;
            if (k == 0) {
                // The carry ran out of the first digit: 9.99…→10.0…
                digits[0] = 1;
                ++decimalExponent;
            }
        }
    }
    while (n > 1 && digits[n - 1] == 0) {
        --n;
    }

    const std::string_view separator = DecimalSeparator();
    TTextBuffer out;
    if (negative) {
        out += '-';
    }
    // Digits d(from+1) … dn.
    auto appendDigits = [&](std::size_t from) {
        for (std::size_t k = from; k < n; ++k) {
            out += static_cast<char>('0' + digits[k]);
        }
    };
    const int e = decimalExponent;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-e), '0');
            appendDigits(0);
        } else {
            const auto whole = static_cast<std::size_t>(e);
            for (std::size_t k = 0; k < whole; ++k) {
                out += k < n ? static_cast<char>('0' + digits[k]) : '0';
            }
            if (n > whole) {
                out += separator;
                appendDigits(whole);
            }
        }
    } else {
        out += static_cast<char>('0' + digits[0]);
        if (n > 1) {
            out += separator;
            appendDigits(1);
        }
        out += 'E';
        const int shown = e - 1;
        if (shown < 0) {
            out += '-';
        }
        out.appendNumber(shown < 0 ? -shown : shown);
    }
    return out.text();
}

} // namespace clubdeco
