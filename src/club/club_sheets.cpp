// Templates of a club, packed and drawn page by page.
#include "club/club_sheets.h"

#include "core/decimal_text.h"
#include "core/failure.h"
#include "core/message_text.h"
#include "layout/compose.h"
#include "layout/front_end_words.h"
#include "layout/path_queries.h"
#include "layout/sector.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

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

// A failure's message after "section 'NAME': ", where it starts in lower case.
TFailure sectionFailure(const std::string& section, const std::string& message) {
    std::string what = message;
    if (!what.empty()) {
        what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    }
    return TFailure("section '" + MessageText(section) + "': " + what);
}

} // namespace

std::vector<std::string> LabelLines(const TClub& club, std::size_t index, int copy) {
    const TClubSection& section = club.sections.at(index);
    // A long name would run off its template and the sheet: it is cut with an ellipsis.
    return {MessageText(club.name, LabelNameLength), MessageText(section.name, LabelNameLength),
            "copy " + std::to_string(copy) + " of " + std::to_string(section.copies),
            endText(section.end1) + " / " + endText(section.end2) + " / " + section.distanceText +
                " cm"};
}

void CheckSectionTemplates(const TClub& club, const std::vector<TSectionResult>& results) {
    for (std::size_t i = 0; i < club.sections.size(); ++i) {
        const TClubSection& section = club.sections[i];
        try {
            OutlinePath(ShapeOf(results.at(i)), section.tabCm * 10);
        } catch (const TFailure& failure) {
            throw TFailure(club.fileName + ": " +
                           sectionFailure(section.name, failure.what()).what());
        }
    }
}

