// `clubdeco print`: the outline at true size on a printer, without a dialog, as `lp` would.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"

#include <iostream>
#include <string>

namespace clubdeco::cli {

int RunPrint(const TParsedArgs& args, const TContext& context) {
    TDecoration d{};
    ComputeFromArgs(args, d);
    if (!context.qt.print) {
        HandOverToQtProgram(context.argv);
    }
    // Queued but not printed yet (a paused queue): done, and the user is told.
    if (const std::string notice = context.qt.print(d, args.value("printer").value_or(""));
        !notice.empty()) {
        std::cerr << notice << "\n";
    }
    return 0;
}

} // namespace clubdeco::cli
