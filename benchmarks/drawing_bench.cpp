// The calculation and the outline: ComputeDecoration on the window's initial entries, and
// DrawOutline onto the recording canvas and onto a QPainter image as the window draws it.
#include "core/decoration.h"
#include "core/mapping.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/recording_canvas.h"
#include "qt/painter_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void computeDefault() {
    clubdeco::SetDecimalSeparator(".");
    clubdeco::ComputeDecoration("4.385", "5.97", "4", "0");
}

void BM_ComputeDecoration(benchmark::State& state) {
    for (auto _ : state) {
        computeDefault();
        benchmark::DoNotOptimize(clubdeco::Decoration);
    }
}
BENCHMARK(BM_ComputeDecoration);

void BM_DrawOutline_Recording(benchmark::State& state) {
    computeDefault();
    clubdeco::TRecordingCanvas canvas;
    canvas.ops.reserve(6);
    const clubdeco::TMapping screen = clubdeco::ScreenMapping();
    for (auto _ : state) {
        canvas.ops.clear();
        clubdeco::DrawOutline(canvas, screen, screen);
        benchmark::DoNotOptimize(canvas.ops.data());
    }
}
BENCHMARK(BM_DrawOutline_Recording);

// The window's case: a 1-pixel black pen, no antialiasing, on an image the size of a screen.
void BM_DrawOutline_Painter(benchmark::State& state) {
    computeDefault();
    QImage image(1280, 1024, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    clubdeco::TPainterCanvas canvas(painter);
    canvas.SetPenColor(clubdeco::Black);
    const clubdeco::TMapping screen = clubdeco::ScreenMapping();
    for (auto _ : state) {
        clubdeco::DrawOutline(canvas, screen, screen);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_DrawOutline_Painter);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
