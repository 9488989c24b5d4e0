// The commands of `clubdeco`, each in its own file.
#pragma once

#include <vector>

#include "cli/command.h"

namespace clubdeco::cli {

int RunCompute(const TParsedArgs& args);
int RunPrint(const TParsedArgs& args);

/// Every command, in the order `--help` lists them.
const std::vector<TCommand>& Commands();

} // namespace clubdeco::cli
