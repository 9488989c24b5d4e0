// Colours of strokes, fills and text: 0xRRGGBB.
#pragma once

#include <cstdint>

namespace clubdeco {

using Color = std::uint32_t;
inline constexpr Color Black = 0x000000;

} // namespace clubdeco
