// Artwork files read through Qt: PNG and JPEG through its image readers, SVG drawn by its SVG
// renderer onto a device that records every shape instead of painting it, so that the vector
// stays vector.
#pragma once

#include "core/artwork.h"

#include <string>

namespace clubdeco {

/// Reads a PNG, JPEG or SVG file. An image keeps its pixels (at most MaxArtworkPixels); an SVG
/// becomes filled polygons in its viewBox's units: strokes as their outlines, text as the
/// outlines of its glyphs, curves flattened within 1/40000 of the artwork's larger side, a
/// gradient as the average of its colours. Throws TFailure naming the file: missing,
/// unreadable, not one of the formats, corrupt, too large, of no size, or holding what cannot
/// be taken (an embedded image, a pattern).
TArtwork ReadArtworkFile(const std::string& path);

/// The image as a PNG file's bytes. Throws TFailure.
std::string EncodePng(const TRgbaImage& image);

} // namespace clubdeco
