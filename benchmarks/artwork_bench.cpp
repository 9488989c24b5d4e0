// Artwork: a 3000 × 1000 PNG read, warped onto the sector of the window's initial entries (a
// body that fits A4) at 300 dpi and encoded for the SVG, against the same image read and
// encoded unwarped.
#include "core/artwork.h"
#include "qt/artwork_reader.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Written once: a gradient with blocks, no flat area PNG would squeeze to nothing.
const std::string& photoPath() {
    static QTemporaryDir folder;
    static const std::string path = [] {
        QImage image(3000, 1000, QImage::Format_RGBA8888);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                image.setPixel(
                    x, y,
                    qRgba((x * 255) / 3000, (y * 255) / 1000, ((x / 50 + y / 50) % 2) * 200, 255));
            }
        }
        const QString file = folder.filePath("photo.png");
        image.save(file, "png");
        return file.toStdString();
    }();
    return path;
}

clubdeco::TArtworkTarget bodySector() {
    clubdeco::TArtworkTarget t;
    t.innerRadius = 110.66246056782335;
    t.outerRadius = 150.66246056782335;
    t.halfAngle = 0.6224280444924778;
    return t;
}

void BM_ArtworkWarp300Dpi(benchmark::State& state) {
    const std::string& path = photoPath();
    for (auto _ : state) {
        const clubdeco::TArtwork art = clubdeco::ReadArtworkFile(path);
        const clubdeco::TMappedArtwork mapped =
            clubdeco::MapArtwork(art, bodySector(), clubdeco::TWrap::Fit, 2, 300);
        const std::string png = clubdeco::EncodePng(*mapped.raster);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_ArtworkWarp300Dpi)->Unit(benchmark::kMillisecond);

void BM_ArtworkUnwarped(benchmark::State& state) {
    const std::string& path = photoPath();
    for (auto _ : state) {
        const clubdeco::TArtwork art = clubdeco::ReadArtworkFile(path);
        const std::string png = clubdeco::EncodePng(*art.raster);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_ArtworkUnwarped)->Unit(benchmark::kMillisecond);

} // namespace
