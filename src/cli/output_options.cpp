#include "cli/output_options.h"

namespace clubdeco::cli {

std::vector<TOptionSpec> OutputOptionSpecs() {
    return {
        {"cut-only", "", "the cut lines alone: no guides, fold lines, marks, rulers or labels"},
        {"mirror", "", "every page mirrored left to right (transfer film), its text readable"},
    };
}

TOutputOptions OutputOptionsFromArgs(const TParsedArgs& args) {
    return {args.has("cut-only"), args.has("mirror")};
}

} // namespace clubdeco::cli
