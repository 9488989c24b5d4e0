#include "layout/compose.h"

#include "core/decimal_text.h"
#include "layout/page_fit.h"
#include "layout/path_queries.h"

#include <algorithm>
#include <cmath>
#include <deque>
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

/// The spots a box of one size may take in a window, nearest a corner first. Every page of
/// a layout has the same window and places boxes of a few sizes: each order is worked out
/// once.
class TSpotOrders {
  public:
    const std::vector<TPointMm>& of(const TBoxMm& window, double width, double height) {
        for (const TEntry& entry : entries_) {
            if (entry.width == width && entry.height == height &&
                entry.window.left == window.left && entry.window.top == window.top &&
                entry.window.right == window.right && entry.window.bottom == window.bottom) {
                return entry.spots;
            }
        }
        return entries_.emplace_back(TEntry{window, width, height, Ordered(window, width, height)})
            .spots;
    }

  private:
    struct TEntry {
        TBoxMm window;
        double width, height;
        std::vector<TPointMm> spots;
    };

    static std::vector<TPointMm> Ordered(const TBoxMm& window, double width, double height) {
        const double step = 2.5;
        std::vector<TPointMm> spots;
        for (double y = window.top; y + height <= window.bottom + 1e-9; y += step) {
            for (double x = window.left; x + width <= window.right + 1e-9; x += step) {
                spots.push_back({x, y});
            }
        }
        // Flush against the right and bottom margins too, not only on the lattice.
        for (double y = window.top; y + height <= window.bottom + 1e-9; y += step) {
            spots.push_back({window.right - width, y});
        }
        for (double x = window.left; x + width <= window.right + 1e-9; x += step) {
            spots.push_back({x, window.bottom - height});
        }
        spots.push_back({window.right - width, window.bottom - height});
        auto cornerDistance = [&](TPointMm p) {
            const double dx = std::min(p.x - window.left, window.right - (p.x + width));
            const double dy = std::min(p.y - window.top, window.bottom - (p.y + height));
            return dx + dy;
        };
        // Each spot's distance computed once, not at every comparison; the stable sort keeps
        // the lattice's order among equals.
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
        return spots;
    }

    std::deque<TEntry> entries_; // a deque: the spots handed out stay where they are
};

/// Finds room on a page for labels, rulers and the scale box: inside the margins, clear of
/// the cut lines and of what is already placed, nearest a corner.
class TPlacer {
  public:
    // Every box tested lies in the window, grown by the clearance: only the obstacles near
    // the window can stand in the way.
    TPlacer(const TBoxMm& window, const TPathMm& obstacles, const TPathMm& area,
            TSpotOrders* orders = nullptr)
        : orders_(orders ? orders : &ownOrders_), window_(window),
          obstacles_(TPreparedPath(obstacles).near(Inflated(window, ClearanceMm + 1))),
          area_(area) {
        if (!area_.touches(Inflated(window, 1))) {
            side_ = area_.contains(
                {(window.left + window.right) / 2, (window.top + window.bottom) / 2});
        }
    }

    void take(const TBoxMm& box) { taken_.push_back(box); }

    /// The top-left corner of a free box of that size; falls back to overlapping the outline,
    /// then to the window's corner.
    TPointMm place(double width, double height, TWhere where) {
        const std::vector<TPointMm>& spots = orders_->of(window_, width, height);
        // First clear of the outline on the side asked for, then clear of it on either side
        // (a page wholly inside a template has no outside), then anywhere free.
        for (int level = 0; level < 3; ++level) {
            const bool sided = level == 0 && where != TWhere::Anywhere;
            // On a page the outline does not cross, no spot lies on the other side.
            if (sided && side_ && *side_ != (where == TWhere::Inside)) {
                continue;
            }
            for (TPointMm p : spots) {
                const TBoxMm box = Box(p.x, p.y, width, height);
                if (std::any_of(taken_.begin(), taken_.end(),
                                [&](const TBoxMm& t) { return Overlaps(t, box); })) {
                    continue;
                }
                if (sided && inArea(p, width, height) != (where == TWhere::Inside)) {
                    continue;
                }
                if (level < 2 && touchesObstacle(Inflated(box, ClearanceMm))) {
                    continue;
                }
                take(box);
                return p;
            }
        }
        return {window_.left, window_.top};
    }

