// What the fuzz targets share: a check that stops the run with the input's story.
#pragma once

#include "core/message_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace clubdeco::fuzz {

/// Aborts (libFuzzer keeps the input as a crash) unless `holds`.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %.*s [%.*s]\n", static_cast<int>(what.size()),
                     what.data(), static_cast<int>(detail.size()), detail.data());
        std::abort();
    }
}

/// Whether `message` is the one ReadNumber refuses `text` with.
inline bool IsRefusalOf(std::string_view message, std::string_view text) {
    // The text as messages quote outside text: control characters shown, a long one cut.
    return message == "'" + MessageText(text) + "' is not a valid floating point value";
}

/// Whether the input could be typed at all: neither an edit nor argv holds a zero byte, and
/// what() would cut a message at one.
inline bool CanBeTyped(const std::uint8_t* data, std::size_t size) {
    return std::memchr(data, 0, size) == nullptr;
}

/// Whether `back`, read from FormatNumber's text of `value`, is as close as that text can be.
/// The text rounds twice, to 18 digits and then to 15, so it may be off by half a unit in the
/// 15th digit plus half a unit in the 18th (10002349410002349987986 is written
/// 1.00023494100024E22); reading it back adds a few units in the last place.
inline bool ReadsBackClose(long double value, long double back) {
    return std::fabs(back - value) <= std::fabs(value) * 5.006e-15L;
}

} // namespace clubdeco::fuzz
