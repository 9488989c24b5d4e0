#include "layout/compose.h"

#include "core/decimal_text.h"
#include "layout/page_fit.h"
#include "layout/path_queries.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace clubdeco {

using namespace layout_style;

const char* const ScaleBoxInstruction = "Print at 100 % (actual size), then measure: inside 100 "
                                        "\xC3\x97 50 mm, outside 4 \xC3\x97 2 in.";

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double LabelHeightMm = 3.5;
constexpr double SmallTextMm = 2.2;
constexpr double RulerTextMm = 1.8;
// A rough width of a character as a share of the font's height: enough for the label search
// to keep text clear of the outline.
constexpr double CharWidth = 0.55;
constexpr double ClearanceMm = 1.5;

TPenMm CutPen() {
    return {Black, CutWidthMm, {}, TRole::Cut};
}
TPenMm MarkPen(double width = MarkWidthMm) {
    return {MarkColor, width, {}, TRole::Mark};
}

/// How far outside a radial line a point may lie and still count as on it: rounding, not
/// paper.
constexpr double OnEdgeMm = 1e-7;

/// The signed distance of `p` from the radial line at `angle`, positive towards larger angles
/// (within half a turn).
double BeyondRay(TPointMm p, double angle) {
    return p.x * std::cos(angle) - p.y * std::sin(angle);
}

/// The part of a line within the wedge, whose two half-planes are linear along it.
std::optional<TLineMm> LineInWedge(const TLineMm& line, double from, double to) {
    double s0 = 0, s1 = 1;
    // Inside: BeyondRay(p, from) ≥ 0 and −BeyondRay(p, to) ≥ 0.
    for (const auto& [angle, sign] : {std::pair{from, 1.0}, std::pair{to, -1.0}}) {
        const double g0 = sign * BeyondRay(line.from, angle) + OnEdgeMm;
        const double g1 = sign * BeyondRay(line.to, angle) + OnEdgeMm;
        if (g0 < 0 && g1 < 0) {
            return std::nullopt;
        }
        if (g0 < 0) {
            s0 = std::max(s0, g0 / (g0 - g1));
        } else if (g1 < 0) {
            s1 = std::min(s1, g0 / (g0 - g1));
        }
    }
    if (s0 > s1) {
        return std::nullopt;
    }
    auto at = [&](double s) {
        return TPointMm{line.from.x + s * (line.to.x - line.from.x),
                        line.from.y + s * (line.to.y - line.from.y)};
    };
    return TLineMm{at(s0), at(s1)};
}

