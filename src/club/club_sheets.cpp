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

using layout_style::LabelColor;

constexpr double LineSpacing = 1.3;
constexpr double LargestLabelMm = 3.5;

std::string endText(const TSectionEnd& end) {
    return end.kind == TEndKind::Circumference ? "C " + end.text : end.text;
}

// The label's font height and the middle of its block, in template millimetres: on the
// sector's axis half way between the arcs, or at the rectangle's centre, as large as fits.
void placeLabel(TClubTemplate& t) {
    // The longest line's width at a font 1 mm high; an empty label counts as one character.
    double longest = TextWidthMm("x", 1);
    for (const std::string& line : t.label) {
        longest = std::max(longest, TextWidthMm(line, 1));
    }
    const double lines = static_cast<double>(t.label.size());
    const TTemplate& s = t.shape;
    const double depth = s.depthMm();
    double width = 0;
    if (s.kind == TTemplateKind::Rectangle) {
        width = s.widthMm;
        t.labelCentre = {s.widthMm / 2, s.heightMm / 2};
    } else if (s.kind == TTemplateKind::Stripe && t.stripe) {
        // Across the stripe's middle, along the club's round.
        width = 0.8 * t.stripe->rowMm;
        t.labelCentre = t.stripe->middleMm;
    } else if (s.kind == TTemplateKind::Gore) {
        // Across the gore's middle, which is narrower than its widest.
        width = 0.6 * s.widthMm;
        t.labelCentre = {0, s.heightMm / 2};
    } else {
        const double middle = (s.sector.innerRadius + s.sector.outerRadius) / 2;
        // The block's top edge, nearest the apex, is where the sector is narrowest.
        const double top = middle - depth * 0.35;
        const double alpha = s.sector.halfAngle;
        width = alpha >= std::numbers::pi / 2 ? 2 * top : 2 * top * std::sin(alpha);
        t.labelCentre = {0, middle};
    }
    const double byDepth = 0.7 * depth / (lines * LineSpacing);
    const double byWidth = 0.85 * width / longest;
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
            // A tab that does not fit its template fails here, and a spiral that turns too
            // often to draw; the other guides need no check.
            TemplateOf(results.at(i), 0, 0, false, section.tabCm * 10, section.spiral).outline();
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
        TClubTemplate base;
        base.section = i;
        base.copies = section.copies;
        base.sectionName = section.name;
        try {
            base.shape = TemplateOf(results.at(i), section.stripes, section.bands, section.notches,
                                    section.tabCm * 10, section.spiral);
            base.shape->outline(); // a tab that does not fit its template fails here
        } catch (const TFailure& failure) {
            throw TFailure(club.fileName + ": " +
                           sectionFailure(section.name, failure.what()).what());
        }
        for (int copy = 1; copy <= section.copies; ++copy) {
            TClubTemplate t = base;
            t.copy = copy;
            t.label = LabelLines(club, i, copy);
            placeLabel(t);
            out.push_back(std::move(t));
        }
    }
    return out;
}

TTransformMm TClubSheets::PageTransform(const TPlacement& placement) const {
    return TTransformMm::Translation(marginMm, marginMm).after(placement.transform);
}

namespace {

// A piece of the copy `whole`, its shape shared with the same piece of the other copies.
TClubTemplate pieceOf(const TClubTemplate& whole, TClubPiece which, TShared<TTemplate> shape,
                      const TTransformMm& fromSection) {
    TClubTemplate t = whole;
    t.piece = which;
    t.shape = std::move(shape);
    t.fromSection = fromSection;
    // After "copy K of N": which piece of the copy this is.
    t.label.insert(t.label.begin() + std::min<std::ptrdiff_t>(3, std::ssize(t.label)),
                   "piece " + std::to_string(which.index) + " of " + std::to_string(which.count));
    placeLabel(t);
    return t;
}

} // namespace

