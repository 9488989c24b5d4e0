// libFuzzer target: artwork files (PNG, JPEG, SVG) through the program's reader (Qt's image
// readers, its SVG renderer onto the recording device), then wrapped onto a template (fit or
// conformal), drawn into an SVG file and painted onto an image, so that what follows the
// reader meets whatever it returns. Failures may only be TFailure; what the reader returns
// keeps its limits (at most MaxArtworkPixels pixels, MaxArtworkPoints points, finite
// coordinates), the mapped artwork too, and the SVG file written is XML.
//
// Input: byte 0 the file's name (.png, .jpg, .svg or no suffix), byte 1 the wrap and the
// template, byte 2 the bleed, byte 3 the resolution (lowered where the image would pass
// PixelBudget); the rest is the file.
#include "core/artwork.h"
#include "core/failure.h"
#include "core/svg_writer.h"
#include "fuzz_check.h"
#include "layout/compose.h"
#include "layout/template.h"
#include "qt/artwork_reader.h"
#include "qt/gui_application.h"
#include "qt/painter_surface.h"

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace clubdeco;

namespace {

constexpr double Deg = std::numbers::pi / 180;

// What the artwork is wrapped onto: small sectors and rectangles (so that a resampled image
// stays quick to make), a whole cone, a flat ring, a near-cylinder whose apex is 364 m away,
// and one far too large for an image at any resolution, which must be refused before work.
constexpr int Templates = 7, TooLarge = 6;

TTemplate templateOf(int at) {
    switch (at) {
    case 0:
        return SectorTemplate({12, 30, 35 * Deg});
    case 1:
        return SectorTemplate({0, 20, 90 * Deg});
    case 2:
        return SectorTemplate({8, 14, 180 * Deg});
    case 3:
        return SectorTemplate({364000, 364030, 20.0 / 364000});
    case 4:
        return RectangleTemplate(25, 12);
    case 5:
        return SectorTemplate({1.0, 1.5, 1 * Deg});
    default:
        return RectangleTemplate(40000, 30000);
    }
}

// The most pixels an image is resampled into here, but on the template too large for any: a
// resampled image of 10 million pixels (a whole cone with 20 mm of bleed at 1200 dpi) took 12 s
// in the sanitizer build, beyond libFuzzer's timeout, and says no more than a small one; the
// bicubic sampling is most of the time, about 1 s a million pixels.
constexpr double PixelBudget = 5e5;

// Kept for the whole run (never ended: Qt's application cannot start again in a process).
TGuiApplication* application = nullptr;

void requireFinite(TPointMm p, std::string_view what) {
    fuzz::Require(std::isfinite(p.x) && std::isfinite(p.y), what);
}

// What the reader returns.
void checkRead(const TArtwork& artwork) {
    fuzz::Require(std::isfinite(artwork.width) && std::isfinite(artwork.height) &&
                      artwork.width > 0 && artwork.height > 0,
                  "artwork of a finite, positive size");
    if (artwork.raster) {
        const TRgbaImage& image = *artwork.raster;
        fuzz::Require(image.width > 0 && image.height > 0 &&
                          std::size_t(image.width) * std::size_t(image.height) <= MaxArtworkPixels,
                      "an image within the pixel limit");
        fuzz::Require(image.pixels.size() == std::size_t(image.width) * image.height * 4,
                      "four bytes a pixel");
        fuzz::Require(artwork.width == image.width && artwork.height == image.height,
                      "an image measured in its pixels");
        return;
    }
    fuzz::Require(!artwork.paths.empty(), "vector artwork draws something");
    std::size_t points = 0;
    for (const TArtworkPath& path : artwork.paths) {
        fuzz::Require(path.color <= 0xFFFFFFu && path.opacity > 0 && path.opacity <= 1,
                      "a colour and an opacity");
        for (const auto& ring : path.rings) {
            fuzz::Require(ring.size() >= 3, "rings of three points or more");
            points += ring.size();
            for (const TPointMm& p : ring) {
                requireFinite(p, "finite artwork points");
            }
        }
    }
    fuzz::Require(points <= MaxArtworkPoints, "vector artwork within the point limit");
}

// The artwork mapped onto the template.
void checkMapped(const TMappedArtwork& mapped, bool raster) {
    fuzz::Require(mapped.clip.size() >= 3, "a clip ring");
    for (const TPointMm& p : mapped.clip) {
        requireFinite(p, "a finite clip");
    }
    const TArtworkReport& report = mapped.report;
    // At a whole cone's apex nothing is left across: a distortion of 0.
    fuzz::Require(std::isfinite(report.distortionMin) && std::isfinite(report.distortionMax) &&
                      report.distortionMin >= 0 && report.distortionMin <= report.distortionMax,
                  "a distortion range",
                  std::to_string(report.distortionMin) + " … " +
                      std::to_string(report.distortionMax));
    fuzz::Require(report.shownShare >= 0 && report.shownShare <= 1, "a shown share");
    if (raster) {
        fuzz::Require(mapped.raster && mapped.png && mapped.paths.empty(), "an image stays one");
        const TRgbaImage& image = *mapped.raster;
        fuzz::Require(image.width > 0 && image.height > 0 &&
                          std::size_t(image.width) * std::size_t(image.height) <= MaxArtworkPixels,
                      "a resampled image within the pixel limit");
        fuzz::Require(image.pixels.size() == std::size_t(image.width) * image.height * 4,
                      "four bytes a resampled pixel");
        fuzz::Require(mapped.pixelMm > 0 && std::isfinite(mapped.pixelMm), "a pixel size");
        requireFinite(mapped.origin, "a finite image origin");
        fuzz::Require(mapped.png->starts_with("\x89PNG\r\n\x1a\n"), "an encoded PNG");
        fuzz::Require(report.narrowDpi && report.wideDpi && *report.narrowDpi > 0 &&
                          *report.wideDpi > 0,
                      "an image's resolutions reported");
        return;
    }
    fuzz::Require(!mapped.raster, "vector artwork stays vector");
    std::size_t points = 0;
    for (const TArtworkPath& path : mapped.paths) {
        for (const auto& ring : path.rings) {
            points += ring.size();
            for (const TPointMm& p : ring) {
                requireFinite(p, "finite mapped points");
            }
        }
    }
    fuzz::Require(points <= MaxArtworkPoints, "mapped artwork within the point limit");
}

// The template with its artwork as an SVG file, which must be XML.
void checkSvg(const TTemplate& shape) {
    TSvgWriter writer(TVectorFile::Frame::Drawing);
    std::string svg;
    try {
        writer.BeginPage(0, 0);
        DrawTemplateArtwork(writer, shape, {});
        writer.Stroke(shape.outline(), CutPen());
        writer.EndPage();
        svg = writer.document();
    } catch (const TFailure&) {
        return; // a drawing beyond the file's coordinates is refused
    }
    QXmlStreamReader xml(QByteArray::fromRawData(svg.data(), qsizetype(svg.size())));
    while (!xml.atEnd()) {
        xml.readNext();
    }
    fuzz::Require(!xml.hasError(), "the SVG file is XML", svg.substr(0, 2000));
    // The numbers, outside the image's base64 text (which may spell anything).
    std::string numbers = svg;
    for (std::size_t at = 0; (at = numbers.find("base64,", at)) != std::string::npos;) {
        at += 7;
        numbers.erase(at, numbers.find('"', at) - at);
    }
    fuzz::Require(numbers.find("nan") == std::string::npos &&
                      numbers.find("inf") == std::string::npos,
                  "finite numbers in the SVG file", numbers.substr(0, 2000));
}

// The template with its artwork painted as the PDF and the printer paint it, at a coarse
// resolution, clipped to a window on the page.
void paint(const TTemplate& shape) {
    const TBoxMm box = Bounds(shape.outline());
    const double across = std::max(box.width(), box.height());
    if (!(across > 0) || !std::isfinite(across)) {
        return;
    }
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPainterSurface surface(painter, 96 / across);
    surface.BeginPage(across, across);
    const TTransformMm toPage = TTransformMm::Translation(-box.left, -box.top);
    DrawTemplateArtwork(surface, shape, toPage, TBoxMm{0, 0, across / 2, across, false});
    surface.EndPage();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One offscreen application for the whole run: the reader would make it on its first file.
    application = new TGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    // A folder of its own for each input, gone again before the next: libFuzzer ends its
    // processes in ways that run no clean-up.
    char folder[] = "/tmp/fuzz_artwork.XXXXXX";
    fuzz::Require(mkdtemp(folder) != nullptr, "a folder for the input's file");
    const std::string directory = folder;
    static const char* const Names[] = {"/a.png", "/a.jpg", "/a.svg", "/a"};
    const std::string path = directory + Names[data[0] % 4];
    struct TCleanup {
        const std::string& directory;
        const std::string& path;
        ~TCleanup() {
            std::remove(path.c_str());
            rmdir(directory.c_str());
        }
    } cleanup{directory, path};
    const TWrap wrap = data[1] & 1 ? TWrap::Conformal : TWrap::Fit;
    const int which = (data[1] >> 1) % Templates;
    TTemplate shape = templateOf(which);
    const double bleed = data[2] * MaxBleedMm / 255;
    int dpi = MinArtworkDpi + data[3] * (MaxArtworkDpi - MinArtworkDpi) / 255;
    if (which != TooLarge) {
        const TBoxMm box = Bounds(shape.outline());
        const double area = (box.width() + 2 * bleed) * (box.height() + 2 * bleed);
        const double most = 25.4 * std::sqrt(PixelBudget / area);
        dpi = std::max(MinArtworkDpi, std::min(dpi, static_cast<int>(most)));
    }

    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        const bool written = std::fwrite(data + 4, 1, size - 4, file) == size - 4;
        fuzz::Require(std::fclose(file) == 0 && written, "the input written to its file");
    } else {
        fuzz::Require(false, "the input's file opened", path);
    }

    TArtwork artwork;
    try {
        artwork = ReadArtworkFile(path);
    } catch (const TFailure& failure) {
        fuzz::Require(std::string_view(failure.what()).find(path) != std::string_view::npos,
                      "a refusal names the file", failure.what());
        return 0;
    }
    checkRead(artwork);

    try {
        WrapArtworkOnto(shape, artwork, wrap, bleed, dpi, &EncodePng);
    } catch (const TFailure& failure) {
        fuzz::Require(*failure.what() != '\0', "a refusal says something");
        return 0;
    }
    checkMapped(*shape.artwork->mapped, artwork.isRaster());
    checkSvg(shape);
    paint(shape);
    return 0;
}
