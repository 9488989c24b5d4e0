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
constexpr double ClearanceMm = 1.5;

TPenMm MarkPen(double width = MarkWidthMm) {
    return {MarkColor, width, {}, TRole::Mark};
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

std::size_t CharCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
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
    double width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, TextWidthMm(line, height));
    }
    return Box(0, 0, width, 1.3 * height * static_cast<double>(lines.size()));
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
    const double textW = TextWidthMm(ScaleBoxInstruction, SmallTextMm);
    const double width = std::min(std::max(ScaleOuterWMm, textW), window.width());
    const double height = ScaleOuterHMm + 2 * SmallTextMm;
    const TPointMm at = placer.place(width, height, TWhere::Anywhere);
    const TBoxMm outer = Box(at.x, at.y, ScaleOuterWMm, ScaleOuterHMm);
    const TBoxMm inner =
        Box(at.x + (ScaleOuterWMm - ScaleInnerWMm) / 2, at.y + (ScaleOuterHMm - ScaleInnerHMm) / 2,
            ScaleInnerWMm, ScaleInnerHMm);
    surface.Stroke(RectanglePath(outer), MarkPen());
    surface.Stroke(RectanglePath(inner), MarkPen());
    TTextMm text;
    text.at = {at.x, at.y + ScaleOuterHMm + 1.6 * SmallTextMm};
    text.heightMm = SmallTextMm;
    text.text = ScaleBoxInstruction;
    text.color = LabelColor;
    surface.Text(text);
}

/// The distance entered, written along the straight edge just inside the outline.
void DrawCheckLength(TPageSurface& surface, const TPathMm& templateOutline, const TLineMm& straight,
                     const TTransformMm& t, const TBoxMm& window) {
    const TLineMm edge{t(straight.from), t(straight.to)};
    const TPathMm outline = Transformed(templateOutline, t);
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

TPenMm GuidePen() {
    return {
        GuideColor, GuideWidthMm, {std::begin(GuideDashMm), std::end(GuideDashMm)}, TRole::Guide};
}

TPenMm CutPen() {
    return {Black, CutWidthMm, {}, TRole::Cut};
}

TPenMm FoldPen() {
    return {FoldColor, MarkWidthMm, {std::begin(FoldDashMm), std::end(FoldDashMm)}, TRole::Fold};
}

double TextWidthMm(std::string_view utf8, double heightMm) {
    return CharWidth * heightMm * static_cast<double>(CharCount(utf8));
}

void DrawTemplateArtwork(TPageSurface& surface, const TTemplate& shape, const TTransformMm& toPage,
                         const std::optional<TBoxMm>& window) {
    if (!shape.artwork || !shape.artwork->mapped) {
        return;
    }
    const TTemplateArtwork& art = *shape.artwork;
    // The clip is in the whole template's millimetres, as the artwork is.
    surface.Artwork(PlaceArtwork(*art.mapped, toPage.after(art.toShape),
                                 art.clip.empty() ? nullptr : &art.clip, window));
}

void StrokeTemplateLines(TPageSurface& surface, const TTemplate& shape, const TTransformMm& toPage,
                         const std::optional<TBoxMm>& window) {
    auto stroke = [&](const TPathMm& path, const TPenMm& pen) {
        const TPathMm placed =
            window ? Clipped(Transformed(path, toPage), *window) : Transformed(path, toPage);
        if (!placed.segments.empty()) {
            surface.Stroke(placed, pen);
        }
    };
    stroke(shape.fold(), FoldPen());
    for (const TPathMm* guides :
         {&shape.guides.stripes, &shape.guides.bands, &shape.guides.notches}) {
        stroke(*guides, GuidePen());
    }
}

void DrawTiles(TPageSurface& surface, const TTilesPlan& plan, const TTemplate& shape,
               const std::string& label, const TPageMarks& pageMarks) {
    const double w = plan.windowWidth(), h = plan.windowHeight(), o = plan.overlapMm;
    const int count = static_cast<int>(plan.pages.size());
    const TPathMm templateOutline = shape.outline();
    TPathMm lines = shape.fold();
    for (const TPathMm* guides :
         {&shape.guides.stripes, &shape.guides.bands, &shape.guides.notches}) {
        lines.segments.insert(lines.segments.end(), guides->segments.begin(),
                              guides->segments.end());
    }
    for (const TTilePage& page : plan.pages) {
        const TTransformMm toPage = plan.gridToPage(page.column, page.row);
        const TPathMm outline = Transformed(templateOutline, page.transform);
        const TBoxMm window = page.window;
        // Labels, rulers and the scale box keep clear of the fold line and the guides too,
        // where there is room.
        const TPathMm onPage = Clipped(Transformed(lines, page.transform), window);
        TPathMm obstacles = outline;
        obstacles.segments.insert(obstacles.segments.end(), onPage.segments.begin(),
                                  onPage.segments.end());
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
            const TBoxMm stripOnPage{toPage({strip.left, strip.top}).x,
                                     toPage({strip.left, strip.top}).y,
                                     toPage({strip.right, strip.bottom}).x,
                                     toPage({strip.right, strip.bottom}).y, false};
            if (o > 0) {
                surface.Fill(RectanglePath(stripOnPage), OverlapColor, TRole::Mark);
            }
            placer.take(stripOnPage);
            const TLineMm seamOnPage{toPage(seam.from), toPage(seam.to)};
            const bool vertical = n.dc != 0;
            for (TPointMm p : Crossings(outline, seamOnPage)) {
                const double dx = vertical ? 0 : SeamTickMm, dy = vertical ? SeamTickMm : 0;
                ticks.segments.push_back(TLineMm{{p.x - dx, p.y - dy}, {p.x + dx, p.y + dy}});
            }
        }

        DrawTemplateArtwork(surface, shape, page.transform, window);
        // A page wholly inside the template has no cut line.
        if (const TPathMm cut = Clipped(outline, window); !cut.segments.empty()) {
            surface.Stroke(cut, CutPen());
        }
        StrokeTemplateLines(surface, shape, page.transform, window);
        if (!ticks.segments.empty()) {
            surface.Stroke(ticks, MarkPen(0.3));
        }
        for (TPointMm mark : marks) {
            surface.Stroke(RegistrationMark(toPage(mark)), MarkPen());
        }
        DrawCheckLength(surface, templateOutline, shape.straightEdge(), page.transform, window);
        if (page.number == 1) {
            PlaceScaleBox(surface, placer, window);
        }
        PlaceLabel(
            surface, placer,
            {page.label + "  page " + std::to_string(page.number) + " of " + std::to_string(count),
             label},
            TWhere::Outside);
        if (pageMarks.rulers) {
            PlaceRulers(surface, placer);
        }
        surface.EndPage();
    }
}

