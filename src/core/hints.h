// Plain-language hints that front ends show beside a failure's exact message: what to change,
// and in which entry. One table for the window and the command line.
#pragma once

#include "core/failure.h"

#include <array>
#include <string>
#include <string_view>

namespace clubdeco {

/// How a front end names the four entries, in the order ComputeDecoration reads them:
/// Diameter 1, Diameter 2, Distance, Shift.
using TEntryNames = std::array<std::string_view, 4>;

/// The window's captions of the entries.
inline constexpr TEntryNames WindowEntryNames{"Diameter 1", "Diameter 2", "Distance",
                                              "Vertical shift for print"};

/// The hint for a failure: "<entry>: <what to do>", naming the entries at fault as far as the
/// failing step tells them, with numbers in `separator` (the one the calculation read with).
/// Empty when the failure did not come from the calculation.
std::string FailureHint(const TFailure& failure, const TEntryNames& names,
                        std::string_view separator);

} // namespace clubdeco
