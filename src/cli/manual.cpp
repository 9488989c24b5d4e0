/*
 * Writes the manual page as roff source: fixed opening sections, a middle part generated from the
 * command registry, then fixed closing sections. The generated part gives each entry of Commands()
 * a subsection with its summary, options and example, so a command added to the registry appears
 * here without an edit. Registry text goes through roff() to be escaped, while the string literals
 * are roff already and must be escaped by hand when changed.
 */
#include "cli/manual.h"

#include "cli/commands.h"

#include <string>
#include <string_view>

namespace clubdeco::cli {

namespace {

// roff treats a leading "." or "'" as a request and "\" as an escape; "-" should be a minus.
std::string roff(std::string_view text) {
    // Builds a new string one character at a time, so the backslashes it adds are not escaped
    // again: "--paper" becomes "\-\-paper".
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // The loop copies "." and "'" unchanged, so the first output character still shows how the
    // text began. The zero-width "\&" keeps ".5" from being read as a request; only the start of
    // the whole text is guarded, not later lines in it.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

} // namespace

// The version is written as given, without roff(), inside a quoted argument of .TH.
void WriteManPage(std::ostream& out, const char* version) {
    out << ".TH CLUBDECO 1 \"\" \"clubdeco " << version << "\" \"User Commands\"\n"
        << ".SH NAME\n"
           "clubdeco \\- flat patterns for juggling club decorations\n"
           ".SH SYNOPSIS\n"
           ".B clubdeco\n"
           ".br\n"
           ".B clubdeco\n"
           ".I COMMAND\n"
           "[\\fIOPTIONS\\fR]\n"
           ".br\n"
           ".B clubdeco \\-\\-help\n"
           "|\n"
           ".B \\-\\-version\n"
           ".SH DESCRIPTION\n"
           "The conical section of a juggling club is covered with a decoration cut from a flat "
           "sheet.\n"
           ".B clubdeco\n"
           "unrolls that section into the annular sector that covers it.\n"
           "Given the diameters at the two ends of the section and the distance between the two "
           "circles measured along the surface, it computes the sector, draws it and prints it at "
           "true size.\n"
           ".PP\n"
           "Without arguments it opens its window.\n"
           "With a command it works without a window.\n"
           "Lengths are centimetres.\n"
           "Numbers use the decimal separator of the locale unless\n"
           ".B \\-\\-decimal\\-separator\n"
           "says otherwise.\n"
           "Each option takes its value as\n"
           ".BI \\-\\- name\\ VALUE\n"
           "or\n"
           ".BR \\-\\- \\fIname\\fB=\\fIVALUE\\fR .\n"
           ".SH COMMANDS\n";
    for (const TCommand& command : Commands()) {
        std::string summary = roff(command.summary);
        // Capitalises ASCII letters by arithmetic, whatever the locale: 'c' - 'a' + 'A' is 'C'. A
        // summary starting with anything else, an escape included, stays as it is. The full stop
        // is added below, so summaries come without one.
        if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z') {
            summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
        }
        out << ".SS " << roff(command.name) << "\n" << summary << ".\n";
        for (const TOptionSpec& option : command.options) {
            // .TP takes the next line as the tag and what follows as its indented text, so name
            // and value must share one line and the help must start another.
            out << ".TP\n.B \\-\\-" << roff(option.name);
            if (!option.valueName.empty()) {
                out << " \\fI" << roff(option.valueName) << "\\fR";
            }
            out << "\n" << roff(option.help) << "\n";
        }
        // .EX and .EE keep the example's line breaks and spacing; .RS and .RE indent it and must
        // stay paired.
        out << ".PP\nExample:\n.PP\n.RS\n.EX\n" << roff(command.example) << "\n.EE\n.RE\n";
    }
    out << ".SH OPTIONS\n"
           ".TP\n.B \\-\\-help\nShow the commands and their options, then exit.\n"
           ".TP\n.B \\-\\-version\nShow the version, then exit.\n"
           ".SH EXIT STATUS\n"
           ".TP\n.B 0\nDone.\n"
           ".TP\n.B 1\nFailed: the work could not be done (an entry refused, a file, printer or "
           "standard output that could not be written to); the message on standard error says "
           "why.\n"
           ".TP\n.B 2\nMisused: an unknown command or option, a missing value, or a bad "
           "\\fB\\-\\-format\\fR or \\fB\\-\\-paper\\fR.\n"
           ".SH FILES\n"
           ".TP\n.I /usr/libexec/clubdeco/clubdeco\\-qt\n"
           "The window, printing and PDF export.\n"
           ".B clubdeco\n"
           "itself loads no Qt library: it hands these over to this program, with the same "
           "arguments.\n"
           ".SH ENVIRONMENT\n"
           ".TP\n.BR LC_ALL ,\\ LC_NUMERIC ,\\ LANG\n"
           "Give the decimal separator of numbers read and written, in this order.\n";
}

} // namespace clubdeco::cli
