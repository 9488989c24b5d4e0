#include "cli/output_options.h"

#include "core/svg_writer.h"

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
        if (args.value("output").value_or("-") == "-") {
            throw TUsageError("--print-and-cut writes its cut file beside the PDF: give "
                              "--output FILE");
        }
        options.printAndCut = std::make_shared<std::vector<TCutPage>>();
    }
    return options;
}

void WriteCutFiles(const TOutputOptions& options, const std::string& pdfPath) {
    if (!options.printAndCut) {
        return;
    }
    const std::vector<TCutPage>& pages = *options.printAndCut;
    // NAME.pdf → NAME-cut.svg, as bytes: the name is the user's, whatever its encoding.
    std::string base = pdfPath;
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && base.find_first_of("/\\", dot) == std::string::npos) {
        base.erase(dot);
    }
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string name =
            base + (pages.size() == 1 ? "-cut" : "-cut-" + std::to_string(k + 1)) + ".svg";
        TSvgWriter file;
        file.BeginPage(pages[k].widthMm, pages[k].heightMm);
        for (const TPathMm& cut : pages[k].cuts) {
            file.Stroke(cut, TPenMm{});
        }
        file.EndPage();
        file.save(name);
        std::cerr << "Cut lines of page " << k + 1 << " in " << name << "\n";
    }
}

} // namespace clubdeco::cli