TBoxMm Box(double left, double top, double width, double height) {
    return {left, top, left + width, top + height, false};
}
TBoxMm Inflated(const TBoxMm& box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by, false};
}
bool Overlaps(const TBoxMm& a, const TBoxMm& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::size_t CharCount(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

TPathMm Rectangle(const TBoxMm& b) {
    TPathMm path;
    path.segments = {TLineMm{{b.left, b.top}, {b.right, b.top}},
                     TLineMm{{b.right, b.top}, {b.right, b.bottom}},
                     TLineMm{{b.right, b.bottom}, {b.left, b.bottom}},
                     TLineMm{{b.left, b.bottom}, {b.left, b.top}}};
    return path;
}

enum class TWhere { Outside, Inside, Anywhere };

/// Finds room on a page for labels, rulers and the scale box: inside the margins, clear of
/// the cut lines and of what is already placed, nearest a corner.
class TPlacer {
  public:
    TPlacer(const TBoxMm& window, TPathMm obstacles, TPathMm area)
        : window_(window), obstacles_(std::move(obstacles)), area_(std::move(area)) {}

    void take(const TBoxMm& box) { taken_.push_back(box); }

    /// The top-left corner of a free box of that size; falls back to overlapping the outline,
    /// then to the window's corner.
    TPointMm place(double width, double height, TWhere where) {
        const double step = 2.5;
        std::vector<TPointMm> spots;
        for (double y = window_.top; y + height <= window_.bottom + 1e-9; y += step) {
            for (double x = window_.left; x + width <= window_.right + 1e-9; x += step) {
                spots.push_back({x, y});
            }
        }
        // Flush against the right and bottom margins too, not only on the lattice.
        for (double y = window_.top; y + height <= window_.bottom + 1e-9; y += step) {
            spots.push_back({window_.right - width, y});
        }
        for (double x = window_.left; x + width <= window_.right + 1e-9; x += step) {
            spots.push_back({x, window_.bottom - height});
        }
        spots.push_back({window_.right - width, window_.bottom - height});
        auto cornerDistance = [&](TPointMm p) {
            const double dx = std::min(p.x - window_.left, window_.right - (p.x + width));
            const double dy = std::min(p.y - window_.top, window_.bottom - (p.y + height));
            return dx + dy;
        };
        // Each spot's distance computed once, not at every comparison; the stable sort keeps
        // the lattice's order among equals as before.
        std::vector<std::pair<double, TPointMm>> keyed;
        keyed.reserve(spots.size());
        for (TPointMm p : spots) {
            keyed.emplace_back(cornerDistance(p), p);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < spots.size(); ++i) {
            spots[i] = keyed[i].second;
        }
        // First clear of the outline on the side asked for, then clear of it on either side
        // (a page wholly inside a template has no outside), then anywhere free.
        for (int level = 0; level < 3; ++level) {
            for (TPointMm p : spots) {
                const TBoxMm box = Box(p.x, p.y, width, height);
                if (std::any_of(taken_.begin(), taken_.end(),
                                [&](const TBoxMm& t) { return Overlaps(t, box); })) {
                    continue;
                }
                if (level < 2 && touchesObstacle(Inflated(box, ClearanceMm))) {
                    continue;
                }
                if (level == 0 && where != TWhere::Anywhere) {
                    const bool inside = Contains(area_, {p.x + width / 2, p.y + height / 2});
                    if (inside != (where == TWhere::Inside)) {
                        continue;
                    }
                }
                take(box);
                return p;
            }
        }
        return {window_.left, window_.top};
    }

  private:
    // Touches(obstacles_, box), skipping the segments that lie clearly beyond the box.
    bool touchesObstacle(const TBoxMm& box) const {
        return std::any_of(
            obstacles_.segments.begin(), obstacles_.segments.end(),
            [&](const TSegmentMm& s) { return mayTouch(s, box) && Touches(s, box); });
    }

    // False only where the segment lies clearly beyond the box, by far more than the
    // rounding Touches allows for: a line whose own box is apart from it, an arc whose circle
    // passes wholly outside or wholly round it (squared distances from the centre, no angles).
    static bool mayTouch(const TSegmentMm& segment, const TBoxMm& box) {
        constexpr double slack = 1e-3;
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            return std::max(line->from.x, line->to.x) >= box.left - slack &&
                   std::min(line->from.x, line->to.x) <= box.right + slack &&
                   std::max(line->from.y, line->to.y) >= box.top - slack &&
                   std::min(line->from.y, line->to.y) <= box.bottom + slack;
        }
        const auto& arc = std::get<TArcMm>(segment);
        const double cx = arc.centre.x, cy = arc.centre.y;
        const double nx = std::clamp(cx, box.left, box.right) - cx;
        const double ny = std::clamp(cy, box.top, box.bottom) - cy;
        const double fx = std::max(std::abs(box.left - cx), std::abs(box.right - cx));
        const double fy = std::max(std::abs(box.top - cy), std::abs(box.bottom - cy));
        const double outer = arc.radius + slack, inner = arc.radius - slack;
        if (nx * nx + ny * ny > outer * outer) {
            return false; // the box lies outside the circle
        }
        return !(inner > 0 && fx * fx + fy * fy < inner * inner); // or inside it
    }

    TBoxMm window_;
    TPathMm obstacles_;
    TPathMm area_;
    std::vector<TBoxMm> taken_;
};

/// Lines of text from the top-left corner of their box.
TBoxMm TextBlockSize(const std::vector<std::string>& lines, double height) {
    std::size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, CharCount(line));
    }
    return Box(0, 0, CharWidth * height * static_cast<double>(longest),
               1.3 * height * static_cast<double>(lines.size()));
}

