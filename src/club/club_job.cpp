// A club file read, computed, planned on sheets, and drawn side by side into one file.
#include "club/club_job.h"

#include "club/profile_sections.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/svg_writer.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace clubdeco::club {

TClubJob ClubJobOf(TClub club) {
    TClubJob job;
    // Comes first because a profile section holds stations in place of the ends and the distance.
    // From here on job.club has the expanded sections, not those written in the file.
    job.club = ExpandProfiles(club);
    for (const TClubSection& section : job.club.sections) {
        // One result is added per section, in the same order, so results[i] belongs to sections[i]
        // when ClubTemplates gets both lists.
        job.results.push_back(ComputeClubSection(section, job.club.fileName).result);
    }
    job.templates = ClubTemplates(job.club, job.results);
    return job;
}

TClubJob LoadClubJob(const std::string& path) {
    return ClubJobOf(ReadClubFile(path));
}

std::string ClubJobTitle(const TClubJob& job) {
    return "clubdeco " + job.club.name;
}

TClubSheetsRequest ClubSheetsRequestFor(const TTemplateJob& options, double widthMm,
                                        double heightMm, double leastMarginMm, bool roll,
                                        std::string paperName, const TScaleCorrection& correction) {
    // The margin set below is the largest of four, so none of them is undercut; with no paper
    // chosen, the paper's share is 0.
    TClubSheetsRequest request;
    request.widthMm = widthMm;
    request.heightMm = heightMm;
    // A cutting mat keeps its own margin too.
    request.marginMm = std::max({options.marginMm, leastMarginMm, ClubMarginMm,
                                 options.paper ? options.paper->marginMm : 0.0});
    request.roll = roll;
    // Filled by position: the values must stay in the order in which the type declares its
    // members.
    request.oversize = {options.kind, options.overlapMm, options.tabMm, options.rulers,
                        options.marks};
    request.paperName = std::move(paperName);
    request.correction = correction;
    request.search = {options.packSeconds, options.packSeed};
    return request;
}

void WriteClubDrawing(const TClubJob& job, const TClubSheets& sheets, bool svg,
                      const std::string& path, const TOutputOptions& output) {
    std::unique_ptr<TVectorFile> file;
    if (svg) {
        file = std::make_unique<TSvgWriter>(TVectorFile::Frame::Page);
    } else {
        file = std::make_unique<TDxfWriter>(TVectorFile::Frame::Page);
    }
    DrawClubSideBySide(*file, job, sheets, output);
    // The page closed here was begun by the constructor of TSideBySide inside DrawClubSideBySide.
    // All sheets share that one page, so it is ended once, before saving.
    file->EndPage();
    file->save(path);
}

TClubSheets PlanClubJob(const TClubJob& job, const TClubSheetsRequest& request) {
    // Planning knows templates, not files: the file's name goes in front of its message.
    const std::string note = request.correction.isIdentity()
                                 ? std::string()
                                 : "drawn at " + DescribeCorrection(request.correction);
    try {
        // A roll is planned from its width alone: the height, the paper's name and the
        // correction's note go to PlanSheets only.
        return request.roll
                   ? PlanRoll(job.templates, request.widthMm, request.marginMm, request.oversize,
                              request.search)
                   : PlanSheets(job.templates, request.widthMm, request.heightMm, request.marginMm,
                                request.oversize, request.paperName, note, request.search);
    } catch (const TPackingStopped&) {
        // This handler stands ahead of the one for TFailure, so a cancelled search leaves
        // unchanged, with no file name put in front.
        throw; // cancelled: nothing to name
    } catch (const TFailure& failure) {
        // One section of the command line has no file to name.
        TFailure named((job.club.fileName.empty() ? std::string() : job.club.fileName + ": ") +
                       failure.what());
        // The new failure is built from the message alone, so the hint has to be carried over or
        // it would be lost.
        if (failure.hint()) {
            named.setHint(*failure.hint());
        }
        throw named;
    }
}

TSideBySide::TSideBySide(TPageSurface& file, std::size_t pages, double widthMm, double heightMm)
    : file_(file), pages_(pages), width_(widthMm), height_(heightMm) {
    // Gaps lie between sheets only, hence the one taken off: three sheets 210 mm wide need 630 mm
    // and two gaps.
    const double total = static_cast<double>(pages) * (widthMm + GapMm) - GapMm;
    file_.BeginPage(total, heightMm);
}

// Begins no page in the file: it only works out how far this sheet is moved to the right, and the
// drawing calls below use that shift. The size passed in is ignored in favour of the
// constructor's. A single sheet gets no edge line, since the page's own border is its edge.
void TSideBySide::BeginPage(double, double) {
    shift_ = TTransformMm::Translation(Offset(page_, width_), 0);
    if (pages_ > 1) {
        const TPathMm edge = RectanglePath({0, 0, width_, height_, false});
        file_.Stroke(Transformed(edge, shift_),
                     {layout_style::LabelColor, layout_style::GuideWidthMm, {}, TRole::Mark});
    }
}

void TSideBySide::Stroke(const TPathMm& path, const TPenMm& pen) {
    file_.Stroke(Transformed(path, shift_), pen);
}

void TSideBySide::Fill(const TPathMm& path, Color color, TRole role) {
    file_.Fill(Transformed(path, shift_), color, role);
}

void TSideBySide::Artwork(const TArtworkDrawing& artwork) {
    file_.Artwork(Transformed(artwork, shift_));
}

void TSideBySide::Text(const TTextMm& text) {
    TTextMm moved = text;
    // Only the anchor point moves. The shift is a pure translation, so the rest of the text's
    // settings hold as they are.
    moved.at = shift_(text.at);
    file_.Text(moved);
}

void DrawClubSideBySide(TPageSurface& file, const TClubJob& job, const TClubSheets& sheets,
                        const TOutputOptions& output) {
    // The sheets' edges are marks, drawn by the side-by-side surface itself: the cut-only
    // filter lies below it, the mirror above it so that each sheet stays in its place.
    TOutputFilter cutOnly(file, {output.cutOnly, false, nullptr});
    // Creating this surface already begins the wide page in the file, so the caller must end it.
    TSideBySide side(cutOnly, sheets.pageCount(), sheets.pageWidthMm, sheets.pageHeightMm);
    // A drawing call passes through the mirror, then the shift, then the cut-only filter, and
    // reaches the file last.
    TOutputFilter mirrored(side, {false, output.mirror, nullptr});
    DrawClubSheets(mirrored, job.templates, sheets);
}

} // namespace clubdeco::club
