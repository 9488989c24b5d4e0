// A template's cut line, tab, fold line, guides and pieces in millimetres.
#include "layout/template.h"

#include "core/artwork.h"
#include "core/failure.h"
#include "layout/page_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>

namespace clubdeco {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double AngleSlack = 1e-9;

void AddLine(TPathMm& path, TPointMm from, TPointMm to) {
    path.segments.push_back(TLineMm{from, to});
}

// The whole sector as one piece, its tab beyond the right edge.
TPieceMm WholePiece(const TTemplate& t) {
    return {t.sector, -t.sector.halfAngle, t.sector.halfAngle, t.tabMm};
}

// The parts of a whole template's guides that lie on one of its pieces: a sector's piece
// between the angles `from` and `to` (from the axis, positive towards +x), a rectangle's strip
// between x = from and x = to. A line across the cut (a stripe on it) belongs to neither
// piece; a mark on it (a notch) to the piece after it, or to the last.
TPathMm GuidesOnPiece(const TPathMm& guides, TTemplateKind kind, double from, double to, bool last,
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
            if (kind == TTemplateKind::Sector) {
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
        const double lo = std::max(start, from - Pi / 2);
        const double hi = std::min(end, to - Pi / 2);
        if (hi > lo + AngleSlack) {
            out.segments.push_back(TArcMm{arc.centre, arc.radius, lo, hi - lo});
        }
    }
    return out;
}

// The parts of the lines (spirals' chords, which cross the cuts at any slant) between the
// angles `from` and `to` of a sector's piece, or between x = from and x = to of a rectangle's
// strip: a line across a cut is cut where it crosses.
TPathMm LinesOnPiece(const TPathMm& lines, TTemplateKind kind, double from, double to) {
    TPathMm out;
    const bool sector = kind == TTemplateKind::Sector;
    auto place = [&](TPointMm p) { return sector ? std::atan2(p.x, p.y) : p.x; };
    // Signed distance past the cut at c: positive beyond it, the way the template runs.
    auto past = [&](TPointMm p, double c) {
        return sector ? p.x * std::cos(c) - p.y * std::sin(c) : p.x - c;
    };
    auto inside = [&](double at) { return at > from && at < to; };
    for (const TSegmentMm& segment : lines.segments) {
        const auto* line = std::get_if<TLineMm>(&segment);
        if (!line) {
            continue;
        }
        const double a = place(line->from), b = place(line->to);
        if (a >= from && a <= to && b >= from && b <= to) {
            out.segments.push_back(*line);
            continue;
        }
        std::vector<double> cuts{0.0, 1.0};
        for (double c : {from, to}) {
            if ((a - c) * (b - c) < 0) {
                const double fa = past(line->from, c), fb = past(line->to, c);
                if (fa != fb) {
                    cuts.push_back(std::clamp(fa / (fa - fb), 0.0, 1.0));
                }
            }
        }
        std::sort(cuts.begin(), cuts.end());
        auto at = [&](double t) {
            return TPointMm{line->from.x + (line->to.x - line->from.x) * t,
                            line->from.y + (line->to.y - line->from.y) * t};
        };
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            if (cuts[i + 1] > cuts[i] && inside(place(at((cuts[i] + cuts[i + 1]) / 2)))) {
                out.segments.push_back(TLineMm{at(cuts[i]), at(cuts[i + 1])});
            }
        }
    }
    return out;
}

} // namespace

TPathMm RectanglePath(const TBoxMm& b) {
    TPathMm path;
    path.segments = {TLineMm{{b.left, b.top}, {b.right, b.top}},
                     TLineMm{{b.right, b.top}, {b.right, b.bottom}},
                     TLineMm{{b.right, b.bottom}, {b.left, b.bottom}},
                     TLineMm{{b.left, b.bottom}, {b.left, b.top}}};
    return path;
}

TArtworkTarget ArtworkTargetOf(const TTemplate& shape, TWrap wrap) {
    TArtworkTarget target;
    switch (shape.kind) {
    case TTemplateKind::Sector:
        target.innerRadius = shape.sector.innerRadius;
        target.outerRadius = shape.sector.outerRadius;
        target.halfAngle = shape.sector.halfAngle;
        if (wrap == TWrap::Conformal && !(target.innerRadius > 0)) {
            throw TFailure("A whole cone has no inner arc for --wrap conformal to start from: "
                           "use --wrap fit");
        }
        break;
    case TTemplateKind::Rectangle:
        target.rectangle = true;
        target.widthMm = shape.widthMm;
        target.heightMm = shape.heightMm;
        break;
    case TTemplateKind::Gore:
    case TTemplateKind::Stripe:
        throw TFailure("Artwork is not wrapped onto gores");
    }
    return target;
}

