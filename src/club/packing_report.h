// How well the templates were packed: the sheets used, how much of them the templates cover,
// and the fewest sheets any packing could take, so a user sees how far from the best the
// result can be; and whether another paper would take fewer sheets.
#pragma once

#include "club/club_job.h"
#include "club/club_sheets.h"

#include <cstddef>
#include <string>
#include <vector>

namespace clubdeco::club {

struct TPackingReport {
    bool roll = false;
    std::size_t sheets = 0;    ///< packed sheets (a roll: 1); tile pages are not counted
    double utilisation = 0;    ///< the templates' area over the printable area used, 0-1
    double lengthMm = 0;       ///< on a roll: the length the templates take
    std::size_t areaBound = 0; ///< ⌈Σ template area / printable area⌉
    std::size_t ownSheets = 0; ///< templates over half the printable area: no two share one
    std::size_t lowerBound() const { return std::max(areaBound, ownSheets); }
};

/// Another paper and the sheets the templates take on it.
struct TPaperSuggestion {
    std::string paper; ///< as the command line names it: "a3"
    std::size_t sheets = 0;
};

TPackingReport ReportPacking(const TClubSheets& sheets);

/// Refuses before any packing a drawing of sheets side by side (SVG, DXF) that no vector file
/// could hold: the templates' area alone takes so many pages of the request's paper, or so
/// long a roll, that the drawing passes TVectorFile::MaxCoordinateMm. Throws TFailure naming
/// the club's file; a drawing it lets pass may still be refused when written.
void CheckDrawingFits(const TClubJob& job, const TClubSheetsRequest& request);

/// The papers (of those the command line knows) on which the job takes fewer sheets than
/// `report` says, each packed as `request` asks but for its paper; none for a roll. Papers
/// whose bounds rule a saving out are not packed.
std::vector<TPaperSuggestion> SuggestPapers(const TClubJob& job, const TClubSheetsRequest& request,
                                            const TPackingReport& report);

/// One line: "7 sheets, 58 % covered; no packing takes fewer than 5 (their area: 5, on a sheet
/// of their own: 3); on A3: 4 sheets".
std::string PackingReportText(const TPackingReport& report,
                              const std::vector<TPaperSuggestion>& suggestions);

/// The paper's name as a caption: "A3", "Letter".
std::string PaperCaption(const std::string& paper);

} // namespace clubdeco::club