std::vector<TClubTemplate> ClubPieces(const TClubTemplate& whole, int count, double tabMm) {
    std::vector<TClubTemplate> out;
    for (TTemplatePiece& piece : CutInPieces(*whole.shape, count, tabMm)) {
        out.push_back(pieceOf(whole, TClubPiece{piece.index, count}, std::move(piece.shape),
                              piece.fromWhole));
    }
    return out;
}

std::vector<TClubTemplate> ClubStripePieces(const TClub& club,
                                            const std::vector<TSectionResult>& results,
                                            const std::vector<TClubTemplate>& templates) {
    std::vector<TClubTemplate> out;
    // Each section's stripes once, for all its copies, which share their shapes.
    std::map<std::size_t, std::vector<std::pair<TStripePiece, TShared<TTemplate>>>> cut;
    const auto striped = [&](const TClubTemplate& whole) {
        const TClubSection& section = club.sections.at(whole.section);
        return (!section.spiral.empty() || section.stripes > 1) && !whole.piece &&
               whole.shape->kind != TTemplateKind::Gore;
    };
    const std::string file = club.fileName.empty() ? "" : club.fileName + ": ";
    for (const TClubTemplate& whole : templates) {
        const TClubSection& section = club.sections.at(whole.section);
        if (!striped(whole) || cut.contains(whole.section)) {
            continue;
        }
        const TSectionResult& result = results.at(whole.section);
        try {
            std::vector<std::pair<TStripePiece, TShared<TTemplate>>> pieces;
            for (TStripePiece& piece : StripePieces(TemplateOf(result), section.spiral,
                                                    section.stripes, result.firstEndWide)) {
                TShared<TTemplate> shape(std::move(piece.shape));
                pieces.emplace_back(std::move(piece), std::move(shape));
            }
            cut.emplace(whole.section, std::move(pieces));
        } catch (const TFailure& failure) {
            // One section of the command line has no file to name.
            throw TFailure(file + sectionFailure(section.name, failure.what()).what());
        }
    }
    // Bounded work, as for the copies: every stripe is a template to pack.
    std::size_t count = 0;
    for (const TClubTemplate& whole : templates) {
        count += striped(whole) ? cut.at(whole.section).size() : 1;
    }
    if (count > MaxClubTemplates) {
        TFailure failure(file + "the stripe pieces make " + std::to_string(count) +
                         " templates (the stripes of every copy); at most " +
                         std::to_string(MaxClubTemplates) + " are laid out at once");
        failure.setHint("fewer copies or stripes, or split the club into several files");
        throw failure;
    }
    out.reserve(count);
    for (const TClubTemplate& whole : templates) {
        if (!striped(whole)) {
            out.push_back(whole);
            continue;
        }
        for (const auto& [piece, shape] : cut.at(whole.section)) {
            TClubTemplate t = whole;
            t.shape = shape;
            t.fromSection = piece.fromWhole;
            t.stripe =
                TClubStripe{piece.index,    piece.count,    piece.lengthMm, piece.narrowestMm,
                            piece.widestMm, piece.middleMm, piece.rowMm};
            t.label.insert(t.label.begin() + std::min<std::ptrdiff_t>(3, std::ssize(t.label)),
                           "stripe " + std::to_string(piece.index) + " of " +
                               std::to_string(piece.count));
            placeLabel(t);
            out.push_back(std::move(t));
        }
    }
    if (cut.empty()) {
        throw TFailure((club.fileName.empty() ? std::string("--stripe-pieces needs")
                                              : club.fileName + ": --stripe-pieces needs") +
                       " a spiral or stripes to cut along");
    }
    return out;
}

double PackingGapMm(const std::vector<TClubTemplate>& templates) {
    double gap = TPackOptions{}.gapMm;
    for (const TClubTemplate& t : templates) {
        if (t.shape->artwork) {
            gap = std::max(gap, 2 * t.shape->artwork->bleedMm + 1);
        }
    }
    return gap;
}

