// libFuzzer target: club files with profile sections, from their text through the fit of the
// stations, the cut into bands and gores and every template. Failures may only be TFailure
// whose message names the file; every template's outline is finite.
#include "club/club_file.h"
#include "club/club_sheets.h"
#include "club/profile_sections.h"
#include "club/section.h"
#include "core/failure.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace clubdeco;
using namespace clubdeco::club;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const TClub club = ExpandProfiles(ParseClub(text, "fuzz.json"));
        for (const std::string& warning : ProfileWarnings(club)) {
            fuzz::Require(!warning.empty(), "a warning says something");
        }
        std::vector<TSectionResult> results;
        for (const TClubSection& section : club.sections) {
            results.push_back(ComputeClubSection(section, club.fileName).result);
            fuzz::Require(std::isfinite(results.back().areaCm2) && results.back().areaCm2 > 0,
                          "a finite, positive area");
        }
        for (const TClubTemplate& t : ClubTemplates(club, results)) {
            const TBoxMm box = Bounds(t.shape->outline());
            fuzz::Require(box.isEmpty || (std::isfinite(box.left) && std::isfinite(box.top) &&
                                          std::isfinite(box.right) && std::isfinite(box.bottom)),
                          "a finite outline");
        }
    } catch (const TFailure& failure) {
        fuzz::Require(std::string_view(failure.what()).starts_with("fuzz.json"),
                      "a club file's failure names the file", failure.what());
    }
    return 0;
}
