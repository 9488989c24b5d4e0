// Templates of a club, packed and drawn page by page.
#include "club/club_sheets.h"

#include "core/failure.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace clubdeco::club {

namespace {

using namespace club_style;

// A rough width of a character as a share of the font's height, for fitting the label.
constexpr double CharWidth = 0.6;
constexpr double LineSpacing = 1.3;
constexpr double LargestLabelMm = 3.5;

std::string endText(const TSectionEnd& end) {
    return end.kind == TEndKind::Circumference ? "C " + end.text : end.text;
}

// The label's font height and the middle of its block, in template millimetres: on the
// sector's axis half way between the arcs, or at the rectangle's centre, as large as fits.
void placeLabel(TClubTemplate& t, const TTemplateShape& s) {
    std::size_t longest = 1;
    for (const std::string& line : t.label) {
        const auto chars = static_cast<std::size_t>(
            std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        longest = std::max(longest, chars);
    }
    const double lines = static_cast<double>(t.label.size());
    double depth = 0, width = 0;
    if (s.shape == TShape::Rectangle) {
        depth = s.heightMm;
        width = s.widthMm;
        t.labelCentre = {s.widthMm / 2, s.heightMm / 2};
    } else {
        depth = s.outerMm - s.innerMm;
        const double middle = (s.innerMm + s.outerMm) / 2;
        // The block's top edge, nearest the apex, is where the sector is narrowest.
        const double top = middle - depth * 0.35;
        width = s.alpha >= std::numbers::pi / 2 ? 2 * top : 2 * top * std::sin(s.alpha);
        t.labelCentre = {0, middle};
    }
    const double byDepth = 0.7 * depth / (lines * LineSpacing);
    const double byWidth = 0.85 * width / (CharWidth * static_cast<double>(longest));
    t.labelHeightMm = std::max(0.5, std::min({LargestLabelMm, byDepth, byWidth}));
}

} // namespace

TPenMm GuidePen() {
    return {GuideColor, GuideWidthMm, {2, 1.5}, TRole::Guide};
}

std::vector<std::string> LabelLines(const TClub& club, std::size_t index, int copy) {
    const TClubSection& section = club.sections.at(index);
    return {club.name, section.name,
            "copy " + std::to_string(copy) + " of " + std::to_string(section.copies),
            endText(section.end1) + " / " + endText(section.end2) + " / " + section.distanceText +
                " cm"};
}

std::vector<TClubTemplate> ClubTemplates(const TClub& club,
                                         const std::vector<TSectionResult>& results) {
    std::vector<TClubTemplate> out;
    for (std::size_t i = 0; i < club.sections.size(); ++i) {
        const TClubSection& section = club.sections[i];
        const TTemplateShape shape = ShapeOf(results.at(i));
        const double tabMm = section.tabCm * 10;
        TClubTemplate base;
        base.section = i;
        base.copies = section.copies;
        base.sectionName = section.name;
        base.shape = shape.shape;
        try {
            base.outline = OutlinePath(shape, tabMm);
        } catch (const TFailure& failure) {
            // The message goes on after the section's name: it starts in lower case there.
            std::string what = failure.what();
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
            throw TFailure(club.fileName + ": section '" + section.name + "': " + what);
        }
        base.fold = FoldPath(shape, tabMm);
        base.guides = GuidePaths(shape, section.stripes, section.bands, section.notches);
        for (int copy = 1; copy <= section.copies; ++copy) {
            TClubTemplate t = base;
            t.copy = copy;
            t.label = LabelLines(club, i, copy);
            placeLabel(t, shape);
            out.push_back(std::move(t));
        }
    }
    return out;
}

TTransformMm TClubSheets::PageTransform(const TPlacement& placement) const {
    return TTransformMm::Translation(marginMm, marginMm).after(placement.transform);
}

namespace {

// One decimal, C locale.
std::string millimetres(double value) {
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

// The packing, with a template that fits nowhere named by its section.
TPacking pack(const std::vector<TClubTemplate>& templates, const TPackOptions& options,
              const std::string& where) {
    std::vector<TPathMm> outlines;
    outlines.reserve(templates.size());
    for (const TClubTemplate& t : templates) {
        outlines.push_back(t.outline);
    }
    try {
        return PackTemplates(outlines, options);
    } catch (const TDoesNotFit& failure) {
        const TClubTemplate& t = templates.at(failure.item);
        throw TFailure("section '" + t.sectionName + "': its template, " + failure.sizeText +
                       ", does not fit " + where + " in any rotation");
    }
}

} // namespace

TClubSheets PlanSheets(const std::vector<TClubTemplate>& templates, double pageWidthMm,
                       double pageHeightMm, double marginMm) {
    TClubSheets sheets;
    sheets.pageWidthMm = pageWidthMm;
    sheets.pageHeightMm = pageHeightMm;
    sheets.marginMm = marginMm;
    const double width = pageWidthMm - 2 * marginMm, height = pageHeightMm - 2 * marginMm;
    sheets.packing = pack(templates, {width, height},
                          "the page's printable area (" + millimetres(width) + " × " +
                              millimetres(height) + " mm)");
    return sheets;
}

TClubSheets PlanRoll(const std::vector<TClubTemplate>& templates, double rollWidthMm,
                     double marginMm) {
    TClubSheets sheets;
    sheets.roll = true;
    sheets.pageWidthMm = rollWidthMm;
    sheets.marginMm = marginMm;
    const double width = rollWidthMm - 2 * marginMm;
    sheets.packing = pack(templates, {width, std::numeric_limits<double>::infinity()},
                          "the roll's width inside its margins (" + millimetres(width) + " mm)");
    sheets.pageHeightMm = sheets.packing.usedLengthMm + 2 * marginMm;
    return sheets;
}

void DrawClubSheets(TPageSurface& surface, const std::vector<TClubTemplate>& templates,
                    const TClubSheets& sheets) {
    const TPenMm cut{Black, CutWidthMm, {}, TRole::Cut};
    const TPenMm fold{FoldColor, GuideWidthMm, {3, 1.5}, TRole::Fold};
    for (const std::vector<TPlacement>& page : sheets.packing.sheets) {
        surface.BeginPage(sheets.pageWidthMm, sheets.pageHeightMm);
        for (const TPlacement& placement : page) {
            const TClubTemplate& t = templates.at(placement.item);
            const TTransformMm m = sheets.PageTransform(placement);
            surface.Stroke(Transformed(t.outline, m), cut);
            if (!t.fold.segments.empty()) {
                surface.Stroke(Transformed(t.fold, m), fold);
            }
            for (const TPathMm* guides : {&t.guides.stripes, &t.guides.bands, &t.guides.notches}) {
                if (!guides->segments.empty()) {
                    surface.Stroke(Transformed(*guides, m), GuidePen());
                }
            }
            // The text turns with the template: the image of the template's x axis. Turned
            // past a quarter either way it would read upside down, so it turns half round
            // more and its lines run from the block's other end.
            double angle = std::atan2(-m.b, m.a);
            const bool flipped = std::cos(angle) < -1e-9;
            angle += flipped ? std::numbers::pi : 0;
            const double h = t.labelHeightMm;
            const double half = h * LineSpacing * static_cast<double>(t.label.size()) / 2;
            for (std::size_t i = 0; i < t.label.size(); ++i) {
                TTextMm text;
                const double down = h * LineSpacing * static_cast<double>(i) + h;
                const double baseline =
                    flipped ? t.labelCentre.y + half - down : t.labelCentre.y - half + down;
                text.at = m({t.labelCentre.x, baseline});
                text.heightMm = h;
                text.text = t.label[i];
                text.angle = angle;
                text.anchor = TTextMm::Anchor::Middle;
                text.color = LabelColor;
                text.role = TRole::Label;
                surface.Text(text);
            }
        }
        surface.EndPage();
    }
}

} // namespace clubdeco::club
