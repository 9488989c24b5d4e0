// The manual page clubdeco(1), written from the same command registry as `--help`.
#pragma once

#include <ostream>

namespace clubdeco::cli {

/// Writes the roff source of clubdeco(1): every command with its options and example.
void WriteManPage(std::ostream& out, const char* version);

} // namespace clubdeco::cli