std::vector<TClubTemplate> ClubTemplates(const TClub& club,
                                         const std::vector<TSectionResult>& results) {
    std::size_t count = 0;
    for (const TClubSection& section : club.sections) {
        count += static_cast<std::size_t>(section.copies);
    }
    // Bounded work: packing grows faster than the templates' number.
    if (count > MaxClubTemplates) {
        TFailure failure(club.fileName + ": the club has " + std::to_string(count) +
                         " templates (the copies of all its sections); at most " +
                         std::to_string(MaxClubTemplates) + " are laid out at once");
        failure.setHint("split the club into several files");
        throw failure;
    }
    std::vector<TClubTemplate> out;
    out.reserve(count);
    for (std::size_t i = 0; i < club.sections.size(); ++i) {
        const TClubSection& section = club.sections[i];
        const TTemplateShape shape = ShapeOf(results.at(i));
        const double tabMm = section.tabCm * 10;
        TClubTemplate base;
        base.section = i;
        base.copies = section.copies;
        base.sectionName = section.name;
        base.shape = shape.shape;
        base.geometry = shape;
        base.sectionTabMm = tabMm;
        try {
            base.outline = OutlinePath(shape, tabMm);
        } catch (const TFailure& failure) {
            throw TFailure(club.fileName + ": " +
                           sectionFailure(section.name, failure.what()).what());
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

constexpr double AngleSlack = 1e-9;

// The parts of a whole template's guides that lie on one of its pieces: a sector's piece
// between the angles `from` and `to` (from the axis, positive towards +x), a rectangle's strip
// between x = from and x = to. A line across the cut (a stripe on it) belongs to neither
// piece; a mark on it (a notch) to the piece after it, or to the last.
TPathMm guidesOnPiece(const TPathMm& guides, TShape shape, double from, double to, bool last,
                      bool marks) {
    TPathMm out;
    auto keeps = [&](double at) {
        if (!marks) {
            return at > from + AngleSlack && at < to - AngleSlack;
        }
        return at >= from - AngleSlack && (at < to - AngleSlack || (last && at <= to + AngleSlack));
    };
    for (const TSegmentMm& segment : guides.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            if (shape == TShape::Sector) {
                const TPointMm mid{(line->from.x + line->to.x) / 2,
                                   (line->from.y + line->to.y) / 2};
                if (keeps(std::atan2(mid.x, mid.y))) {
                    out.segments.push_back(*line);
                }
            } else if (std::fabs(line->to.x - line->from.x) < 1e-9) {
                if (keeps(line->from.x)) {
                    out.segments.push_back(*line);
                }
            } else {
                // A band across the strip: the part over it.
                const double lo = std::max(std::min(line->from.x, line->to.x), from);
                const double hi = std::min(std::max(line->from.x, line->to.x), to);
                if (hi > lo) {
                    out.segments.push_back(TLineMm{{lo, line->from.y}, {hi, line->to.y}});
                }
            }
            continue;
        }
        // An arc about the apex, in the arc's angles: the axis is −π/2.
        const auto& arc = std::get<TArcMm>(segment);
        const double start = std::min(arc.startAngle, arc.startAngle + arc.sweep);
        const double end = std::max(arc.startAngle, arc.startAngle + arc.sweep);
        const double lo = std::max(start, from - std::numbers::pi / 2);
        const double hi = std::min(end, to - std::numbers::pi / 2);
        if (hi > lo + AngleSlack) {
            out.segments.push_back(TArcMm{arc.centre, arc.radius, lo, hi - lo});
        }
    }
    return out;
}

} // namespace

std::vector<TClubTemplate> CutInPieces(const TClubTemplate& whole, int count, double tabMm) {
    const TTemplateShape& s = whole.geometry;
    std::vector<TClubTemplate> out;
    for (int k = 0; k < count; ++k) {
        TClubTemplate t = whole;
        t.piece = TClubPiece{k + 1, count};
        const bool last = k + 1 == count;
        // The last piece closes the decoration round the club: with the section's own tab
        // when it has one.
        const double tab = last && whole.sectionTabMm > 0 ? whole.sectionTabMm : tabMm;
        TTemplateShape own = s;
        double from = 0, to = 0;
        if (s.shape == TShape::Rectangle) {
            own.widthMm = s.widthMm / count;
            from = k * own.widthMm;
            to = last ? s.widthMm : from + own.widthMm;
            t.fromSection = TTransformMm::Translation(-from, 0);
            t.outline = OutlinePath(own, tab);
            t.fold = FoldPath(own, tab);
        } else {
            const double span = 2 * s.alpha / count;
            from = -s.alpha + k * span;
            to = last ? s.alpha : from + span;
            own.alpha = span / 2;
            if (tab >= s.outerMm) {
                throw TFailure("The tab is wider than the template's outer radius");
            }
            // Turned back by its middle angle, every piece hangs symmetric about the axis.
            t.fromSection = TTransformMm::Rotation(-(from + to) / 2);
            const TPieceMm piece{{s.innerMm, s.outerMm, own.alpha}, -own.alpha, own.alpha, tab};
            t.outline = PieceOutline(piece);
            t.fold = tab > 0 ? TPathMm{{PieceFoldLine(piece)}} : TPathMm{};
        }
        const TShape shape = s.shape;
        t.guides.stripes = Transformed(
            guidesOnPiece(whole.guides.stripes, shape, from, to, last, false), t.fromSection);
        t.guides.bands = Transformed(
            guidesOnPiece(whole.guides.bands, shape, from, to, last, false), t.fromSection);
        t.guides.notches = Transformed(
            guidesOnPiece(whole.guides.notches, shape, from, to, last, true), t.fromSection);
        // After "copy K of N": which piece of the copy this is.
        t.label.insert(t.label.begin() + std::min<std::ptrdiff_t>(3, std::ssize(t.label)),
                       "piece " + std::to_string(k + 1) + " of " + std::to_string(count));
        placeLabel(t, own);
        out.push_back(std::move(t));
    }
    return out;
}

namespace {

// What to tell the user of a template too large for every sheet.
TFailure tooLarge(const TClubTemplate& t, const std::string& size, const std::string& where,
                  const std::string& hint) {
    TFailure failure("section '" + MessageText(t.sectionName) + "': its template, " + size +
                     ", does not fit " + where + " in any rotation");
    failure.setHint(hint);
    return failure;
}

// Packs the templates in `sheets` on areas `width` × `height` (infinite for a roll); a
// template that fits none is tiled by `tile`, cut in pieces or refused, as `oversize` says.
void planInto(TClubSheets& sheets, double width, double height, const TOversizeRules& oversize,
              const std::string& where,
              const std::function<TTilesPlan(const TClubTemplate&)>& tile) {
    const bool roll = !std::isfinite(height);
    std::vector<TClubTemplate>& items = sheets.templates;
    std::vector<bool> tiled(items.size(), false);
    while (true) {
        std::vector<std::size_t> packed;
        std::vector<TPathMm> outlines;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!tiled[i]) {
                packed.push_back(i);
                outlines.push_back(items[i].outline);
            }
        }
        try {
            sheets.packing = PackTemplates(outlines, {width, height});
            for (std::vector<TPlacement>& sheet : sheets.packing.sheets) {
                for (TPlacement& placement : sheet) {
                    placement.item = packed.at(placement.item);
                }
            }
            break;
        } catch (const TDoesNotFit& failure) {
            const TClubTemplate t = items.at(packed.at(failure.item));
            if (oversize.kind == TLayoutKind::Page || t.piece) {
                throw tooLarge(t, failure.sizeText, where,
                               roll ? "cut it in pieces with " + LayoutChoice("pieces") +
                                          ", or use a wider roll"
                                    : "print it over pages of its own with " +
                                          LayoutChoice("tiles") + ", or cut it in pieces with " +
                                          LayoutChoice("pieces"));
            }
            if (oversize.kind == TLayoutKind::Tiles) {
                if (roll || !tile) {
                    throw tooLarge(t, failure.sizeText, where,
                                   "tiles need pages: cut it in pieces with " +
                                       LayoutChoice("pieces"));
                }
                // Every copy of the section goes on pages of its own.
                for (std::size_t i = 0; i < items.size(); ++i) {
                    tiled[i] = tiled[i] || items[i].section == t.section;
                }
                continue;
            }
            // The fewest equal pieces whose every shape fits an empty sheet (the first and
            // the last differ only by their tab).
            std::optional<int> count;
            for (int n = 2; n <= MaxPieces && !count; ++n) {
                std::vector<TClubTemplate> pieces;
                try {
                    pieces = CutInPieces(t, n, oversize.tabMm);
                } catch (const TFailure& f) {
                    throw sectionFailure(t.sectionName, f.what());
                }
                try {
                    PackTemplates({pieces.front().outline, pieces.back().outline}, {width, height});
                    count = n;
                } catch (const TDoesNotFit&) {
                }
            }
            if (!count) {
                TFailure refusal("section '" + MessageText(t.sectionName) + "': even in " +
                                 std::to_string(MaxPieces) + " pieces its template, " +
                                 failure.sizeText + ", does not fit " + where);
                refusal.setHint(roll ? "use a wider roll"
                                     : "print it over pages of its own with " +
                                           LayoutChoice("tiles"));
                throw refusal;
            }
            std::vector<TClubTemplate> cut;
            std::vector<bool> cutTiled;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].section == t.section && !items[i].piece) {
                    for (TClubTemplate& piece : CutInPieces(items[i], *count, oversize.tabMm)) {
                        cut.push_back(std::move(piece));
                        cutTiled.push_back(false);
                    }
                } else {
                    cut.push_back(std::move(items[i]));
                    cutTiled.push_back(tiled[i]);
                }
            }
            items = std::move(cut);
            tiled = std::move(cutTiled);
        }
    }
    // The copies of a section share its outline and so its plan: planned once, and the pages
    // of all copies counted before anything is drawn.
    std::map<std::size_t, TTilesPlan> plans;
    std::size_t pages = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!tiled[i]) {
            continue;
        }
        auto plan = plans.find(items[i].section);
        if (plan == plans.end()) {
            try {
                plan = plans.emplace(items[i].section, tile(items[i])).first;
            } catch (const TFailure& f) {
                throw sectionFailure(items[i].sectionName, f.what());
            }
        }
        pages += plan->second.pages.size();
        if (pages > MaxClubTilePages) {
            TFailure refusal("the tiled templates take more than " +
                             std::to_string(MaxClubTilePages) +
                             " pages; at most that many are printed at once");
            refusal.setHint("print fewer copies at a time, or cut the templates in pieces with "
                            "--layout pieces");
            throw refusal;
        }
        sheets.tiles.push_back({i, plan->second, {oversize.rulers}});
    }
}

} // namespace

