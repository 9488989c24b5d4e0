// libFuzzer target: the command line's readers of a section's decoration options (--spiral,
// --pitch, --spiral-angle, --hand, --stripes, --bands, --notches, --cylinder-ok), the artwork's
// (--wrap, --bleed, --dpi) and the template options, through the template they build. Each
// line of the input is NAME=VALUE for one option. Only a usage error or a TFailure may end it;
// the template's outline is finite.
#include "cli/artwork_options.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/template_options.h"
#include "core/decoration.h"
#include "core/failure.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace clubdeco;
using namespace clubdeco::cli;

namespace {

constexpr std::string_view Names[] = {
    "diameter1", "diameter2", "distance", "shift",   "spiral",      "pitch", "spiral-angle",
    "hand",      "stripes",   "bands",    "notches", "cylinder-ok", "wrap",  "bleed",
    "dpi",       "layout",    "margin",   "overlap", "tab",         "paper", "rulers"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz::CanBeTyped(data, size)) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TParsedArgs args;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        const std::string_view name = line.substr(0, equals);
        if (std::find(std::begin(Names), std::end(Names), name) != std::end(Names) &&
            !args.has(name)) {
            args.set(name, equals == std::string_view::npos ? std::string()
                                                            : std::string(line.substr(equals + 1)));
        }
        start = end + 1;
    }
    try {
        TTemplateJob job = TemplateJobFromArgs(args);
        TDecoration d;
        SectionFromArgs(args, d, job);
        ArtworkRequestFromArgs(args);
        if (job.shape) {
            const TBoxMm box = Bounds(job.shape->outline());
            fuzz::Require(box.isEmpty || (std::isfinite(box.left) && std::isfinite(box.top) &&
                                          std::isfinite(box.right) && std::isfinite(box.bottom)),
                          "a finite outline");
        }
    } catch (const TUsageError&) {
    } catch (const TFailure&) {
    }
    return 0;
}