TArtworkReport WrapArtworkOnto(TTemplate& shape, const TArtwork& artwork, TWrap wrap,
                               double bleedMm, int dpi,
                               std::string (*encodePng)(const TRgbaImage&)) {
    const TArtworkTarget target = ArtworkTargetOf(shape, wrap);
    auto mapped = std::make_shared<TMappedArtwork>(MapArtwork(artwork, target, wrap, bleedMm, dpi));
    if (mapped->raster) {
        if (!encodePng) {
            throw TFailure("Artwork images are encoded by the Qt program, which this build "
                           "does not have");
        }
        mapped->png = std::make_shared<const std::string>(encodePng(*mapped->raster));
    }
    TTemplateArtwork attached;
    attached.bleedMm = bleedMm;
    attached.mapped = mapped;
    shape.artwork = std::move(attached);
    return mapped->report;
}

TTemplate SectorTemplate(const TSectorMm& sector) {
    TTemplate t;
    t.sector = sector;
    return t;
}

TTemplate RectangleTemplate(double widthMm, double heightMm) {
    TTemplate t;
    t.kind = TTemplateKind::Rectangle;
    t.widthMm = widthMm;
    t.heightMm = heightMm;
    return t;
}

const char* TemplateKindName(TTemplateKind kind) {
    switch (kind) {
    case TTemplateKind::Rectangle:
        return "rectangle";
    case TTemplateKind::Gore:
        return "gore";
    case TTemplateKind::Stripe:
        return "stripe";
    case TTemplateKind::Sector:
        break;
    }
    return "sector";
}

TTemplate GoreTemplate(TPathMm outline, double widthMm, double lengthMm) {
    TTemplate t;
    t.kind = TTemplateKind::Gore;
    t.closedOutline = std::move(outline);
    t.widthMm = widthMm;
    t.heightMm = lengthMm;
    return t;
}

TTemplate StripeTemplate(TPathMm outline, double widthMm, double heightMm) {
    TTemplate t;
    t.kind = TTemplateKind::Stripe;
    t.closedOutline = std::move(outline);
    t.widthMm = widthMm;
    t.heightMm = heightMm;
    return t;
}

TPathMm TTemplate::outline() const {
    if (kind == TTemplateKind::Gore || kind == TTemplateKind::Stripe) {
        return closedOutline; // butted edge to edge on the club: no tab
    }
    if (kind == TTemplateKind::Rectangle) {
        return RectanglePath({0, 0, widthMm + tabMm, heightMm, false});
    }
    if (tabMm <= 0) {
        return SectorOutline(sector);
    }
    if (tabMm >= sector.outerRadius) {
        throw TFailure("The tab is wider than the template's outer radius");
    }
    // The tab's far edge meets the outer circle at asin(tab / outer) beyond the right edge.
    if (2 * sector.halfAngle + std::asin(tabMm / sector.outerRadius) >= 2 * Pi) {
        throw TFailure("The tab overlaps the template's other edge");
    }
    return PieceOutline(WholePiece(*this));
}

TPathMm TTemplate::fold() const {
    TPathMm path;
    if (tabMm <= 0 || kind == TTemplateKind::Gore || kind == TTemplateKind::Stripe) {
        return path;
    }
    if (kind == TTemplateKind::Rectangle) {
        AddLine(path, {widthMm, 0}, {widthMm, heightMm});
    } else {
        path.segments.push_back(PieceFoldLine(WholePiece(*this)));
    }
    return path;
}

TLineMm TTemplate::straightEdge() const {
    // A gore's is its centre line, the length along the club.
    if (kind != TTemplateKind::Sector) {
        return {{0, 0}, {0, heightMm}};
    }
    return {PolarPoint(sector.innerRadius, -sector.halfAngle),
            PolarPoint(sector.outerRadius, -sector.halfAngle)};
}

double TTemplate::depthMm() const {
    return kind == TTemplateKind::Sector ? sector.outerRadius - sector.innerRadius : heightMm;
}

TTransformMm TTemplate::pagePlacement(double shiftMm) const {
    const TTransformMm apex = PagePlacement(shiftMm);
    if (kind == TTemplateKind::Rectangle || kind == TTemplateKind::Stripe) {
        return TTransformMm::Translation(apex.e - widthMm / 2, apex.f);
    }
    return apex; // a sector's apex, or a gore's centre line at its top
}

double NotchLengthMm(const TTemplate& t) {
    return std::min(3.0, t.depthMm() / 4);
}