std::size_t TClubSheets::pageCount() const {
    std::size_t pages = packing.sheets.size();
    for (const TClubTiles& t : tiles) {
        pages += t.plan.pages.size();
    }
    return pages;
}

TClubSheets PlanSheets(const std::vector<TClubTemplate>& templates, double pageWidthMm,
                       double pageHeightMm, double marginMm, const TOversizeRules& oversize,
                       const std::string& paperName, const std::string& note) {
    TClubSheets sheets;
    sheets.pageWidthMm = pageWidthMm;
    sheets.pageHeightMm = pageHeightMm;
    sheets.marginMm = marginMm;
    sheets.templates = templates;
    sheets.note = note;
    const double width = pageWidthMm - 2 * marginMm;
    const double height = pageHeightMm - 2 * marginMm - (note.empty() ? 0 : NoteStripMm);
    // Tile pages lie as the sheets do: every page of a club has one size. Turning the
    // template every degree makes up for the orientation.
    TTilesRequest request;
    request.rules = {{paperName, pageWidthMm, pageHeightMm}, marginMm, 0};
    request.overlapMm = oversize.overlapMm;
    request.orientation = TOrientation::Portrait;
    planInto(sheets, width, height, oversize,
             "the page's printable area (" + FixedText(width, 1) + " × " + FixedText(height, 1) +
                 " mm)",
             [&](const TClubTemplate& t) { return PlanTiles(t.outline, request); });
    return sheets;
}

TClubSheets PlanRoll(const std::vector<TClubTemplate>& templates, double rollWidthMm,
                     double marginMm, const TOversizeRules& oversize) {
    TClubSheets sheets;
    sheets.roll = true;
    sheets.pageWidthMm = rollWidthMm;
    sheets.marginMm = marginMm;
    sheets.templates = templates;
    const double width = rollWidthMm - 2 * marginMm;
    planInto(sheets, width, std::numeric_limits<double>::infinity(), oversize,
             "the roll's width inside its margins (" + FixedText(width, 1) + " mm)", nullptr);
    sheets.pageHeightMm = sheets.packing.usedLengthMm + 2 * marginMm;
    return sheets;
}

