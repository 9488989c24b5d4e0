// A club file read, computed, planned on sheets, and drawn side by side into one file.
#include "club/club_job.h"

#include "core/failure.h"

#include <utility>

namespace clubdeco::club {

TClubJob ClubJobOf(TClub club) {
    TClubJob job;
    job.club = std::move(club);
    for (const TClubSection& section : job.club.sections) {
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

TClubSheets PlanClubJob(const TClubJob& job, const TClubSheetsRequest& request) {
    // Planning knows templates, not files: the file's name goes in front of its message.
    const std::string note = request.correction.isIdentity()
                                 ? std::string()
                                 : "drawn at " + DescribeCorrection(request.correction);
    try {
        return request.roll
                   ? PlanRoll(job.templates, request.widthMm, request.marginMm, request.oversize)
                   : PlanSheets(job.templates, request.widthMm, request.heightMm, request.marginMm,
                                request.oversize, request.paperName, note);
    } catch (const TFailure& failure) {
        TFailure named(job.club.fileName + ": " + failure.what());
        if (failure.hint()) {
            named.setHint(*failure.hint());
        }
        throw named;
    }
}

TSideBySide::TSideBySide(TPageSurface& file, std::size_t pages, double widthMm, double heightMm)
    : file_(file), pages_(pages), width_(widthMm), height_(heightMm) {
    const double total = static_cast<double>(pages) * (widthMm + GapMm) - GapMm;
    file_.BeginPage(total, heightMm);
}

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

void TSideBySide::Text(const TTextMm& text) {
    TTextMm moved = text;
    moved.at = shift_(text.at);
    file_.Text(moved);
}

void DrawClubSideBySide(TPageSurface& file, const TClubJob& job, const TClubSheets& sheets) {
    TSideBySide side(file, sheets.pageCount(), sheets.pageWidthMm, sheets.pageHeightMm);
    DrawClubSheets(side, job.templates, sheets);
}

} // namespace clubdeco::club
