// Artwork wrapped onto a template: the artwork as read (filled and stroked polygons with their
// colours, or an RGBA raster) in its own units, the mapping of its rectangle onto an annular
// sector or a rectangle in template millimetres, and the artwork mapped: polygons whose edges
// are subdivided until they follow the exact mapping, or a raster resampled at the output's
// resolution.
#pragma once

#include "core/color.h"
#include "core/geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco {

/// Pixels in rows from the top, four bytes each: red, green, blue and alpha (not
/// premultiplied).
struct TRgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// One path of vector artwork in the artwork's units (x right, y down), curves already
/// flattened: a fill of closed rings, or a stroke of polylines.
struct TArtworkPath {
    std::vector<std::vector<TPointMm>> rings;
    bool stroke = false;  ///< a stroke of the rings; a fill otherwise
    bool closed = true;   ///< a stroke: whether each ring closes on itself
    bool evenOdd = false; ///< a fill: even-odd rule; non-zero otherwise
    Color color = 0;      ///< 0xRRGGBB
    double opacity = 1;   ///< 0 … 1
    double width = 0;     ///< a stroke's width in the artwork's units
};

/// Artwork as read: W × H units, vector paths or a raster of W × H pixels.
struct TArtwork {
    double width = 0;
    double height = 0;
    std::vector<TArtworkPath> paths;
    std::optional<TRgbaImage> raster;
    bool isRaster() const { return raster.has_value(); }
};

/// How the artwork's rectangle is laid onto the template.
enum class TWrap {
    Fit,       ///< the whole rectangle onto the whole template, stretched as need be
    Conformal, ///< shapes kept (angles and small circles), cropped at the outer arc
};

/// "fit", "conformal".
const char* WrapName(TWrap wrap);
std::optional<TWrap> WrapByName(std::string_view name);

/// What the artwork is laid onto, in template millimetres: an annular sector with its apex at
/// the origin hanging down symmetric about the y axis (angles from the axis, positive towards
/// +x), or a rectangle from the origin.
struct TArtworkTarget {
    bool rectangle = false;
    double innerRadius = 0, outerRadius = 0, halfAngle = 0; ///< a sector
    double widthMm = 0, heightMm = 0;                       ///< a rectangle
};

/// The artwork's rectangle (W × H units) on the target. x wraps round the club: x and x + W
/// are the same place; y beyond the rectangle continues the mapping.
class TArtworkMapping {
  public:
    TArtworkMapping(const TArtworkTarget& target, TWrap wrap, double width, double height);

    TPointMm toTemplate(TPointMm artwork) const;
    /// The artwork point at a template point, x not wrapped into [0, W).
    TPointMm toArtwork(TPointMm templatePoint) const;
    /// Millimetres per artwork unit across (round the club) and along (the distance) at the
    /// artwork's height y.
    double scaleAcross(double y) const;
    double scaleAlong(double y) const;
    /// The y range of the artwork the template shows: [0, H] for fit; cropped for conformal.
    double shownHeight() const;

    const TArtworkTarget& target() const { return target_; }
    TWrap wrap() const { return wrap_; }
    double width() const { return width_; }
    double height() const { return height_; }

  private:
    TArtworkTarget target_;
    TWrap wrap_;
    double width_, height_;
};

/// What the user is told of a wrap: the stretch across against along (1 keeps shapes), the
/// raster's resolution where it is spread thinnest and thickest.
struct TArtworkReport {
    TWrap wrap = TWrap::Fit;
    double distortionMin = 1, distortionMax = 1; ///< scale across ÷ scale along
    /// The artwork's width ÷ height that fills the template without a crop (conformal), or
    /// that keeps the template's middle undistorted (fit).
    double uncroppedAspect = 0;
    double shownShare = 1;                    ///< the share of the artwork's height on the template
    std::optional<double> narrowDpi, wideDpi; ///< raster artwork only
    std::vector<std::string> warnings;
};

/// Resolution below which the report warns.
inline constexpr double LowDpi = 150;

TArtworkReport ReportWrap(const TArtworkMapping& mapping, bool raster);

/// The one line on standard error: "Artwork: fit, distortion 0.62–1.41, 212 dpi at the narrow
/// end, 118 dpi at the wide end".
std::string ArtworkReportLine(const TArtworkReport& report);

/// The most points mapped vector artwork may have, and the most pixels a read raster or a
/// resampled one may have.
inline constexpr std::size_t MaxArtworkPoints = 4'000'000;
inline constexpr std::size_t MaxArtworkPixels = 100'000'000;
/// The output resolutions taken.
inline constexpr int MinArtworkDpi = 50, MaxArtworkDpi = 1200;
inline constexpr double MaxBleedMm = 20;

/// Largest distance of a mapped edge from the exact mapping of the artwork's edge.
inline constexpr double MappedToleranceMm = 0.01;

/// Artwork mapped onto a template, in template millimetres.
struct TMappedArtwork {
    /// The template's area plus the bleed, as one closed ring: what the artwork is clipped to.
    std::vector<TPointMm> clip;
    std::vector<TArtworkPath> paths; ///< vector artwork, mapped (widths in mm)
    /// Raster artwork resampled: pixel (i, j)'s area is the square from `origin` plus
    /// (i, j) pixel sizes; `png` holds it encoded, when the caller encoded it.
    std::shared_ptr<const TRgbaImage> raster;
    std::shared_ptr<const std::string> png;
    TPointMm origin;
    double pixelMm = 0;
    TArtworkReport report;
};

/// The template's area grown by `bleedMm` on every side, as a closed ring of points within
/// MappedToleranceMm of its arcs.
std::vector<TPointMm> BleedRing(const TArtworkTarget& target, double bleedMm);
/// A radial piece between two angles of a sector grown by `bleedMm`: the clip of a piece.
std::vector<TPointMm> SectorBleedRing(double innerRadius, double outerRadius, double fromAngle,
                                      double toAngle, double bleedMm);

/// Maps the artwork onto the target with `bleedMm` round it: every path and the copies of it
/// one width left and right that reach into the bleed across the seam, each edge subdivided
/// until within MappedToleranceMm of the exact mapping; a raster resampled bicubically at
/// `dpi` over the clip's bounds, its columns wrapping round and its top and bottom rows
/// extended. Throws TFailure when the result would exceed MaxArtworkPoints or
/// MaxArtworkPixels.
TMappedArtwork MapArtwork(const TArtwork& artwork, const TArtworkTarget& target, TWrap wrap,
                          double bleedMm, int dpi);

/// The colour of `image` at (x, y) in pixel units (pixel (i, j) centred at i + 0.5, j + 0.5),
/// Catmull-Rom bicubic; columns wrap round, rows clamp at the edges. Premultiplied while
/// interpolating, so that transparent pixels do not darken their neighbours.
std::array<std::uint8_t, 4> SampleBicubic(const TRgbaImage& image, double x, double y);

} // namespace clubdeco
