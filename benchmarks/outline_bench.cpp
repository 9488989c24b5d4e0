// Drawing time of the outline through each canvas, from the default size to coordinates
// near the limit of the device's 32-bit range. Run by hand: build/benchmarks/outline_bench.
#include "core/decoration.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/outline_export.h"
#include "core/svg_writer.h"
#include "qt/painter_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace clubdeco;

// Scale factors on top of 15 px/cm: 1 is the window's drawing; the largest puts the outer
// rectangle's far corner within 0.3% of 2^31 − 1.
constexpr double Scales[] = {1, 1e3, 1e5, 4.74e6};

void computeDefault() {
    SetDecimalSeparator(".");
    ComputeDecoration("4.385", "5.97", "4", "0");
}

// `centred`: the outer arc's lowest point at the middle of the image, so the huge curve
// crosses it; otherwise the model origin sits at the image's corner, as in the window.
TMapping mapping(double scale, bool centred, double centreModel) {
    TMapping m{0, 0, 15, scale};
    if (centred) {
        m.Offset = -centreModel + 500 / (15 * scale);
    }
    return m;
}

// Offscreen unless told otherwise; kept to the end of the run on purpose (deleting it after
// Qt's own statics would crash at exit).
void ensureApplication() {
    if (QGuiApplication::instance()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "outline_bench";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

void paintOnImage(benchmark::State& state) {
    ensureApplication();
    computeDefault();
    const double scale = Scales[state.range(0)];
    const bool centred = state.range(1) != 0;
    const TMapping mapX = mapping(scale, centred, Decoration.BigR);
    const TMapping mapY = mapping(scale, centred, 2 * Decoration.BigR);
    QImage image(1000, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        DrawOutline(canvas, mapX, mapY);
    }
    state.counters["farthest"] = static_cast<double>(mapX(2 * Decoration.BigR));
}
BENCHMARK(paintOnImage)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"scale", "centred"})
    ->Unit(benchmark::kMillisecond);

// The file's document for the default pattern with every length scaled up.
template <typename Writer> void writeDocument(benchmark::State& state) {
    const double scale = Scales[state.range(0)];
    auto text = [&](double v) { return std::to_string(v * scale); };
    TDecoration d{};
    ComputeInto(d, {text(4.385), text(5.97), text(4), "0"}, ".");
    for (auto _ : state) {
        Writer writer(TVectorFile::Frame::Drawing);
        writer.BeginPage(0, 0);
        StrokeOutline(writer, d, ExportPen());
        writer.EndPage();
        try {
            benchmark::DoNotOptimize(writer.document());
        } catch (const TFailure&) {
            // The largest scale lies beyond a file's range: the refusal is what is timed.
        }
    }
}
BENCHMARK_TEMPLATE(writeDocument, TSvgWriter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(writeDocument, TDxfWriter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
