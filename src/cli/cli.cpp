/*
 * Dispatches `clubdeco COMMAND`: a static table pairs each command's name, help text and options
 * with the function that runs it, and the parser, the help text and the dispatcher all work from
 * that table. RunCommandLine turns argv into views and guards standard output, while runCommand
 * inside it finds the command, parses its options, calls it and turns exceptions into exit
 * statuses. Output stays in the stream's buffer until it fills or until the flush after the
 * command, so a status is final only once that flush has succeeded. The artwork reader has to be
 * set before a command runs, because commands look it up through ArtworkCodec().
 */
#include "cli/cli.h"

#include "cli/commands.h"
#include "cli/hand_over.h"
#include "cli/json.h"
#include "cli/output_options.h"
#include "cli/template_options.h"
#include "core/failure.h"
#include "core/hints.h"
#include "core/message_text.h"
#include "core/number_text.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifndef CLUBDECO_VERSION
// Used when the build defines no version, so that --version still compiles and prints "clubdeco
// unknown".
#define CLUBDECO_VERSION "unknown"
#endif

namespace clubdeco::cli {

// The table is built on the first call and shared by reference afterwards, so callers may keep
// references to its entries. The order of the entries, and of the options in each, is the order in
// which --help prints them.
const std::vector<TCommand>& Commands() {
    static constexpr std::string_view StripePiecesHelp =
        "each stripe (spiral or straight) a template of its own, packed as a club's";
    // The lambda runs once, when the static is initialised; it lets the option lists be put
    // together step by step while the finished vector stays const.
    static const std::vector<TCommand> commands = [] {
        std::vector<TCommand> all;
        std::vector<TOptionSpec> computeOptions = EntryOptions();
        computeOptions.push_back({"json", "", "print one JSON object: record, results, outline"});
        computeOptions.push_back(
            {"pix-per-mm", "X,Y", "printer pixels per mm (C-locale numbers), as a print sets"});
        computeOptions.push_back(
            {"cylinder-ok", "", "equal diameters unroll to a rectangle (width, height)"});
        computeOptions.push_back(
            {"club", "FILE", "every section of a club file, with areas and arcs"});
        computeOptions.push_back(
            {"batch", "", "entries as JSON objects, one a line on stdin; JSON lines out"});
        all.push_back({"compute", "compute the pattern and print its five dimensions",
                       "clubdeco compute --diameter1 4.385 --diameter2 5.97 --distance 4",
                       computeOptions, &RunCompute});
        // Static, so that the text assembled here lives as long as the table does and not just
        // until the lambda returns. The names come from ExportFormatNames(), which keeps the help
        // in step with the formats.
        static const std::string formatHelp =
            "file format: " + ExportFormatNames() + " (default: the output's extension)";
        std::vector<TOptionSpec> exportOptions = EntryOptions();
        exportOptions.push_back({"format", "FORMAT", formatHelp});
        exportOptions.push_back({"output", "FILE", "the file to write (replaced when complete)"});
        exportOptions.push_back({"force", "", "replace --output even when it is read-only"});
        // Export and print take these options from the same functions, so a change to a group
        // reaches both. Only the help of --paper is passed in, because the default differs: a4
        // here, the printer's own paper for print.
        for (const TOptionSpec& option :
             TemplateOptions("pdf: the paper (default a4); the one-page layout prints on all of it "
                             "but a mat's margin")) {
            exportOptions.push_back(option);
        }
        exportOptions.push_back({"club", "FILE",
                                 "every template of a club file, packed on the paper; --layout "
                                 "for one too large"});
        exportOptions.push_back(
            {"sheet-width", "MM", "with --club: along a roll this wide instead of paper"});
        exportOptions.push_back({"stripe-pieces", "", StripePiecesHelp});
        for (const TOptionSpec& option : PackOptionSpecs()) {
            exportOptions.push_back(option);
        }
        for (const TOptionSpec& option : SectionOptions()) {
            exportOptions.push_back(option);
        }
        exportOptions.push_back(
            {"correct-for", "NAME",
             "pdf: drawn at the calibration stored for the printer or name NAME (default: "
             "none)"});
        for (const TOptionSpec& option : OutputOptionSpecs()) {
            exportOptions.push_back(option);
        }
        exportOptions.push_back(PrintAndCutOptionSpec());
        all.push_back({"export", "write the outline at true size (mm) for cutting or CAD",
                       "clubdeco export --format svg --output pattern.svg", exportOptions,
                       &RunExport});
        std::vector<TOptionSpec> printOptions = EntryOptions();
        printOptions.push_back(
            {"printer", "NAME",
             "the printer (CUPS queue) to print on (default: the system's default)"});
        for (const TOptionSpec& option : TemplateOptions("the paper (default: the printer's)")) {
            printOptions.push_back(option);
        }
        printOptions.push_back(
            {"club", "FILE",
             "every template of a club file, packed on the paper; --layout for one "
             "too large"});
        printOptions.push_back({"stripe-pieces", "", StripePiecesHelp});
        for (const TOptionSpec& option : PackOptionSpecs()) {
            printOptions.push_back(option);
        }
        for (const TOptionSpec& option : SectionOptions()) {
            printOptions.push_back(option);
        }
        for (const TOptionSpec& option : OutputOptionSpecs()) {
            printOptions.push_back(option);
        }
        all.push_back({"print", "print the pattern at true size, without a dialog",
                       "clubdeco print --diameter1 4.385 --printer Office", printOptions,
                       &RunPrint});
        // Calibrate has no pattern to compute, so it takes none of the shared option groups. The
        // table doesn't show which options exclude each other; RunCalibrate checks that and throws
        // TUsageError. With the example's 150.9,149.1, the rule in the help gives 150/150.9, about
        // 0.994, across and 150/149.1, about 1.006, down, both within 0.95-1.05.
        all.push_back(
            {"calibrate",
             "print the calibration page (two 150 mm rulers, a scale box), then store what the "
             "rulers measure as the printer's correction, which every print to it applies",
             "clubdeco calibrate --printer Office --measured 150.9,149.1",
             {{"printer", "NAME", "the printer (CUPS queue) (default: the system's default)"},
              {"output", "FILE", "write the calibration page to a PDF instead of printing it"},
              {"force", "", "replace --output even when it is read-only"},
              {"paper", "a4|letter", "the page's paper (default: the printer's; a4 for a PDF)"},
              {"measured", "X_MM,Y_MM",
               "the rulers across and down as measured, with a point or the locale's "
               "separator (150,9;149,1): stores 150/X, 150/Y, each within 0.95-1.05"},
              {"name", "NAME",
               "a correction of its own name, for PDFs printed elsewhere (\"Copy shop\"): "
               "with --measured, --show or --reset, no printer needed"},
              {"reset", "", "remove the printer's correction"},
              {"show", "", "print the printer's correction"}},
             &RunCalibrate});
        return all;
    }();
    return commands;
}

namespace {

// Added to usage errors only; a TFailure is printed without it.
constexpr std::string_view HelpHint = "(see 'clubdeco --help')";

// Lists the commands by walking Commands(), so a new table entry appears here by itself. The usage
// lines and exit statuses are fixed text and have to be kept in step by hand.
void printHelp(std::ostream& out) {
    out << "Usage: clubdeco                      open the window\n"
           "       clubdeco COMMAND [OPTIONS]    run a command without a window\n"
           "       clubdeco --help | --version\n\n"
           "Unrolls the conical section of a juggling club into the flat annular sector that "
           "covers it.\nLengths are centimetres; numbers use the locale's decimal separator "
           "unless --decimal-separator says otherwise.\nEach option takes its value as "
           "'--name VALUE' or '--name=VALUE'.\n";
    for (const TCommand& command : Commands()) {
        out << "\n" << command.name << ": " << command.summary << "\n";
        for (const TOptionSpec& option : command.options) {
            std::string left = "  --" + std::string(option.name);
            if (!option.valueName.empty()) {
                left += " " + std::string(option.valueName);
            }
            // Pads to column 26, or to two spaces past a longer name, so the help never touches
            // the option. "  --json" has 8 characters and gets 18 spaces; a left part of 25
            // characters grows to 27 and pushes its help one column out of line.
            left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
            out << left << option.help << "\n";
        }
        out << "  example: " << command.example << "\n";
    }
    out << "\nExit status: 0 done; 1 failed, the message says why (an entry refused, a file or\n"
           "printer that cannot be written to); 2 misused (an unknown command or option, a\n"
           "missing value, a bad --format or --paper).\n";
}

// Runs the command line proper; its output still sits in the stream's buffer.
int runCommand(const std::vector<std::string_view>& args, char** argv, const TQtCommands& qt) {
    // Declared outside the try so that the last handler can read it. It stays false until the
    // options are parsed, so an earlier failure is told as plain text.
    bool json = false;
    try {
        // The empty check comes first because the other tests read args[0]. No arguments at all
        // count as a request for help, with status 0.
        if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            printHelp(std::cout);
            return 0;
        }
        if (args[0] == "--version") {
            std::cout << "clubdeco " << CLUBDECO_VERSION << "\n";
            return 0;
        }
        for (const TCommand& command : Commands()) {
            if (args[0] == command.name) {
                const std::vector<std::string_view> rest(args.begin() + 1, args.end());
                const TParsedArgs parsed = ParseOptions(command, rest);
                // Help after a command prints the whole help text and returns before the checks
                // below, so it works beside options that they would refuse.
                if (parsed.has("help")) {
                    printHelp(std::cout);
                    return 0;
                }
                json = parsed.has("json");
                RefuseSectionOptionsWithClub(parsed);
                // Covers only --artwork on the command line; artwork named in a club file is found
                // later, when loadClub reads the file. Testing here settles it before the command
                // starts any work.
                if (parsed.has("artwork") && !qt.artwork.read) {
#ifdef CLUBDECO_HAS_QT_PROGRAM
                    // Straight to the program that prints when the command prints.
                    HandOverToQtProgram(
                        command.name == "print" ? TQtProgram::Window : TQtProgram::Pdf, argv);
#else
                    throw TUsageError("--artwork needs the Qt program, which reads PNG, JPEG "
                                      "and SVG files: this build has none");
#endif
                }
                // The command's own status is passed on unchanged. The context carries argv so
                // that the command can still hand the command line over itself.
                return command.run(parsed, TContext{argv, qt});
            }
        }
        throw TUsageError("unknown command '" + std::string(args[0]) + "'");
    } catch (const TUsageError& error) {
        std::cerr << "clubdeco: " << TerminalText(error.what()) << " " << HelpHint << "\n";
        return 2;
    } catch (const TFailure& failure) {
        // The message line stays exactly as it is; scripts may match it.
        std::cerr << TerminalText(failure.what()) << "\n";
        const std::string hint = FailureHint(failure, OptionEntryNames, DecimalSeparator());
        if (!hint.empty()) {
            std::cerr << "hint: " << TerminalText(hint) << "\n";
        }
        return 1;
    } catch (const std::ios_base::failure&) {
        // This handler must stand before the one for std::exception, which is a base of this type.
        // Otherwise a failed write would be reported as failed work and, with --json, written to
        // the very stream that failed.
        throw; // standard output failed: told by the caller
    } catch (const std::exception& error) {
        // Running out of memory, or any other failure of the library: a message and exit
        // status 1, never an abort.
        const std::string message =
            dynamic_cast<const std::bad_alloc*>(&error)
                ? "Out of memory: the work needs more memory than the system gives"
                : std::string("The work failed: ") + error.what();
        // With --json the failure goes to standard output as an object, and nothing to standard
        // error. This holds for this handler alone: a TUsageError or TFailure that gets this far
        // is printed as text even with --json, so a command that wants JSON for it catches it
        // itself.
        if (json) {
            std::cout << TJsonObject().add("ok", "false").add("error", JsonString(message)).text()
                      << "\n";
        } else {
            std::cerr << TerminalText(message) << "\n";
        }
        return 1;
    }
}

} // namespace