void DrawTextBlock(TPageSurface& surface, TPointMm topLeft, const std::vector<std::string>& lines,
                   double height) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TTextMm text;
        text.at = {topLeft.x, topLeft.y + 1.3 * height * static_cast<double>(i) + height};
        text.heightMm = height;
        text.text = lines[i];
        text.color = LabelColor;
        surface.Text(text);
    }
}

void PlaceLabel(TPageSurface& surface, TPlacer& placer, const std::vector<std::string>& lines,
                TWhere where) {
    const TBoxMm size = TextBlockSize(lines, LabelHeightMm);
    DrawTextBlock(surface, placer.place(size.width(), size.height(), where), lines, LabelHeightMm);
}

/// 100 mm with a tick every millimetre, longer every 5 and 10, numbered every 10.
void PlaceRulers(TPageSurface& surface, TPlacer& placer) {
    auto tick = [](int mm) { return mm % 10 == 0 ? 4.0 : mm % 5 == 0 ? 2.5 : 1.5; };
    const int length = static_cast<int>(RulerLengthMm);
    {
        // Along x: the scale line at the box's bottom, ticks up, numbers above them.
        const TPointMm at = placer.place(RulerLengthMm + 12, 8, TWhere::Anywhere);
        const double x0 = at.x + 2, base = at.y + 8;
        TPathMm path;
        path.segments.push_back(TLineMm{{x0, base}, {x0 + RulerLengthMm, base}});
        for (int mm = 0; mm <= length; ++mm) {
            path.segments.push_back(TLineMm{{x0 + mm, base}, {x0 + mm, base - tick(mm)}});
        }
        surface.Stroke(path, MarkPen(0.1));
        for (int mm = 0; mm <= length; mm += 10) {
            TTextMm text;
            text.at = {x0 + mm, base - 4.6};
            text.heightMm = RulerTextMm;
            text.text = std::to_string(mm);
            text.anchor = TTextMm::Anchor::Middle;
            text.color = MarkColor;
            text.role = TRole::Mark;
            surface.Text(text);
        }
        TTextMm unit;
        unit.at = {x0 + RulerLengthMm + 3, base};
        unit.heightMm = RulerTextMm;
        unit.text = "mm";
        unit.color = MarkColor;
        unit.role = TRole::Mark;
        surface.Text(unit);
    }
    {
        // Along y: the scale line at the box's left, ticks to the right, numbers beside them.
        const TPointMm at = placer.place(10, RulerLengthMm + 8, TWhere::Anywhere);
        const double x0 = at.x, y0 = at.y + 2;
        TPathMm path;
        path.segments.push_back(TLineMm{{x0, y0}, {x0, y0 + RulerLengthMm}});
        for (int mm = 0; mm <= length; ++mm) {
            path.segments.push_back(TLineMm{{x0, y0 + mm}, {x0 + tick(mm), y0 + mm}});
        }
        surface.Stroke(path, MarkPen(0.1));
        for (int mm = 0; mm <= length; mm += 10) {
            TTextMm text;
            text.at = {x0 + 4.6, y0 + mm + RulerTextMm / 2};
            text.heightMm = RulerTextMm;
            text.text = std::to_string(mm);
            text.color = MarkColor;
            text.role = TRole::Mark;
            surface.Text(text);
        }
        TTextMm unit;
        unit.at = {x0, y0 + RulerLengthMm + 2 + RulerTextMm};
        unit.heightMm = RulerTextMm;
        unit.text = "mm";
        unit.color = MarkColor;
        unit.role = TRole::Mark;
        surface.Text(unit);
    }
}

