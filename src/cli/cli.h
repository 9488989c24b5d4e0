// The command line: `clubdeco COMMAND [OPTIONS]`. It needs no window system.
#pragma once

namespace clubdeco::cli {

/// Runs the command line; returns the exit status (0 done, 1 failed, 2 misused).
int RunCommandLine(int argc, char** argv);

} // namespace clubdeco::cli