void DrawPieces(TPageSurface& surface, const TPiecesPlan& plan, const TTemplate& whole,
                const std::string& label, const TPageMarks& marks) {
    const double tabMm = plan.pages.empty() ? 0 : plan.pages.front().piece.tabMm;
    const std::vector<TTemplatePiece> pieces = CutInPieces(whole, plan.count, tabMm);
    for (const TPiecePage& page : plan.pages) {
        const TTemplatePiece& piece = pieces.at(static_cast<std::size_t>(page.index - 1));
        // The piece's own millimetres → the whole template's → the page's.
        const TTransformMm toPage = page.transform.after(piece.toWhole);
        const TPathMm pieceOutline = piece.shape.outline();
        const TPathMm outline = Transformed(pieceOutline, toPage);
        const TPathMm fold = Transformed(piece.shape.fold(), toPage);
        // The label stays on the piece even where it must cross a guide: cut off on the
        // waste it would no longer tell the pieces apart.
        TPathMm obstacles = outline;
        obstacles.segments.insert(obstacles.segments.end(), fold.segments.begin(),
                                  fold.segments.end());
        surface.BeginPage(plan.pageWidthMm, plan.pageHeightMm);
        TPlacer placer(page.window, std::move(obstacles), outline);

        DrawTemplateArtwork(surface, piece.shape, toPage, page.window);
        surface.Stroke(outline, CutPen());
        StrokeTemplateLines(surface, piece.shape, toPage);
        if (page.index == 1) {
            // The first piece's edge at its smaller angle is the template's straight edge.
            DrawCheckLength(surface, pieceOutline, piece.shape.straightEdge(), toPage, page.window);
        }
        PlaceLabel(
            surface, placer,
            {"piece " + std::to_string(page.index) + " of " + std::to_string(plan.count), label},
            TWhere::Inside);
        if (marks.rulers) {
            PlaceRulers(surface, placer);
        }
        surface.EndPage();
    }
}

} // namespace clubdeco
