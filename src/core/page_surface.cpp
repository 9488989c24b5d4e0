/*
 * Carries artwork from template millimetres to a page and moves it again under later transforms of
 * that page. PlaceArtwork builds the drawing once, sharing the raster and its PNG instead of
 * copying pixels; Transformed then works on its own copy, so the drawing passed in stays as it
 * was.
 */
#include "core/page_surface.h"

#include "core/failure.h"

namespace clubdeco {

void TPageSurface::Artwork(const TArtworkDrawing&) {
    throw TFailure("This output cannot carry artwork");
}

TArtworkDrawing PlaceArtwork(const TMappedArtwork& artwork, const TTransformMm& toPage,
                             const std::vector<TPointMm>* clip,
                             const std::optional<TBoxMm>& window) {
    TArtworkDrawing out;
    for (const TPointMm p : clip ? *clip : artwork.clip) {
        out.clip.push_back(toPage(p));
    }
    out.window = window;
    out.paths.reserve(artwork.paths.size());
    for (const TArtworkPath& path : artwork.paths) {
        TArtworkPath placed = path;
        for (auto& ring : placed.rings) {
            for (TPointMm& p : ring) {
                p = toPage(p);
            }
        }
        out.paths.push_back(std::move(placed));
    }
    if (artwork.raster) {
        out.raster = artwork.raster;
        out.png = artwork.png;
        const double s = artwork.pixelMm;
        // The inner transform acts first, taking pixels to template millimetres: at 0.1 mm a pixel
        // and origin (5, 7), pixel (10, 20) lies at (6, 9) before `toPage` moves it.
        out.rasterToPage =
            toPage.after(TTransformMm{s, 0, 0, s, artwork.origin.x, artwork.origin.y});
    }
    return out;
}

TArtworkDrawing Transformed(const TArtworkDrawing& artwork, const TTransformMm& t) {
    TArtworkDrawing out = artwork;
    for (TPointMm& p : out.clip) {
        p = t(p);
    }
    for (TArtworkPath& path : out.paths) {
        for (auto& ring : path.rings) {
            for (TPointMm& p : ring) {
                p = t(p);
            }
        }
    }
    if (out.window) {
        // Rebuilt from two opposite corners, since a mirror swaps left and right: 10 to 60 on a
        // 210 mm page becomes 150 to 200.
        TBoxMm box;
        box.include(t({out.window->left, out.window->top}));
        box.include(t({out.window->right, out.window->bottom}));
        out.window = box;
    }
    out.rasterToPage = t.after(out.rasterToPage);
    return out;
}

} // namespace clubdeco
