// libFuzzer target: a club file from its text to its sections' results and templates. Failures
// may only be TFailure whose message names the file; every result and every template's outline
// is finite. (The packer is left to its table of cases: under the fuzzer's instrumentation one
// packing of two large templates takes longer than the fuzzer's time limit.)
#include "club/club_file.h"
#include "club/club_sheets.h"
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
            fuzz::Require(finite(t.shape->outline()), "a finite outline");
        }
    } catch (const TFailure& failure) {
        const std::string_view message = failure.what();
        fuzz::Require(message.starts_with("fuzz.json"), "a section's failure names the file",
                      message);
    }
    return 0;
}