/// The scale box with its instruction below it, where the page has room.
void PlaceScaleBox(TPageSurface& surface, TPlacer& placer, const TBoxMm& window) {
    const double textW =
        CharWidth * SmallTextMm * static_cast<double>(CharCount(ScaleBoxInstruction));
    const double width = std::min(std::max(ScaleOuterWMm, textW), window.width());
    const double height = ScaleOuterHMm + 2 * SmallTextMm;
    const TPointMm at = placer.place(width, height, TWhere::Anywhere);
    const TBoxMm outer = Box(at.x, at.y, ScaleOuterWMm, ScaleOuterHMm);
    const TBoxMm inner =
        Box(at.x + (ScaleOuterWMm - ScaleInnerWMm) / 2, at.y + (ScaleOuterHMm - ScaleInnerHMm) / 2,
            ScaleInnerWMm, ScaleInnerHMm);
    surface.Stroke(Rectangle(outer), MarkPen());
    surface.Stroke(Rectangle(inner), MarkPen());
    TTextMm text;
    text.at = {at.x, at.y + ScaleOuterHMm + 1.6 * SmallTextMm};
    text.heightMm = SmallTextMm;
    text.text = ScaleBoxInstruction;
    text.color = LabelColor;
    surface.Text(text);
}

/// The distance entered, written along the straight edge just inside the outline.
void DrawCheckLength(TPageSurface& surface, const TTemplateMm& shape, const TTransformMm& t,
                     const TBoxMm& window) {
    if (!shape.checkEdge) {
        return;
    }
    const TLineMm edge{t(shape.checkEdge->from), t(shape.checkEdge->to)};
    const TPathMm outline = Transformed(shape.outline, t);
    const double dx = edge.to.x - edge.from.x, dy = edge.to.y - edge.from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return;
    }
    const TPointMm mid{(edge.from.x + edge.to.x) / 2, (edge.from.y + edge.to.y) / 2};
    TPointMm inward{-dy / length, dx / length};
    if (!Contains(outline, {mid.x + inward.x, mid.y + inward.y})) {
        inward = {-inward.x, -inward.y};
    }
    // Text reads left to right or downwards, never upside down.
    double angle = std::atan2(-dy, dx);
    if (std::cos(angle) < -1e-9 || (std::abs(std::cos(angle)) <= 1e-9 && std::sin(angle) > 0)) {
        angle += Pi;
    }
    // The glyphs rise from the baseline towards (−sin a, −cos a): put the baseline nearer the
    // edge when they rise inwards, further in when they hang outwards.
    const TPointMm up{-std::sin(angle), -std::cos(angle)};
    const bool risesInwards = up.x * inward.x + up.y * inward.y > 0;
    const double offset = risesInwards ? 1.2 : 1.2 + LabelHeightMm;
    const TPointMm at{mid.x + inward.x * offset, mid.y + inward.y * offset};
    if (!(at.x >= window.left + 3 && at.x <= window.right - 3 && at.y >= window.top + 3 &&
          at.y <= window.bottom - 3)) {
        return;
    }
    TTextMm text;
    text.at = at;
    text.heightMm = LabelHeightMm;
    // The length in template millimetres: the page's transform keeps lengths.
    text.text = FixedText(length, 1) + " mm";
    text.angle = angle;
    text.anchor = TTextMm::Anchor::Middle;
    text.color = LabelColor;
    surface.Text(text);
}

TPathMm RegistrationMark(TPointMm c) {
    const double r = RegistrationRadiusMm, arm = 2 * RegistrationRadiusMm;
    TPathMm path;
    path.segments = {TArcMm{c, r, 0, 2 * Pi}, TLineMm{{c.x - arm, c.y}, {c.x + arm, c.y}},
                     TLineMm{{c.x, c.y - arm}, {c.x, c.y + arm}}};
    return path;
}

} // namespace

TTemplateMm SectorTemplate(const TSectorMm& sector, std::string entries) {
    return {SectorOutline(sector),
            TLineMm{PolarPoint(sector.innerRadius, -sector.halfAngle),
                    PolarPoint(sector.outerRadius, -sector.halfAngle)},
            std::move(entries),
            {}};
}

