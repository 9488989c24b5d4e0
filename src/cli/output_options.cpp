/*
 * Turns the output flags into TOutputOptions and, once the PDF is written, names the cut files on
 * stderr. The list of cut pages exists only for --print-and-cut; a null pointer stands for plain
 * output.
 */
#include "cli/output_options.h"

#include "core/message_text.h"

#include <iostream>

namespace clubdeco::cli {

std::vector<TOptionSpec> OutputOptionSpecs() {
    return {
        {"cut-only", "", "the cut lines alone: no guides, fold lines, marks, rulers or labels"},
        {"mirror", "", "every page mirrored left to right (transfer film), its text readable"},
    };
}

TOptionSpec PrintAndCutOptionSpec() {
    return {"print-and-cut", "silhouette",
            "pdf: the cutter's registration marks on every page (Silhouette Studio's type 1), "
            "and its cut lines beside it as NAME-cut.svg"};
}

TOutputOptions OutputOptionsFromArgs(const TParsedArgs& args) {
    TOutputOptions options{args.has("cut-only"), args.has("mirror"), nullptr};
    if (const auto cutter = NameOption(args, "print-and-cut")) {
        if (*cutter != "silhouette") {
            RefuseOption("print-and-cut", "silhouette", *args.value("print-and-cut"));
        }
        // A missing --output counts as "-": neither gives a file name that the cut files could
        // take.
        if (args.value("output").value_or("-") == "-") {
            throw TUsageError("--print-and-cut writes its cut file beside the PDF: give "
                              "--output FILE");
        }
        // The list starts empty and is shared, so copies of the options see the same pages.
        options.printAndCut = std::make_shared<std::vector<TCutPage>>();
        options.replaceReadOnly = args.has("force");
    }
    return options;
}

void WriteAndSayCutFiles(const TOutputOptions& options, const std::string& pdfPath) {
    const std::vector<std::string> files = WriteCutFiles(options, pdfPath);
    for (std::size_t k = 0; k < files.size(); ++k) {
        // Pages are told from 1: files[0] is page 1.
        std::cerr << "Cut lines of page " << k + 1 << " in " << TerminalText(files[k]) << "\n";
    }
}

} // namespace clubdeco::cli
