// `clubdeco print`: the template at true size on a printer, without a dialog, as `lp` would.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"
#include "cli/template_options.h"
#include "core/message_text.h"

#include <iostream>
#include <string>

namespace clubdeco::cli {

int RunPrint(const TParsedArgs& args, const TContext& context) {
    // Stripe pieces are laid out as a club's templates are, one section's too.
    if (args.has("club") || args.has("stripe-pieces")) {
        return RunClubPrint(args, context);
    }
    RefuseClubSheetOptionsAlone(args);
    // The Qt program does all of it, warnings included: they are told once.
    if (!context.qt.print) {
        HandOverToQtProgram(TQtProgram::Window, context.argv);
    }
    std::string notice;
    // The printer's paper unless --paper names another.
    const int status =
        RunTemplateOutput(args, std::nullopt, [&](TDecoration& d, const TTemplateJob& job) {
            return context.qt.print(d, args.value("printer").value_or(""), job, notice);
        });
    // Queued but not printed yet (a paused queue): done, and the user is told.
    if (!notice.empty()) {
        std::cerr << TerminalText(notice) << "\n";
    }
    return status;
}

} // namespace clubdeco::cli