namespace {

TPenMm cutPen() {
    return {Black, CutWidthMm, {}, TRole::Cut};
}
TPenMm foldPen() {
    return {FoldColor, GuideWidthMm, {3, 1.5}, TRole::Fold};
}

// A template's fold line and guides under `m`, each clipped to `window` when one is given.
void drawLines(TPageSurface& surface, const TClubTemplate& t, const TTransformMm& m,
               const std::optional<TBoxMm>& window) {
    auto stroke = [&](const TPathMm& path, const TPenMm& pen) {
        const TPathMm placed =
            window ? Clipped(Transformed(path, m), *window) : Transformed(path, m);
        if (!placed.segments.empty()) {
            surface.Stroke(placed, pen);
        }
    };
    stroke(t.fold, foldPen());
    for (const TPathMm* guides : {&t.guides.stripes, &t.guides.bands, &t.guides.notches}) {
        stroke(*guides, GuidePen());
    }
}

void drawTemplate(TPageSurface& surface, const TClubTemplate& t, const TTransformMm& m) {
    surface.Stroke(Transformed(t.outline, m), cutPen());
    drawLines(surface, t, m, std::nullopt);
    // The text turns with the template: the image of the template's x axis. Turned past a
    // quarter either way it would read upside down, so it turns half round more and its
    // lines run from the block's other end.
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

/// Passes a tile layout's pages on, adding on each the template's fold line and guides,
/// clipped to the page's window as its cut line is.
class TTileLines : public TPageSurface {
  public:
    TTileLines(TPageSurface& out, const TClubTemplate& t, const TTilesPlan& plan)
        : out_(out), template_(t), plan_(plan) {}

    void BeginPage(double widthMm, double heightMm) override { out_.BeginPage(widthMm, heightMm); }
    void Stroke(const TPathMm& path, const TPenMm& pen) override { out_.Stroke(path, pen); }
    void Fill(const TPathMm& path, Color color, TRole role) override {
        out_.Fill(path, color, role);
    }
    void Text(const TTextMm& text) override { out_.Text(text); }
    void EndPage() override {
        const TTilePage& page = plan_.pages.at(page_++);
        drawLines(out_, template_, page.transform, page.window);
        out_.EndPage();
    }

  private:
    TPageSurface& out_;
    const TClubTemplate& template_;
    const TTilesPlan& plan_;
    std::size_t page_ = 0;
};

// The straight edge whose length the first tile page states: the left edge, the distance.
TLineMm leftEdge(const TTemplateShape& s) {
    if (s.shape == TShape::Rectangle) {
        return {{0, 0}, {0, s.heightMm}};
    }
    return {PolarPoint(s.innerMm, -s.alpha), PolarPoint(s.outerMm, -s.alpha)};
}

} // namespace

void DrawClubSheets(TPageSurface& surface, const std::vector<TClubTemplate>& templates,
                    const TClubSheets& sheets) {
    const std::vector<TClubTemplate>& planned =
        sheets.templates.empty() ? templates : sheets.templates;
    for (const std::vector<TPlacement>& page : sheets.packing.sheets) {
        surface.BeginPage(sheets.pageWidthMm, sheets.pageHeightMm);
        for (const TPlacement& placement : page) {
            drawTemplate(surface, planned.at(placement.item), sheets.PageTransform(placement));
        }
        if (!sheets.note.empty()) {
            // In the strip kept free below the templates, on the margin's line.
            TTextMm text;
            text.heightMm = NoteStripMm / 2;
            text.at = {sheets.marginMm, sheets.pageHeightMm - sheets.marginMm - NoteStripMm / 4};
            text.text = sheets.note;
            text.color = LabelColor;
            text.role = TRole::Label;
            surface.Text(text);
        }
        surface.EndPage();
    }
    for (const TClubTiles& tiles : sheets.tiles) {
        const TClubTemplate& t = planned.at(tiles.item);
        // The pages' labels name the club, the section and the copy.
        std::string names;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, t.label.size()); ++i) {
            names += (i == 0 ? "" : " \xC2\xB7 ") + t.label[i];
        }
        if (!sheets.note.empty()) {
            names += " \xC2\xB7 " + sheets.note;
        }
        TTileLines lines(surface, t, tiles.plan);
        DrawTiles(lines, tiles.plan, TTemplateMm{t.outline, leftEdge(t.geometry), names, {}},
                  tiles.marks);
    }
}

} // namespace clubdeco::club