TGuides GuidePaths(const TTemplate& t, int stripes, int bands, bool notches) {
    TGuides guides;
    if (t.kind == TTemplateKind::Gore || t.kind == TTemplateKind::Stripe) {
        return guides; // stripes and bands of a sector mean nothing on a gore or a stripe
    }
    const double notch = NotchLengthMm(t);
    constexpr double fractions[] = {0.25, 0.5, 0.75};
    if (t.kind == TTemplateKind::Rectangle) {
        for (int k = 1; k < stripes; ++k) {
            const double x = t.widthMm * k / stripes;
            AddLine(guides.stripes, {x, 0}, {x, t.heightMm});
        }
        for (int k = 1; k < bands; ++k) {
            const double y = t.heightMm * k / bands;
            AddLine(guides.bands, {0, y}, {t.widthMm, y});
        }
        if (notches) {
            for (double f : fractions) {
                const double x = t.widthMm * f;
                AddLine(guides.notches, {x, 0}, {x, notch});
                AddLine(guides.notches, {x, t.heightMm}, {x, t.heightMm - notch});
            }
        }
        return guides;
    }
    // Equal angles cut both arcs, and every circle between, into equal lengths: each stripe
    // is as wide as the next all along the club.
    const double inner = t.sector.innerRadius, outer = t.sector.outerRadius;
    const double alpha = t.sector.halfAngle;
    for (int k = 1; k < stripes; ++k) {
        const double a = -alpha + 2 * alpha * k / stripes;
        AddLine(guides.stripes, PolarPoint(inner, a), PolarPoint(outer, a));
    }
    for (int k = 1; k < bands; ++k) {
        guides.bands.segments.push_back(
            ApexArc(inner + (outer - inner) * k / bands, -alpha, alpha));
    }
    if (notches) {
        for (double f : fractions) {
            const double a = -alpha + 2 * alpha * f;
            AddLine(guides.notches, PolarPoint(inner, a), PolarPoint(inner + notch, a));
            AddLine(guides.notches, PolarPoint(outer, a), PolarPoint(outer - notch, a));
        }
    }
    return guides;
}

std::vector<TTemplatePiece> CutInPieces(const TTemplate& whole, int count, double tabMm) {
    if (whole.kind == TTemplateKind::Gore) {
        throw TFailure("A gore is not cut in pieces: measure more stations or allow less strain "
                       "for narrower gores");
    }
    if (whole.kind == TTemplateKind::Stripe) {
        throw TFailure("A stripe is not cut in pieces: give more stripes for narrower ones");
    }
    std::vector<TTemplatePiece> out;
    for (int k = 0; k < count; ++k) {
        TTemplatePiece piece;
        piece.index = k + 1;
        piece.count = count;
        const bool last = k + 1 == count;
        // The last piece closes the decoration round the club: with the template's own tab
        // when it has one.
        TTemplate& own = piece.shape;
        own = whole;
        own.tabMm = last && whole.tabMm > 0 ? whole.tabMm : tabMm;
        double from = 0, to = 0;
        if (whole.kind == TTemplateKind::Rectangle) {
            own.widthMm = whole.widthMm / count;
            from = k * own.widthMm;
            to = last ? whole.widthMm : from + own.widthMm;
            piece.fromWhole = TTransformMm::Translation(-from, 0);
            piece.toWhole = TTransformMm::Translation(from, 0);
        } else {
            const double span = 2 * whole.sector.halfAngle / count;
            from = -whole.sector.halfAngle + k * span;
            to = last ? whole.sector.halfAngle : from + span;
            own.sector.halfAngle = span / 2;
            // Turned back by its middle angle, every piece hangs symmetric about the axis.
            piece.fromWhole = TTransformMm::Rotation(-(from + to) / 2);
            piece.toWhole = TTransformMm::Rotation((from + to) / 2);
        }
        if (whole.artwork) {
            // The piece carries the artwork over its own area and the bleed round it.
            TTemplateArtwork& art = *own.artwork;
            art.toShape = piece.fromWhole.after(whole.artwork->toShape);
            const double b = art.bleedMm;
            art.clip = whole.kind == TTemplateKind::Rectangle
                           ? std::vector<TPointMm>{{from - b, -b},
                                                   {to + b, -b},
                                                   {to + b, whole.heightMm + b},
                                                   {from - b, whole.heightMm + b}}
                           : SectorBleedRing(whole.sector.innerRadius, whole.sector.outerRadius,
                                             from, to, b);
        }
        own.outline(); // a tab that does not fit fails here, before any page is drawn
        own.guides.stripes =
            Transformed(GuidesOnPiece(whole.guides.stripes, whole.kind, from, to, last, false),
                        piece.fromWhole);
        own.guides.bands = Transformed(
            GuidesOnPiece(whole.guides.bands, whole.kind, from, to, last, false), piece.fromWhole);
        own.guides.notches = Transformed(
            GuidesOnPiece(whole.guides.notches, whole.kind, from, to, last, true), piece.fromWhole);
        own.guides.spirals =
            Transformed(LinesOnPiece(whole.guides.spirals, whole.kind, from, to), piece.fromWhole);
        out.push_back(std::move(piece));
    }
    return out;
}

} // namespace clubdeco
