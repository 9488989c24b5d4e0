// `clubdeco print`: the template at true size on a printer, without a dialog, as `lp` would.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"
#include "cli/template_options.h"

#include <iostream>

namespace clubdeco::cli {

int RunPrint(const TParsedArgs& args, const TContext& context) {
    // The printer's paper unless --paper names another.
    return RunTemplateOutput(args, std::nullopt, [&](TDecoration& d, const TTemplateJob& job) {
        if (!context.qt.print) {
            HandOverToQtProgram(context.argv);
        }
        return context.qt.print(d, args.value("printer").value_or(""), job);
    });
}

} // namespace clubdeco::cli
