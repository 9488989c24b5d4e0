// A club file read, computed and ready for sheets: what the command line and the window share
// to export or print a whole club.
#pragma once

#include "club/club_file.h"
#include "club/club_sheets.h"
#include "club/section.h"
#include "core/calibration.h"
#include "core/output_filter.h"
#include "core/page_surface.h"
#include "layout/template_layout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace clubdeco::club {

/// A club read and computed, with every template it needs.
struct TClubJob {
    TClub club;
    std::vector<TSectionResult> results;
    std::vector<TClubTemplate> templates;
};

/// Reads and computes the club in `path`. Throws TFailure naming the file, the section and the
/// field.
TClubJob LoadClubJob(const std::string& path);
/// The same, from a club already read.
TClubJob ClubJobOf(TClub club);

/// "clubdeco NAME": the print job's and the PDF's title.
std::string ClubJobTitle(const TClubJob& job);

/// The margin round every sheet, and round a roll's drawing.
inline constexpr double ClubMarginMm = 10;

/// Where the templates go: pages of a paper, or a roll `widthMm` wide (heightMm unused).
struct TClubSheetsRequest {
    double widthMm = 0;
    double heightMm = 0;
    double marginMm = ClubMarginMm;
    bool roll = false;
    /// A template too large for every sheet: refused (the default), tiled or cut in pieces.
    TOversizeRules oversize;
    std::string paperName = "the"; ///< names the paper in the tiles' messages
    /// The printer's correction the pages will be drawn at: every page states one that is not
    /// 1 × 1 (a strip of each sheet is kept for it).
    TScaleCorrection correction;
    /// How long the packer may look for fewer sheets.
    TSearchBudget search;
};

/// The request the page options ask for, decided here for the command line and the window
/// alike: sheets (or a roll, `widthMm` wide) of that size, the job's layout, overlap, tab and
/// rulers for templates too large, and its margin, never less than ClubMarginMm nor
/// `leastMarginMm` (a printer's own).
TClubSheetsRequest ClubSheetsRequestFor(const TTemplateJob& options, double widthMm,
                                        double heightMm, double leastMarginMm, bool roll,
                                        std::string paperName,
                                        const TScaleCorrection& correction = {});

/// Packs the job's templates; a failure names the club's file in front of its message.
TClubSheets PlanClubJob(const TClubJob& job, const TClubSheetsRequest& request);

/// Pages of a club laid side by side from left to right on one page, GapMm apart, each page's
/// edge drawn as a mark when there are several: every sheet of a club in one vector file.
class TSideBySide : public TPageSurface {
  public:
    static constexpr double GapMm = 10;

    TSideBySide(TPageSurface& file, std::size_t pages, double widthMm, double heightMm);

    /// Where page `index` (from 0) lies in the file.
    static double Offset(std::size_t index, double widthMm) {
        return static_cast<double>(index) * (widthMm + GapMm);
    }

    void BeginPage(double, double) override;
    void Stroke(const TPathMm& path, const TPenMm& pen) override;
    void Fill(const TPathMm& path, Color color, TRole role) override;
    void Text(const TTextMm& text) override;
    void Artwork(const TArtworkDrawing& artwork) override;
    void EndPage() override { ++page_; }

  private:
    TPageSurface& file_;
    std::size_t pages_;
    double width_, height_;
    std::size_t page_ = 0;
    TTransformMm shift_;
};

/// Every sheet of the job on `file`'s one page, side by side; the caller ends the page. With
/// `output`, each sheet is mirrored about its own middle and cut-only leaves out the sheets'
/// edges too.
void DrawClubSideBySide(TPageSurface& file, const TClubJob& job, const TClubSheets& sheets,
                        const TOutputOptions& output = {});

/// Writes every sheet side by side as one SVG or DXF drawing (`svg` false: DXF) to `path`, or
/// to standard output for "-"; the file appears only when complete (TFailure otherwise).
void WriteClubDrawing(const TClubJob& job, const TClubSheets& sheets, bool svg,
                      const std::string& path, const TOutputOptions& output = {});

} // namespace clubdeco::club
