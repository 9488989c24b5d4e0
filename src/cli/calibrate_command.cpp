// `clubdeco calibrate`: proves a printer's scale with the calibration page and keeps the
// correction its measured rulers give, which every later print to that printer applies.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/hand_over.h"
#include "core/calibration.h"
#include "core/failure.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "platform/file_output.h"

#include <iostream>
#include <string>

namespace clubdeco::cli {

namespace {

// Ends in RefuseOption with no return after it, so that call has to leave by throwing.
TPaper paperNamed(const std::string& name) {
    if (name == "a4") {
        return TPaper::A4;
    }
    if (name == "letter") {
        return TPaper::Letter;
    }
    RefuseOption("paper", "a4|letter", name);
}

} // namespace

int RunCalibrate(const TParsedArgs& args, const TContext& context) {
    using TAction = TCalibrateRequest::TAction;
    TCalibrateRequest request;
    int actions = 0;
    for (const char* name : {"measured", "reset", "show"}) {
        actions += args.has(name) ? 1 : 0;
    }
    if (actions > 1) {
        throw TUsageError("calibrate takes one of --measured, --reset and --show");
    }
    if (args.has("output")) {
        if (args.has("printer") || actions > 0) {
            throw TUsageError("calibrate --output writes the page only: it takes no --printer, "
                              "--measured, --reset or --show");
        }
        request.action = TAction::WritePdf;
        request.output = *args.value("output");
        if (request.output.empty()) {
            throw TUsageError("--output needs a file name");
        }
        // A read-only file is kept, as every export keeps it, unless --force.
        if (request.output != "-" && !args.has("force") && IsReadOnlyFile(request.output)) {
            TFailure failure("Cannot write '" + request.output + "': it is read-only");
            failure.setHint("--force replaces it all the same");
            throw failure;
        }
    } else if (args.has("force")) {
        throw TUsageError("--force applies to calibrate --output only");
    } else if (args.has("measured")) {
        request.action = TAction::Store;
        // Refused here, before anything is stored, with what the lengths mean.
        // The rulers as the entries are written: with a point, or the locale's separator.
        SeparatorFromArgs(args);
        request.measured = CorrectionFromMeasuredText(*args.value("measured"), DecimalSeparator());
    } else if (args.has("reset")) {
        request.action = TAction::Reset;
    } else if (args.has("show")) {
        request.action = TAction::Show;
    }
    if (args.has("paper")) {
        if (request.action != TAction::Print && request.action != TAction::WritePdf) {
            throw TUsageError("--paper applies to printing or writing the calibration page");
        }
        request.paper = paperNamed(*NameOption(args, "paper"));
    }
    request.printer = args.value("printer").value_or("");
    if (args.has("name")) {
        if (args.has("printer")) {
            throw TUsageError("calibrate takes --printer or --name, not both");
        }
        if (request.action == TAction::Print || request.action == TAction::WritePdf) {
            throw TUsageError("--name takes --measured, --show or --reset (a named correction has "
                              "no printer to print on: write the page with --output FILE)");
        }
        request.printer = *args.value("name");
        request.named = true;
        if (request.printer.empty()) {
            throw TUsageError("--name needs a name");
        }
    }
    // Printing the page and a printer's correction need the print system; the page as a PDF and
    // named corrections only the settings file.
    const bool onPrinter = CalibrateNeedsPrintSystem(request);
    const auto calibrate = onPrinter ? context.qt.calibrateOnPrinter : context.qt.calibrate;
    if (!calibrate) {
        HandOverToQtProgram(onPrinter ? TQtProgram::Window : TQtProgram::Pdf, context.argv);
    }
    const std::string said = calibrate(request);
    if (!said.empty()) {
        std::cout << TerminalText(said) << "\n";
    }
    return 0;
}

} // namespace clubdeco::cli
