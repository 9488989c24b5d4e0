// The command line: `clubdeco COMMAND [OPTIONS]`. It needs no window system.
#pragma once

#include "cli/commands.h"

namespace clubdeco::cli {

/// Runs the command line; returns the exit status (0 done, 1 failed, 2 misused). Without
/// `qt`'s parts, a command that needs one hands the command line over to the Qt program.
int RunCommandLine(int argc, char** argv, const TQtCommands& qt = {});

} // namespace clubdeco::cli