TPenMm GuidePen() {
    return {
        GuideColor, GuideWidthMm, {std::begin(GuideDashMm), std::end(GuideDashMm)}, TRole::Guide};
}

TPathMm ClippedToWedge(const TPathMm& path, double from, double to) {
    TPathMm out;
    for (const TSegmentMm& segment : path.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            if (const auto part = LineInWedge(*line, from, to)) {
                out.segments.push_back(*part);
            }
            continue;
        }
        const auto& arc = std::get<TArcMm>(segment);
        if (std::hypot(arc.centre.x, arc.centre.y) > OnEdgeMm) {
            // Guides have no arcs but about the apex; any other arc goes by its middle.
            const TPointMm mid = arc.pointAt(arc.startAngle + arc.sweep / 2);
            if (BeyondRay(mid, from) >= 0 && BeyondRay(mid, to) <= 0) {
                out.segments.push_back(arc);
            }
            continue;
        }
        // An arc's angle t is the sector angle less a quarter turn (see ApexArc).
        const double start = arc.startAngle + Pi / 2, end = start + arc.sweep;
        const double lo = std::min(start, end), hi = std::max(start, end);
        const double margin = OnEdgeMm / std::max(arc.radius, 1.0);
        for (int turn = -2; turn <= 2; ++turn) {
            const double a = std::max(lo, from + 2 * Pi * turn - margin);
            const double b = std::min(hi, to + 2 * Pi * turn + margin);
            if (b > a) {
                out.segments.push_back(arc.sweep >= 0 ? ApexArc(arc.radius, a, b)
                                                      : ApexArc(arc.radius, b, a));
            }
        }
    }
    return out;
}

void DrawTiles(TPageSurface& surface, const TTilesPlan& plan, const TTemplateMm& shape,
               const TPageMarks& pageMarks) {
    const double w = plan.windowWidth(), h = plan.windowHeight(), o = plan.overlapMm;
    const int count = static_cast<int>(plan.pages.size());
    for (const TTilePage& page : plan.pages) {
        const TTransformMm toPage = plan.gridToPage(page.column, page.row);
        const TPathMm outline = Transformed(shape.outline, page.transform);
        const TBoxMm window = page.window;
        const TPathMm guides = Clipped(Transformed(shape.guides, page.transform), window);
        // Labels, rulers and the scale box keep clear of the guides too, where there is room.
        TPathMm obstacles = outline;
        obstacles.segments.insert(obstacles.segments.end(), guides.segments.begin(),
                                  guides.segments.end());
        surface.BeginPage(plan.pageWidthMm, plan.pageHeightMm);
        TPlacer placer(window, std::move(obstacles), outline);

        // Overlap strips shared with printed neighbours, in the grid's millimetres.
        struct TNeighbour {
            int dc, dr;
        };
        const double gx = page.column * plan.stepX(), gy = page.row * plan.stepY();
        std::vector<TPointMm> marks;
        TPathMm ticks;
        for (TNeighbour n :
             {TNeighbour{-1, 0}, TNeighbour{1, 0}, TNeighbour{0, -1}, TNeighbour{0, 1}}) {
            if (!plan.pageAt(page.column + n.dc, page.row + n.dr)) {
                continue;
            }
            TBoxMm strip;
            TLineMm seam;
            if (n.dc != 0) {
                const double x = n.dc > 0 ? gx + w - o : gx;
                strip = Box(x, gy, o, h);
                seam = {{x + o / 2, gy}, {x + o / 2, gy + h}};
                for (double at : {0.25, 0.75}) {
                    marks.push_back({x + o / 2, gy + at * h});
                }
            } else {
                const double y = n.dr > 0 ? gy + h - o : gy;
                strip = Box(gx, y, w, o);
                seam = {{gx, y + o / 2}, {gx + w, y + o / 2}};
                for (double at : {0.25, 0.75}) {
                    marks.push_back({gx + at * w, y + o / 2});
                }
            }
            const TBoxMm onPage{toPage({strip.left, strip.top}).x,
                                toPage({strip.left, strip.top}).y,
                                toPage({strip.right, strip.bottom}).x,
                                toPage({strip.right, strip.bottom}).y, false};
            if (o > 0) {
                surface.Fill(Rectangle(onPage), OverlapColor, TRole::Mark);
            }
            placer.take(onPage);
            const TLineMm seamOnPage{toPage(seam.from), toPage(seam.to)};
            const bool vertical = n.dc != 0;
            for (TPointMm p : Crossings(outline, seamOnPage)) {
                const double dx = vertical ? 0 : SeamTickMm, dy = vertical ? SeamTickMm : 0;
                ticks.segments.push_back(TLineMm{{p.x - dx, p.y - dy}, {p.x + dx, p.y + dy}});
            }
        }

        // A page wholly inside the template has no cut line.
        if (const TPathMm cut = Clipped(outline, window); !cut.segments.empty()) {
            surface.Stroke(cut, CutPen());
        }
        if (!guides.segments.empty()) {
            surface.Stroke(guides, GuidePen());
        }
        if (!ticks.segments.empty()) {
            surface.Stroke(ticks, MarkPen(0.3));
        }
        for (TPointMm mark : marks) {
            surface.Stroke(RegistrationMark(toPage(mark)), MarkPen());
        }
        DrawCheckLength(surface, shape, page.transform, window);
        if (page.number == 1) {
            PlaceScaleBox(surface, placer, window);
        }
        PlaceLabel(
            surface, placer,
            {page.label + "  page " + std::to_string(page.number) + " of " + std::to_string(count),
             shape.entries},
            TWhere::Outside);
        if (pageMarks.rulers) {
            PlaceRulers(surface, placer);
        }
        surface.EndPage();
    }
}

