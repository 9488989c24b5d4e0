// Packing templates at true size onto the fewest sheets (or the shortest length of a roll),
// each rotated as suits it and kept a gap apart from every other, measured on the real
// outlines rather than their boxes.
#pragma once

#include "core/failure.h"
#include "core/geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace clubdeco::club {

/// How long a packing may search for a better one after its first, and the seed of the
/// shuffled orders it tries.
struct TSearchBudget {
    double seconds = 0; ///< wall-clock seconds; 0 keeps the first packing
    std::uint64_t seed = 0;
};

struct TPackOptions {
    double widthMm = 0;  ///< the printable area's width, or the roll's
    double heightMm = 0; ///< the printable area's height; infinity for a roll
    double gapMm = 5;    ///< the least distance between two templates
    int angleSteps = 24; ///< rotations tried: every 360° / angleSteps
    /// After the first packing, other orders, and copies packed as rigid units (pairs turned
    /// 180°, fans round their apex), are tried for up to this long.
    TSearchBudget search;
};

/// What the search tried: a fixed sequence of candidates, the first being the packing
/// without a search; the time allowed only cuts it short.
struct TPackSearch {
    std::size_t candidates = 1;   ///< packings tried in full, the first one included
    std::size_t planned = 1;      ///< the sequence's length
    bool budgetHit = false;       ///< whether the time ran out before the sequence did
    std::string chosen = "first"; ///< the candidate kept
};

struct TPlacement {
    std::size_t item = 0;   ///< index into the outlines packed
    TTransformMm transform; ///< template millimetres → the area's millimetres
};

struct TPacking {
    std::vector<std::vector<TPlacement>> sheets;
    double usedLengthMm = 0; ///< the lowest point any template reaches, on any sheet
    TPackSearch search;
};

/// An outline that fits no sheet in any rotation.
class TDoesNotFit : public TFailure {
  public:
    TDoesNotFit(const std::string& message, std::size_t outline, std::string size)
        : TFailure(message), item(outline), sizeText(std::move(size)) {}
    std::size_t item;     ///< index into the outlines packed
    std::string sizeText; ///< "262.1 × 183.2 mm"
};

/// A packing stopped by its watch (the user cancelled it): nothing is planned.
class TPackingStopped : public TFailure {
  public:
    TPackingStopped() : TFailure("Packing stopped") {}
};

/// While it lives, every packing on its thread tells `report` how far it is (the fraction of
/// its placements done, 0 … 1) after each template it places; `report` returning false stops
/// the packing with TPackingStopped. Packing costs minutes for large clubs: a window runs it
/// on a worker under a watch, to show progress and to cancel. Watching changes no result.
class TPackWatch {
  public:
    using TReport = std::function<bool(double done)>;
    explicit TPackWatch(TReport report);
    ~TPackWatch();
    TPackWatch(const TPackWatch&) = delete;
    TPackWatch& operator=(const TPackWatch&) = delete;

    /// The watch of this thread's packing, or null.
    static const TPackWatch* Current();
    /// Tells the report; throws TPackingStopped when it asks to stop.
    void Tell(double done) const;

  private:
    TReport report_;
    const TPackWatch* outer_;
};

/// The most templates packed along a roll. A roll is one open sheet: each placement there
/// tries far more places than on a sheet of paper, the more the wider the roll (1000 necks
/// cost about 14 s of CPU along 600 mm, 52 s along 5000 mm; 2000 along 600 mm 30 s), so more
/// is refused before any packing rather than run for minutes.
inline constexpr std::size_t MaxRollTemplates = 1000;

/// Packs closed outlines (as TTemplate::outline gives them) onto sheets, first fit in decreasing
/// size, each at the lowest and then leftmost place it fits. Throws TFailure naming the
/// first outline that does not fit an empty sheet in any rotation (TDoesNotFit), and TFailure,
/// before any work, for more than MaxRollTemplates outlines on a roll. With a
/// search budget, the packing found first is then compared with a fixed sequence of others
/// (TPacking::search tells how far it got) and the fewest sheets kept.
TPacking PackTemplates(const std::vector<TPathMm>& outlines, const TPackOptions& options);

/// The outline as a closed polygon whose edges stay within `toleranceMm` of the true curve.
std::vector<TPointMm> Flattened(const TPathMm& outline, double toleranceMm);

/// The least distance between two closed polygons, 0 when they overlap or one holds the other.
double PolygonDistance(const std::vector<TPointMm>& a, const std::vector<TPointMm>& b);

} // namespace clubdeco::club