    /// The top-left corner of a free box of that size off the area and clear of the
    /// obstacles, its centre nearest `target` and within `reach` of it; none without one.
    std::optional<TPointMm> placeNear(double width, double height, TPointMm target, double reach) {
        const double step = 2.5;
        std::vector<std::pair<double, TPointMm>> keyed;
        for (double y = window_.top; y + height <= window_.bottom + 1e-9; y += step) {
            for (double x = window_.left; x + width <= window_.right + 1e-9; x += step) {
                const double dx = x + width / 2 - target.x, dy = y + height / 2 - target.y;
                const double d = std::hypot(dx, dy);
                if (d <= reach + std::hypot(width, height) / 2) {
                    keyed.emplace_back(d, TPointMm{x, y});
                }
            }
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, p] : keyed) {
            const TBoxMm box = Box(p.x, p.y, width, height);
            if (std::any_of(taken_.begin(), taken_.end(),
                            [&](const TBoxMm& t) { return Overlaps(t, box); }) ||
                touchesObstacle(Inflated(box, ClearanceMm)) || inArea(p, width, height)) {
                continue;
            }
            take(box);
            return p;
        }
        return std::nullopt;
    }

  private:
    bool touchesObstacle(const TBoxMm& box) const { return obstacles_.touches(box); }

    // Whether the centre of a box at `p` lies inside the template. A page the outline does
    // not cross lies wholly inside or wholly outside: one answer serves every spot on it.
    bool inArea(TPointMm p, double width, double height) const {
        return side_ ? *side_ : area_.contains({p.x + width / 2, p.y + height / 2});
    }

    TSpotOrders ownOrders_;
    TSpotOrders* orders_;
    TBoxMm window_;
    TPreparedPath obstacles_;
    TPreparedPath area_;
    std::optional<bool> side_;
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
void PlaceRulers(TPageSurface& surface, TPlacer& placer, TWhere where) {
    auto tick = [](int mm) { return mm % 10 == 0 ? 4.0 : mm % 5 == 0 ? 2.5 : 1.5; };
    const int length = static_cast<int>(RulerLengthMm);
    {
        // Along x: the scale line at the box's bottom, ticks up, numbers above them.
        const TPointMm at = placer.place(RulerLengthMm + 12, 8, where);
        DrawRuler(surface, at.x + 2, at.y + 8, length);
    }
    {
        // Along y: the scale line at the box's left, ticks to the right, numbers beside them.
        const TPointMm at = placer.place(10, RulerLengthMm + 8, where);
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
void PlaceScaleBox(TPageSurface& surface, TPlacer& placer, const TBoxMm& window, TWhere where) {
    const double textW = TextWidthMm(ScaleBoxInstruction, SmallTextMm);
    const double width = std::min(std::max(ScaleOuterWMm, textW), window.width());
    const double height = ScaleOuterHMm + 2 * SmallTextMm;
    const TPointMm at = placer.place(width, height, where);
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

/// The distance entered, written along the straight edge just inside the outline (outside it
/// when the marks keep off the decoration).
void DrawCheckLength(TPageSurface& surface, const TPathMm& templateOutline, const TLineMm& straight,
                     const TTransformMm& t, const TBoxMm& window, bool outside) {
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
    // Off the decoration: just outside the edge instead.
    if (outside) {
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

/// On the page trimmed along a seam, beside the trim line.
const char* const TrimText = "\xE2\x9C\x82 trim here";

/// A small map of the tile pages as they go together, each with its label, where page 1 has
/// room off the template.
void DrawAssemblyMap(TPageSurface& surface, TPlacer& placer, const TTilesPlan& plan) {
    const double cell = std::clamp(48.0 / std::max(plan.columns, plan.rows), 3.0, 10.0);
    const double cellW = cell, cellH = cell * plan.stepY() / std::max(plan.stepX(), 1.0);
    const double caption = SmallTextMm * 1.6;
    const TPointMm at =
        placer.place(cellW * plan.columns + 1, cellH * plan.rows + caption + 1, TWhere::Outside);
    TTextMm title;
    title.at = {at.x, at.y + SmallTextMm};
    title.heightMm = SmallTextMm;
    title.text = "pages as they go together";
    title.color = MarkColor;
    title.role = TRole::Mark;
    surface.Text(title);
    TPathMm boxes;
    for (const TTilePage& p : plan.pages) {
        const double x = at.x + p.column * cellW, y = at.y + caption + p.row * cellH;
        const TPathMm box = RectanglePath(Box(x, y, cellW, cellH));
        boxes.segments.insert(boxes.segments.end(), box.segments.begin(), box.segments.end());
        TTextMm label;
        label.heightMm = std::min(RulerTextMm, cellH * 0.45);
        label.at = {x + cellW / 2, y + cellH / 2 + label.heightMm / 2};
        label.text = p.label;
        label.anchor = TTextMm::Anchor::Middle;
        label.color = MarkColor;
        label.role = TRole::Mark;
        surface.Text(label);
    }
    surface.Stroke(boxes, MarkPen(0.1));
}

int sheetCount(const TPageMarks& marks, int layoutPages) {
    return marks.sheetCount > 0 ? marks.sheetCount : layoutPages;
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

const char* MarksPlacementName(TMarksPlacement placement) {
    switch (placement) {
    case TMarksPlacement::Outside:
        return "outside";
    case TMarksPlacement::Inside:
        return "inside";
    case TMarksPlacement::None:
        return "none";
    }
    return "outside";
}

std::optional<TMarksPlacement> MarksPlacementByName(std::string_view name) {
    for (TMarksPlacement p :
         {TMarksPlacement::Outside, TMarksPlacement::Inside, TMarksPlacement::None}) {
        if (name == MarksPlacementName(p)) {
            return p;
        }
    }
    return std::nullopt;
}

std::string SheetLine(int sheet, int count) {
    return "sheet " + std::to_string(sheet) + " of " + std::to_string(count) +
           " \xC2\xB7 print at 100 % (actual size)";
}

void DrawRuler(TPageSurface& surface, double x0, double base, int lengthMm) {
    auto tick = [](int mm) { return mm % 10 == 0 ? 4.0 : mm % 5 == 0 ? 2.5 : 1.5; };
    TPathMm path;
    path.segments.push_back(TLineMm{{x0, base}, {x0 + lengthMm, base}});
    for (int mm = 0; mm <= lengthMm; ++mm) {
        path.segments.push_back(TLineMm{{x0 + mm, base}, {x0 + mm, base - tick(mm)}});
    }
    surface.Stroke(path, MarkPen(0.1));
    for (int mm = 0; mm <= lengthMm; mm += 10) {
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
    unit.at = {x0 + lengthMm + 3, base};
    unit.heightMm = RulerTextMm;
    unit.text = "mm";
    unit.color = MarkColor;
    unit.role = TRole::Mark;
    surface.Text(unit);
}

double TextWidthMm(std::string_view utf8, double heightMm) {
    return CharWidth * heightMm * static_cast<double>(CharCount(utf8));
}

std::optional<TPointMm> RoomOffTemplates(const TBoxMm& window, const TPathMm& outlines,
                                         const std::vector<TBoxMm>& taken, double width,
                                         double height, TPointMm target, double reachMm) {
    TBoxMm near;
    near.include(TPointMm{std::max(window.left, target.x - reachMm - width),
                          std::max(window.top, target.y - reachMm - height)});
    near.include(TPointMm{std::min(window.right, target.x + reachMm + width),
                          std::min(window.bottom, target.y + reachMm + height)});
    if (near.width() < width || near.height() < height) {
        return std::nullopt;
    }
    TPlacer placer(near, outlines, outlines);
    for (const TBoxMm& box : taken) {
        placer.take(box);
    }
    return placer.placeNear(width, height, target, reachMm);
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
    for (const TPathMm* guides : shape.guides.all()) {
        stroke(*guides, GuidePen());
    }
}

void DrawTiles(TPageSurface& surface, const TTilesPlan& plan, const TTemplate& shape,
               const std::string& label, const TPageMarks& pageMarks) {
    const double w = plan.windowWidth(), h = plan.windowHeight(), o = plan.overlapMm;
    const int count = static_cast<int>(plan.pages.size());
    const TPathMm templateOutline = shape.outline();
    TPathMm lines = shape.fold();
    for (const TPathMm* guides : shape.guides.all()) {
        lines.segments.insert(lines.segments.end(), guides->segments.begin(),
                              guides->segments.end());
    }
    TSpotOrders orders; // shared by the pages, which have one window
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
        TPlacer placer(window, obstacles, outline, &orders);

        // Overlap strips shared with printed neighbours, in the grid's millimetres.
        struct TNeighbour {
            int dc, dr;
        };
        const double gx = page.column * plan.stepX(), gy = page.row * plan.stepY();
        std::vector<TPointMm> marks;
        std::vector<std::string> joins; // each mark's two pages, "A1 | B1"
        TPathMm ticks, trims;
        for (TNeighbour n :
             {TNeighbour{-1, 0}, TNeighbour{1, 0}, TNeighbour{0, -1}, TNeighbour{0, 1}}) {
            const TTilePage* neighbour = plan.pageAt(page.column + n.dc, page.row + n.dr);
            if (!neighbour) {
                continue;
            }
            // Left or top first: "A1 | B1", "A1 | A2".
            const bool after = n.dc > 0 || n.dr > 0;
            const std::string join = after ? page.label + " | " + neighbour->label
                                           : neighbour->label + " | " + page.label;
            TBoxMm strip;
            TLineMm seam;
            if (n.dc != 0) {
                const double x = n.dc > 0 ? gx + w - o : gx;
                strip = Box(x, gy, o, h);
                seam = {{x + o / 2, gy}, {x + o / 2, gy + h}};
                for (double at : {0.25, 0.75}) {
                    marks.push_back({x + o / 2, gy + at * h});
                    joins.push_back(join);
                }
            } else {
                const double y = n.dr > 0 ? gy + h - o : gy;
                strip = Box(gx, y, w, o);
                seam = {{gx, y + o / 2}, {gx + w, y + o / 2}};
                for (double at : {0.25, 0.75}) {
                    marks.push_back({gx + at * w, y + o / 2});
                    joins.push_back(join);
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
            // The page to the right of (or below) its neighbour is trimmed along the seam and
            // laid over it: the halves of the marks then make whole ones.
            if (!after) {
                trims.segments.push_back(seamOnPage);
            }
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
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const TPointMm at = toPage(marks[k]);
            surface.Stroke(RegistrationMark(at), MarkPen());
            TTextMm text;
            text.at = {at.x + 1, at.y + 2 * RegistrationRadiusMm + 2.5};
            text.heightMm = RulerTextMm;
            text.text = joins[k];
            text.color = MarkColor;
            text.role = TRole::Mark;
            surface.Text(text);
        }
        if (!trims.segments.empty()) {
            surface.Stroke(trims, TPenMm{MarkColor, MarkWidthMm, {4, 1, 1, 1}, TRole::Mark});
            for (const TSegmentMm& segment : trims.segments) {
                const TLineMm& line = std::get<TLineMm>(segment);
                const bool vertical = line.from.x == line.to.x;
                TTextMm text;
                text.at = vertical ? TPointMm{line.from.x + 1, window.top + 4}
                                   : TPointMm{window.left + 2, line.from.y - 1};
                text.heightMm = SmallTextMm;
                text.text = TrimText;
                text.color = MarkColor;
                text.role = TRole::Mark;
                surface.Text(text);
            }
        }
        const bool drawMarks = pageMarks.placement != TMarksPlacement::None;
        const TWhere where =
            pageMarks.placement == TMarksPlacement::Inside ? TWhere::Anywhere : TWhere::Outside;
        if (drawMarks) {
            DrawCheckLength(surface, templateOutline, shape.straightEdge(), page.transform, window,
                            where == TWhere::Outside);
        }
        if (drawMarks && page.number == 1) {
            PlaceScaleBox(surface, placer, window, where);
        }
        // The page's label stays in every placement: the pages are put together by it.
        PlaceLabel(
            surface, placer,
            {page.label + "  page " + std::to_string(page.number) + " of " + std::to_string(count),
             label,
             SheetLine(pageMarks.firstSheet + page.number - 1, sheetCount(pageMarks, count))},
            TWhere::Outside);
        if (drawMarks && pageMarks.rulers) {
            PlaceRulers(surface, placer, where);
        }
        // Last, where page 1 still has room: the map is the least needed.
        if (page.number == 1 && count > 1) {
            DrawAssemblyMap(surface, placer, plan);
        }
        surface.EndPage();
    }
}

void DrawPieces(TPageSurface& surface, const TPiecesPlan& plan, const TTemplate& whole,
                const std::string& label, const TPageMarks& marks) {
    const double tabMm = plan.pages.empty() ? 0 : plan.pages.front().piece.tabMm;
    const std::vector<TTemplatePiece> pieces = CutInPieces(whole, plan.count, tabMm);
    TSpotOrders orders; // shared by the pages, which have one window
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
        TPlacer placer(page.window, obstacles, outline, &orders);

        DrawTemplateArtwork(surface, piece.shape, toPage, page.window);
        surface.Stroke(outline, CutPen());
        StrokeTemplateLines(surface, piece.shape, toPage);
        const bool drawMarks = marks.placement != TMarksPlacement::None;
        if (drawMarks && page.index == 1) {
            // The first piece's edge at its smaller angle is the template's straight edge.
            DrawCheckLength(surface, pieceOutline, piece.shape.straightEdge(), toPage, page.window,
                            marks.placement == TMarksPlacement::Outside);
        }
        // Inside, the label goes with its piece; outside it is kept off the decoration.
        const int pages = static_cast<int>(plan.pages.size());
        PlaceLabel(surface, placer,
                   {"piece " + std::to_string(page.index) + " of " + std::to_string(plan.count),
                    label, SheetLine(marks.firstSheet + page.index - 1, sheetCount(marks, pages))},
                   marks.placement == TMarksPlacement::Inside ? TWhere::Inside : TWhere::Outside);
        if (drawMarks && marks.rulers) {
            PlaceRulers(surface, placer,
                        marks.placement == TMarksPlacement::Inside ? TWhere::Anywhere
                                                                   : TWhere::Outside);
        }
        surface.EndPage();
    }
}

} // namespace clubdeco
