#include "club/packing_report.h"

#include "club/packer.h"
#include "core/failure.h"
#include "core/vector_file.h"
#include "layout/paper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace clubdeco::club {

namespace {

double outlineArea(const TPathMm& outline) {
    const std::vector<TPointMm> points = Flattened(outline, 0.02);
    double twice = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        twice += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return std::fabs(twice) / 2;
}

// The areas of the templates the packing placed (not those over tile pages).
std::vector<double> packedAreas(const TClubSheets& sheets) {
    std::vector<double> areas;
    for (const std::vector<TPlacement>& sheet : sheets.packing.sheets) {
        for (const TPlacement& placement : sheet) {
            areas.push_back(outlineArea(sheets.templates.at(placement.item).shape->outline()));
        }
    }
    return areas;
}

// The fewest sheets of `printable` mm² any packing of templates of these areas takes.
void bound(TPackingReport& report, const std::vector<double>& areas, double printable) {
    double total = 0;
    report.ownSheets = 0;
    for (double area : areas) {
        total += area;
        report.ownSheets += area > printable / 2 ? 1 : 0;
    }
    report.areaBound = static_cast<std::size_t>(std::ceil(total / printable - 1e-9));
}

// The area the packer filled on each sheet: the page less its margins and footer.
double printableArea(const TClubSheets& sheets) {
    const double width = sheets.pageWidthMm - 2 * sheets.marginMm;
    const double height = sheets.pageHeightMm - 2 * sheets.marginMm - sheets.footerMm;
    return width * height;
}

// Packing a club again on each paper costs what its own packing cost: only small clubs are.
constexpr std::size_t MaxTemplatesToRepack = 40;

std::string percent(double fraction) {
    return std::to_string(static_cast<long>(std::lround(fraction * 100))) + " %";
}

} // namespace

TPackingReport ReportPacking(const TClubSheets& sheets) {
    TPackingReport report;
    report.roll = sheets.roll;
    report.sheets = sheets.packing.sheets.size();
    const std::vector<double> areas = packedAreas(sheets);
    double total = 0;
    for (double area : areas) {
        total += area;
    }
    if (sheets.roll) {
        report.lengthMm = sheets.packing.usedLengthMm;
        const double used = (sheets.pageWidthMm - 2 * sheets.marginMm) * report.lengthMm;
        report.utilisation = used > 0 ? total / used : 0;
        return report;
    }
    const double printable = printableArea(sheets);
    if (report.sheets > 0 && printable > 0) {
        report.utilisation = total / (printable * static_cast<double>(report.sheets));
        bound(report, areas, printable);
    }
    return report;
}

void CheckDrawingFits(const TClubJob& job, const TClubSheetsRequest& request) {
    // Copies share their shape: each shape's area is measured once.
    std::map<const TTemplate*, double> areas;
    double total = 0;
    for (const TClubTemplate& t : job.templates) {
        auto found = areas.find(t.shape.storage());
        if (found == areas.end()) {
            found = areas.emplace(t.shape.storage(), outlineArea(t.shape->outline())).first;
        }
        total += found->second;
    }
    // No page holds more of the templates than its own area, packed or tiled: so many pages
    // at least lie side by side, or so long a roll at least.
    double extentMm = 0;
    std::string what;
    if (request.roll) {
        const double width = request.widthMm - 2 * request.marginMm;
        if (!(width > 0)) {
            return; // refused by the packing, with its own words
        }
        extentMm = total / width;
        what = "a roll at least " + std::to_string(std::lround(extentMm / 1000)) + " m long";
    } else {
        // A packed sheet, and a tile page too, holds templates inside its margins only.
        const double page = (request.widthMm - 2 * request.marginMm) *
                            (request.heightMm - 2 * request.marginMm);
        if (!(request.widthMm > 2 * request.marginMm && request.heightMm > 2 * request.marginMm)) {
            return; // refused by the packing, with its own words
        }
        const double pages = std::ceil(total / page * (1 - 1e-9));
        extentMm = pages * (request.widthMm + TSideBySide::GapMm) - TSideBySide::GapMm;
        what = "at least " + std::to_string(static_cast<long long>(pages)) + " pages of " +
               PaperCaption(request.paperName) + " side by side, " +
               std::to_string(std::lround(extentMm / 1000)) + " m";
    }
    if (!(extentMm > TVectorFile::MaxCoordinateMm)) {
        return;
    }
    char limit[64];
    std::snprintf(limit, sizeof limit, "%.1f m", TVectorFile::MaxCoordinateMm / 1000);
    TFailure failure((job.club.fileName.empty() ? std::string() : job.club.fileName + ": ") +
                     "the drawing is too large to write: its templates take " + what +
                     ", and a vector file holds at most " + limit + " across and down");
    failure.setHint(request.roll ? "use a wider roll, or split the club into several files"
                                 : "export a PDF, use a larger paper, or split the club into "
                                   "several files");
    throw failure;
}

