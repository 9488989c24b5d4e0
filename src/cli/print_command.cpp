// `clubdeco print`: the outline at true size on a printer, without a dialog, as `lp` would.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"

#include <iostream>

namespace clubdeco::cli {

int RunPrint(const TParsedArgs& args, const TContext& context) {
    TDecoration d{};
    ComputeFromArgs(args, d);
    if (!context.qt.print) {
        HandOverToQtProgram(context.argv);
    }
    const std::string note = context.qt.print(d, args.value("printer").value_or(""));
    if (!note.empty()) {
        std::cout << note << "\n";
    }
    return 0;
}

} // namespace clubdeco::cli
