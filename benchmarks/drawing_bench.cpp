// The calculation and the outline: ComputeDecoration on the window's initial entries, and
// DrawOutline onto the recording canvas.
#include "calc/decoration.h"
#include "calc/number_text.h"
#include "drawing/mapping.h"
#include "drawing/outline.h"
#include "drawing/recording_canvas.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ComputeDecoration(benchmark::State& state) {
    clubdeco::SetDecimalSeparator(".");
    for (auto _ : state) {
        clubdeco::ComputeDecoration("4.385", "5.97", "4", "0");
        benchmark::DoNotOptimize(clubdeco::Decoration);
    }
}
BENCHMARK(BM_ComputeDecoration);

void BM_DrawOutline_Recording(benchmark::State& state) {
    clubdeco::SetDecimalSeparator(".");
    clubdeco::ComputeDecoration("4.385", "5.97", "4", "0");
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

} // namespace
