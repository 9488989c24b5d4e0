// Artwork wrapped onto one section's template: --artwork, --wrap, --bleed and --dpi, the
// reader the Qt program lends, and the report.
#pragma once

#include "cli/command.h"
#include "cli/json.h"
#include "core/artwork.h"
#include "layout/template.h"

#include <optional>
#include <string>
#include <vector>

namespace clubdeco::cli {

/// Reads artwork files and encodes images: only the Qt program has them.
struct TArtworkCodec {
    /// Reads a PNG, JPEG or SVG file; throws TFailure naming the file and what is wrong.
    TArtwork (*read)(const std::string& path) = nullptr;
    /// The image as a PNG file's bytes; throws TFailure.
    std::string (*encodePng)(const TRgbaImage& image) = nullptr;
};

/// Lends the program's reader to the commands; a program without one leaves it empty.
void SetArtworkCodec(const TArtworkCodec& codec);
const TArtworkCodec& ArtworkCodec();

/// --artwork, --wrap, --bleed, --dpi.
std::vector<TOptionSpec> ArtworkOptions();
bool HasArtworkOption(const TParsedArgs& args);

struct TArtworkRequest {
    std::string file;
    TWrap wrap = TWrap::Fit;
    double bleedMm = 2;
    int dpi = 300;
};

/// The request the options make, nullopt without --artwork; TUsageError for a value it cannot
/// take or for --wrap, --bleed or --dpi without --artwork.
std::optional<TArtworkRequest> ArtworkRequestFromArgs(const TParsedArgs& args);

/// Reads the artwork, maps it onto the template and attaches it. Throws TFailure (a file that
/// cannot be read, a template that takes no artwork, a result too large).
TArtworkReport AttachArtwork(TTemplate& shape, const TArtworkRequest& request);

/// The report as `artwork` in --json.
TJsonObject ArtworkJson(const TArtworkReport& report);

/// Tells the report's line and its warnings on standard error.
void PrintArtworkReport(const TArtworkReport& report);

} // namespace clubdeco::cli
