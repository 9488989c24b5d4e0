// libFuzzer target: a club file from its text to its sections' results, templates and, for a
// few templates, their packing. Failures may only be TFailure whose message names the file;
// every result is finite, every template's outline finite, and packed templates lie inside
// the sheet.
#include "club/club_file.h"
#include "club/club_sheets.h"
#include "club/packer.h"
#include "club/section.h"
#include "core/failure.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace clubdeco;
using namespace clubdeco::club;

namespace {

bool finite(const TPathMm& path) {
    const TBoxMm box = Bounds(path);
    return box.isEmpty || (std::isfinite(box.left) && std::isfinite(box.top) &&
                           std::isfinite(box.right) && std::isfinite(box.bottom));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TClub club;
    try {
        club = ParseClub(text, "fuzz.json");
    } catch (const TFailure& failure) {
        fuzz::Require(std::string_view(failure.what()).starts_with("fuzz.json"),
                      "a club file's failure names the file", failure.what());
        return 0;
    }
    std::vector<TSectionResult> results;
    try {
        for (const TClubSection& section : club.sections) {
            results.push_back(ComputeClubSection(section, club.fileName).result);
            const TSectionResult& r = results.back();
            fuzz::Require(std::isfinite(r.areaCm2) && r.areaCm2 > 0, "a finite, positive area");
            fuzz::Require(std::isfinite(r.innerArcCm) && std::isfinite(r.outerArcCm) &&
                              r.innerArcCm <= r.outerArcCm,
                          "finite arcs, the inner one no longer");
        }
        const std::vector<TClubTemplate> templates = ClubTemplates(club, results);
        for (const TClubTemplate& t : templates) {
            fuzz::Require(finite(t.outline), "a finite outline");
        }
        // Packing is costly: only small, sensible clubs.
        if (templates.size() <= 6) {
            std::vector<TPathMm> outlines;
            for (const TClubTemplate& t : templates) {
                const TBoxMm box = Bounds(t.outline);
                if (!(box.width() < 2000 && box.height() < 2000)) {
                    return 0;
                }
                outlines.push_back(t.outline);
            }
            const TPacking packing = PackTemplates(outlines, {1000, 1000});
            for (const auto& sheet : packing.sheets) {
                for (const TPlacement& p : sheet) {
                    const TBoxMm box = Bounds(Transformed(outlines.at(p.item), p.transform));
                    fuzz::Require(box.left >= -1e-6 && box.top >= -1e-6 &&
                                      box.right <= 1000 + 1e-6 && box.bottom <= 1000 + 1e-6,
                                  "a packed template inside its sheet");
                }
            }
        }
    } catch (const TFailure& failure) {
        const std::string_view message = failure.what();
        fuzz::Require(message.starts_with("fuzz.json") || message.starts_with("Template "),
                      "a section's failure names the file", message);
    }
    return 0;
}