namespace {

// What to tell the user of a template too large for every sheet.
TFailure tooLarge(const TClubTemplate& t, const std::string& size, const std::string& where,
                  const std::string& hint) {
    TFailure failure("section '" + MessageText(*t.sectionName) + "': its template, " + size +
                     ", does not fit " + where + " in any rotation");
    failure.setHint(hint);
    return failure;
}

// Packs the templates in `sheets` on areas `width` × `height` (infinite for a roll); a
// template that fits none is tiled by `tile`, cut in pieces or refused, as `oversize` says.
// Thrown by planInto when a template fits the sheets only without the footer's strip.
struct TNeedsFullHeight {};

void planInto(TClubSheets& sheets, double width, double height, const TOversizeRules& oversize,
              const std::string& where, const std::function<TTilesPlan(const TClubTemplate&)>& tile,
              const TSearchBudget& search, double fullHeight = 0) {
    const bool roll = !std::isfinite(height);
    const double gap = PackingGapMm(sheets.templates);
    std::vector<TClubTemplate>& items = sheets.templates;
    std::vector<bool> tiled(items.size(), false);
    while (true) {
        std::vector<std::size_t> packed;
        std::vector<TPathMm> outlines;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!tiled[i]) {
                packed.push_back(i);
                outlines.push_back(items[i].shape->outline());
            }
        }
        try {
            TPackOptions options{width, height, gap};
            options.search = search;
            sheets.packing = PackTemplates(outlines, options);
            for (std::vector<TPlacement>& sheet : sheets.packing.sheets) {
                for (TPlacement& placement : sheet) {
                    placement.item = packed.at(placement.item);
                }
            }
            break;
        } catch (const TDoesNotFit& failure) {
            const TClubTemplate t = items.at(packed.at(failure.item));
            // A template that fits the sheet only with its footer's strip: the sheets give it
            // their whole height, and the footer finds room among the templates.
            if (fullHeight > height) {
                try {
                    PackTemplates({t.shape->outline()}, {width, fullHeight, gap});
                    throw TNeedsFullHeight{};
                } catch (const TDoesNotFit&) {
                }
            }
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
                    pieces = ClubPieces(t, n, oversize.tabMm);
                } catch (const TFailure& f) {
                    throw sectionFailure(t.sectionName, f.what());
                }
                try {
                    PackTemplates({pieces.front().shape->outline(), pieces.back().shape->outline()},
                                  {width, height, gap});
                    count = n;
                } catch (const TDoesNotFit&) {
                }
            }
            if (!count && fullHeight > height) {
                throw TNeedsFullHeight{}; // the pieces may fit the sheets' whole height
            }
            if (!count) {
                TFailure refusal("section '" + MessageText(*t.sectionName) + "': even in " +
                                 std::to_string(MaxPieces) + " pieces its template, " +
                                 failure.sizeText + ", does not fit " + where);
                refusal.setHint(roll ? "use a wider roll"
                                     : "print it over pages of its own with " +
                                           LayoutChoice("tiles"));
                throw refusal;
            }
            std::vector<TClubTemplate> cut;
            std::vector<bool> cutTiled;
            // Copies that share a shape are cut once and share their pieces' shapes.
            std::map<const TTemplate*, std::vector<TClubTemplate>> cutOnce;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].section == t.section && !items[i].piece) {
                    auto first = cutOnce.find(items[i].shape.storage());
                    if (first == cutOnce.end()) {
                        first = cutOnce
                                    .emplace(items[i].shape.storage(),
                                             ClubPieces(items[i], *count, oversize.tabMm))
                                    .first;
                        for (const TClubTemplate& piece : first->second) {
                            cut.push_back(piece);
                            cutTiled.push_back(false);
                        }
                        continue;
                    }
                    for (const TClubTemplate& piece : first->second) {
                        cut.push_back(
                            pieceOf(items[i], *piece.piece, piece.shape, piece.fromSection));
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
        sheets.tiles.push_back({i, plan->second, {oversize.rulers, oversize.marks}});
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
                       const std::string& paperName, const std::string& note,
                       const TSearchBudget& search) {
    TClubSheets sheets;
    sheets.pageWidthMm = pageWidthMm;
    sheets.pageHeightMm = pageHeightMm;
    sheets.marginMm = marginMm;
    sheets.templates = templates;
    sheets.note = note;
    sheets.marks = oversize.marks;
    const double width = pageWidthMm - 2 * marginMm;
    const double fullHeight = pageHeightMm - 2 * marginMm;
    // Margins that meet leave no printable area to measure a template against: said as the
    // margin's fault, before any size of the area is quoted.
    if (!(width > 0) || !(fullHeight > 0)) {
        throw TFailure("A margin of " + FixedText(marginMm, 1) + " mm leaves nothing of " +
                       paperName + " paper to print on.");
    }
    sheets.footerMm = SheetFooterMm(width, note);
    // Tile pages lie as the sheets do: every page of a club has one size. Turning the
    // template every degree makes up for the orientation.
    TTilesRequest request;
    request.rules = {{paperName, pageWidthMm, pageHeightMm}, marginMm, 0};
    request.overlapMm = oversize.overlapMm;
    request.orientation = TOrientation::Portrait;
    auto plan = [&](double footer) {
        sheets.templates = templates;
        sheets.tiles.clear();
        sheets.footerMm = footer;
        const double height = fullHeight - footer;
        planInto(
            sheets, width, height, oversize,
            "the page's printable area (" + FixedText(width, 1) + " × " + FixedText(fullHeight, 1) +
                " mm)",
            [&](const TClubTemplate& t) { return PlanTiles(t.shape->outline(), request); }, search,
            footer > 0 ? fullHeight : 0);
    };
    try {
        plan(sheets.footerMm);
    } catch (const TNeedsFullHeight&) {
        plan(0);
    }
    return sheets;
}

TClubSheets PlanRoll(const std::vector<TClubTemplate>& templates, double rollWidthMm,
                     double marginMm, const TOversizeRules& oversize, const TSearchBudget& search) {
    TClubSheets sheets;
    sheets.roll = true;
    sheets.pageWidthMm = rollWidthMm;
    sheets.marginMm = marginMm;
    sheets.templates = templates;
    sheets.marks = oversize.marks;
    const double width = rollWidthMm - 2 * marginMm;
    if (!(width > 0)) {
        throw TFailure("A margin of " + FixedText(marginMm, 1) + " mm leaves nothing of a " +
                       FixedText(rollWidthMm, 1) + " mm roll to print on.");
    }
    sheets.footerMm = SheetFooterMm(width, {});
    planInto(sheets, width, std::numeric_limits<double>::infinity(), oversize,
             "the roll's width inside its margins (" + FixedText(width, 1) + " mm)", nullptr,
             search);
    sheets.pageHeightMm = sheets.packing.usedLengthMm + 2 * marginMm + sheets.footerMm;
    return sheets;
}

namespace {

void drawTemplate(TPageSurface& surface, const TClubTemplate& t, const TTransformMm& m,
                  bool label) {
    DrawTemplateArtwork(surface, t.shape, m);
    surface.Stroke(Transformed(t.shape->outline(), m), CutPen());
    StrokeTemplateLines(surface, t.shape, m);
    if (!label) {
        return;
    }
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

// A template's label beside it, off every template on the sheet, with a leader line to its
// edge: nothing printed on the decoration. False, drawing nothing, where the sheet has no room
// near it; the label then goes inside.
bool labelOffTemplate(TPageSurface& surface, const TClubSheets& sheets, const TClubTemplate& t,
                      const TTransformMm& m, const TPathMm& outlines, std::vector<TBoxMm>& taken) {
    constexpr double height = 2.2, reach = 120;
    double width = 0;
    for (const std::string& line : t.label) {
        width = std::max(width, TextWidthMm(line, height));
    }
    const double block = LineSpacing * height * static_cast<double>(t.label.size());
    const TPointMm target = m(t.labelCentre);
    TBoxMm window;
    window.include(TPointMm{sheets.marginMm, sheets.marginMm});
    window.include(TPointMm{sheets.pageWidthMm - sheets.marginMm,
                            sheets.pageHeightMm - sheets.marginMm - sheets.footerMm});
    const std::optional<TPointMm> at =
        RoomOffTemplates(window, outlines, taken, width, block, target, reach);
    if (!at) {
        return false;
    }
    taken.push_back(TBoxMm{at->x, at->y, at->x + width, at->y + block, false});
    for (std::size_t i = 0; i < t.label.size(); ++i) {
        TTextMm text;
        text.at = {at->x, at->y + LineSpacing * height * static_cast<double>(i) + height};
        text.heightMm = height;
        text.text = t.label[i];
        text.color = LabelColor;
        text.role = TRole::Label;
        surface.Text(text);
    }
    // From the block's middle towards the label's place inside: the leader ends where that
    // line first meets the template's edge, and starts on the block's edge.
    const TPointMm middle{at->x + width / 2, at->y + block / 2};
    const std::vector<TPointMm> crossings =
        Crossings(Transformed(t.shape->outline(), m), TLineMm{middle, target});
    if (!crossings.empty()) {
        const TPointMm end =
            *std::min_element(crossings.begin(), crossings.end(), [&](TPointMm a, TPointMm b) {
                return std::hypot(a.x - middle.x, a.y - middle.y) <
                       std::hypot(b.x - middle.x, b.y - middle.y);
            });
        const TPointMm start{std::clamp(end.x, at->x, at->x + width),
                             std::clamp(end.y, at->y, at->y + block)};
        if (std::hypot(end.x - start.x, end.y - start.y) > 1) {
            TPathMm leader;
            leader.segments.push_back(TLineMm{start, end});
            surface.Stroke(leader, TPenMm{LabelColor, 0.1, {}, TRole::Label});
        }
    }
    return true;
}

// The footer's parts: the ruler's box (rise, scale line, "mm" after it) and its text.
constexpr double FooterTextMm = 2.2;
constexpr double FooterRulerMm = layout_style::RulerRiseMm + 1.5;
constexpr double FooterGapMm = 6;
constexpr double FooterRowMm = 1.6 * FooterTextMm;

int footerRulerLength(double widthMm) {
    // Whole centimetres, up to 100 mm, with room for the "mm" after it.
    const double room = widthMm - 8;
    return static_cast<int>(
        std::clamp(std::floor(room / 10) * 10, 0.0, layout_style::RulerLengthMm));
}

std::string footerText(int sheet, int count, const std::string& note) {
    return SheetLine(sheet, count) + (note.empty() ? "" : " \xC2\xB7 " + note);
}

bool footerSideBySide(double widthMm, const std::string& text) {
    return footerRulerLength(widthMm) + FooterGapMm + 8 + TextWidthMm(text, FooterTextMm) <=
           widthMm;
}

void drawFooter(TPageSurface& surface, const TClubSheets& sheets, int sheet, int count,
                const TPathMm& outlines, const std::vector<TBoxMm>& taken) {
    double left = sheets.marginMm;
    double width = sheets.pageWidthMm - 2 * sheets.marginMm;
    double bottom = sheets.pageHeightMm - sheets.marginMm;
    const std::string text = footerText(sheet, count, sheets.note);
    if (sheets.footerMm <= 0) {
        // The templates took the whole height: the footer goes where the sheet has room for
        // it, nearest the bottom left, else on the margin's line.
        TBoxMm window;
        window.include(TPointMm{left, sheets.marginMm});
        window.include(TPointMm{left + width, bottom});
        const double ruler = footerRulerLength(width) + 8;
        const double side = ruler + FooterGapMm + TextWidthMm(text, FooterTextMm);
        const bool oneRow = side <= width;
        const double blockWidth = oneRow ? side : std::max(ruler, TextWidthMm(text, FooterTextMm));
        const double height = oneRow ? FooterRulerMm : FooterRulerMm + FooterRowMm;
        const double reach = std::hypot(sheets.pageWidthMm, sheets.pageHeightMm);
        if (const auto at = RoomOffTemplates(window, outlines, taken, blockWidth, height,
                                             {left, bottom}, reach)) {
            left = at->x;
            width = blockWidth;
            bottom = at->y + height;
        } else {
            bottom += height; // in the margin
        }
    }
    const int ruler = footerRulerLength(width);
    const bool drawRuler = sheets.marks != TMarksPlacement::None && ruler > 0;
    TTextMm line;
    line.heightMm = FooterTextMm;
    line.text = text;
    line.color = LabelColor;
    line.role = TRole::Label;
    if (footerSideBySide(width, text)) {
        line.at = {left + ruler + 8 + FooterGapMm, bottom - 0.5};
    } else {
        line.at = {left, bottom - 0.5};
    }
    surface.Text(line);
    if (drawRuler) {
        const double base = footerSideBySide(width, text) ? bottom - 0.5 : bottom - FooterRowMm;
        DrawRuler(surface, left + 0.5, base, ruler);
    }
}

} // namespace

double SheetFooterMm(double widthMm, const std::string& note) {
    // The widest "sheet K of N" a club can have.
    const std::string text =
        footerText(static_cast<int>(MaxClubTemplates), static_cast<int>(MaxClubTemplates), note);
    return footerSideBySide(widthMm, text) ? FooterRulerMm : FooterRulerMm + FooterRowMm;
}

void DrawClubSheets(TPageSurface& surface, const std::vector<TClubTemplate>& templates,
                    const TClubSheets& sheets) {
    const std::vector<TClubTemplate>& planned =
        sheets.templates.empty() ? templates : sheets.templates;
    const int count = static_cast<int>(sheets.pageCount());
    int sheet = 0;
    for (const std::vector<TPlacement>& page : sheets.packing.sheets) {
        surface.BeginPage(sheets.pageWidthMm, sheets.pageHeightMm);
        const bool outside = sheets.marks == TMarksPlacement::Outside;
        TPathMm outlines;
        if (outside) {
            for (const TPlacement& placement : page) {
                const TPathMm outline = Transformed(planned.at(placement.item).shape->outline(),
                                                    sheets.PageTransform(placement));
                outlines.segments.insert(outlines.segments.end(), outline.segments.begin(),
                                         outline.segments.end());
            }
        }
        std::vector<TBoxMm> taken;
        for (const TPlacement& placement : page) {
            const TClubTemplate& t = planned.at(placement.item);
            const TTransformMm m = sheets.PageTransform(placement);
            const bool labelled =
                sheets.marks != TMarksPlacement::None &&
                !(outside && labelOffTemplate(surface, sheets, t, m, outlines, taken));
            drawTemplate(surface, t, m, labelled);
        }
        if (sheets.footerMm <= 0 && outlines.segments.empty()) {
            for (const TPlacement& placement : page) {
                const TPathMm outline = Transformed(planned.at(placement.item).shape->outline(),
                                                    sheets.PageTransform(placement));
                outlines.segments.insert(outlines.segments.end(), outline.segments.begin(),
                                         outline.segments.end());
            }
        }
        drawFooter(surface, sheets, ++sheet, count, outlines, taken);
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
        TPageMarks marks = tiles.marks;
        marks.firstSheet = sheet + 1;
        marks.sheetCount = count;
        sheet += static_cast<int>(tiles.plan.pages.size());
        DrawTiles(surface, tiles.plan, t.shape, names, marks);
    }
}

} // namespace clubdeco::club