void DrawPieces(TPageSurface& surface, const TPiecesPlan& plan, const std::string& entries,
                const TPageMarks& marks, const TPathMm& guides) {
    for (const TPiecePage& page : plan.pages) {
        const TPathMm outline = Transformed(PieceOutline(page.piece), page.transform);
        const TLineMm fold = PieceFoldLine(page.piece);
        const TLineMm foldOnPage{page.transform(fold.from), page.transform(fold.to)};
        // One piece alone is the whole sector: its guides need no cutting.
        const TPathMm ownGuides = Transformed(
            plan.count == 1 ? guides
                            : ClippedToWedge(guides, page.piece.fromAngle, page.piece.toAngle),
            page.transform);
        // The label stays on the piece even where it must cross a guide: cut off on the
        // waste it would no longer tell the pieces apart.
        TPathMm obstacles = outline;
        obstacles.segments.push_back(foldOnPage);
        surface.BeginPage(plan.pageWidthMm, plan.pageHeightMm);
        TPlacer placer(page.window, std::move(obstacles), outline);

        surface.Stroke(outline, CutPen());
        surface.Stroke(TPathMm{{foldOnPage}}, {FoldColor, MarkWidthMm, {3, 2}, TRole::Fold});
        if (!ownGuides.segments.empty()) {
            surface.Stroke(ownGuides, GuidePen());
        }
        if (page.index == 1) {
            // The first piece's edge at its smaller angle is the template's straight edge.
            const TTemplateMm piece{
                PieceOutline(page.piece),
                TLineMm{PolarPoint(page.piece.sector.innerRadius, page.piece.fromAngle),
                        PolarPoint(page.piece.sector.outerRadius, page.piece.fromAngle)},
                entries,
                {}};
            DrawCheckLength(surface, piece, page.transform, page.window);
        }
        PlaceLabel(
            surface, placer,
            {"piece " + std::to_string(page.index) + " of " + std::to_string(plan.count), entries},
            TWhere::Inside);
        if (marks.rulers) {
            PlaceRulers(surface, placer);
        }
        surface.EndPage();
    }
}

} // namespace clubdeco