int RunCommandLine(int argc, char** argv, const TQtCommands& qt) {
    // A write to standard output that fails (a full disk) must not pass for a success. Output
    // longer than the buffer fails while the command runs, output shorter than it at the final
    // flush; either way the failing write's reason is taken at once, before anything else can
    // change errno.
    const auto failed = [](int error) {
        // An error of 0 means that no reason was recorded, and the message then ends without one.
        std::cerr << "Cannot write to standard output"
                  << (error != 0 ? std::string(": ") + std::strerror(error) : std::string())
                  << "\n";
    };
    // Makes a failed write throw instead of just setting a flag, so commands can print without
    // checking the stream after each write.
    std::cout.exceptions(std::ios::badbit);
    SetArtworkCodec(qt.artwork);
    try {
        // Cleared so that a value left over from before the command can't be given as the reason
        // for a failed write.
        errno = 0;
        // Skips the program's name. The views point into argv and copy nothing, so argv must
        // outlive the call.
        int status = runCommand(std::vector<std::string_view>(argv + 1, argv + argc), argv, qt);
        errno = 0;
        // For `clubdeco --version` on a full disk the text is still buffered when runCommand
        // returns 0; this flush then throws, and the result is 1 instead of 0.
        std::cout.flush();
        return status;
    } catch (const std::ios_base::failure&) {
        const int error = errno;
        // Stops the stream from throwing again: this handler is the last one here, and a later
        // write or flush would otherwise raise an exception outside it.
        std::cout.exceptions(std::ios::goodbit);
        failed(error);
        return 1;
    }
}

} // namespace clubdeco::cli