std::vector<TPaperSuggestion> SuggestPapers(const TClubJob& job, const TClubSheetsRequest& request,
                                            const TPackingReport& report) {
    std::vector<TPaperSuggestion> out;
    if (report.roll || report.sheets <= 1 || job.templates.size() > MaxTemplatesToRepack) {
        return out;
    }
    std::vector<double> areas;
    for (const TClubTemplate& t : job.templates) {
        areas.push_back(outlineArea(t.shape->outline()));
    }
    for (const char* name : {"a4", "letter", "a3", "legal"}) {
        const TPaperSize paper = *PaperByName(name);
        if (name == request.paperName) {
            continue;
        }
        TClubSheetsRequest other = request;
        other.widthMm = paper.widthMm;
        other.heightMm = paper.heightMm;
        other.paperName = paper.name;
        // Tiles and pieces would count other pages: only whole templates are compared.
        other.oversize.kind = TLayoutKind::Page;
        // The first packing only: a search per paper would multiply the time the user
        // allowed, and on that paper the search can only take fewer sheets than it tells.
        other.search.seconds = 0;
        // A paper whose printable area cannot take the templates in fewer sheets is not tried.
        const double width = paper.widthMm - 2 * request.marginMm;
        const double height = paper.heightMm - 2 * request.marginMm;
        if (width <= 0 || height <= 0) {
            continue;
        }
        TPackingReport bounds;
        bound(bounds, areas, width * height);
        if (bounds.lowerBound() >= report.sheets) {
            continue;
        }
        try {
            const TClubSheets sheets = PlanClubJob(job, other);
            if (!sheets.tiles.empty() || sheets.packing.sheets.size() >= report.sheets) {
                continue;
            }
            out.push_back({paper.name, sheets.packing.sheets.size()});
        } catch (const TPackingStopped&) {
            throw;
        } catch (const TFailure&) {
            // a template that does not fit this paper: no suggestion
        }
    }
    return out;
}

std::string PaperCaption(const std::string& paper) {
    std::string caption = paper;
    if (!caption.empty()) {
        caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
    }
    return caption;
}

std::string PackingReportText(const TPackingReport& report,
                              const std::vector<TPaperSuggestion>& suggestions) {
    if (report.roll) {
        return "Packed on " + std::to_string(static_cast<long>(std::lround(report.lengthMm))) +
               " mm of the roll, " + percent(report.utilisation) + " covered";
    }
    std::string text =
        "Packed on " + std::to_string(report.sheets) +
        (report.sheets == 1 ? " sheet, " : " sheets, ") + percent(report.utilisation) +
        " covered; no packing takes fewer than " + std::to_string(report.lowerBound()) +
        " (their area: " + std::to_string(report.areaBound) +
        ", templates on a sheet of their own: " + std::to_string(report.ownSheets) + ")";
    for (const TPaperSuggestion& s : suggestions) {
        text += "; on " + PaperCaption(s.paper) + ": " + std::to_string(s.sheets) +
                (s.sheets == 1 ? " sheet" : " sheets");
    }
    return text;
}

} // namespace clubdeco::club
