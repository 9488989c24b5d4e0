// The packer at growing counts: copies of a club's neck on the printable area of A4 paper
// (10 mm margins), and along a 600 mm roll (580 mm within its margins). Its cost should grow
// linearly with the count: ratios.py checks 200 against 50, bounds 1000 and counts the sheets
// 400 take.
#include "club/packer.h"
#include "club/profile.h"
#include "club/section.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <limits>
#include <numbers>

namespace clubdeco::club {
namespace {

void BM_PackNecks(benchmark::State& state) {
    const TPathMm neck =
        TemplateOf(ComputeEntries({"2.6", "4", "8", "0"}, ".", true), 0, 0, false).outline();
    const std::vector<TPathMm> outlines(static_cast<std::size_t>(state.range(0)), neck);
    std::size_t sheets = 0;
    for (auto _ : state) {
        sheets = PackTemplates(outlines, {190, 277}).sheets.size();
    }
    state.counters["sheets"] = static_cast<double>(sheets);
}
BENCHMARK(BM_PackNecks)
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A roll is one open sheet as long as the templates make it: each placement must look only
// at the templates near it, not at all those placed before.
void BM_PackNecksRoll(benchmark::State& state) {
    const TPathMm neck =
        TemplateOf(ComputeEntries({"2.6", "4", "8", "0"}, ".", true), 0, 0, false).outline();
    const std::vector<TPathMm> outlines(static_cast<std::size_t>(state.range(0)), neck);
    double length = 0;
    for (auto _ : state) {
        length = PackTemplates(outlines, {580, std::numeric_limits<double>::infinity()})
                     .usedLengthMm;
    }
    state.counters["length_mm"] = length;
}
BENCHMARK(BM_PackNecksRoll)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Many small templates on one sheet: the gores of a knob (a ball of radius 19 mm cut at a
// strain of 0.02 takes 22), three knobs' worth and more.
void BM_PackKnobGores(benchmark::State& state) {
    std::vector<TProfileStation> stations{{0, {}, {}}};
    const double radius = 19, half = std::numbers::pi * radius;
    for (int k = 1; k <= 24; ++k) {
        stations.push_back({radius * std::sin(half * k / 24 / radius), half / 24, {}});
    }
    const TProfile ball = TProfile::Fit(stations, "knob");
    const TProfileGores gores = CutGores(ball, 0.02, 0, ball.length());
    const std::vector<TPathMm> outlines(static_cast<std::size_t>(state.range(0)),
                                        GoreOutline(ball, gores));
    std::size_t sheets = 0;
    for (auto _ : state) {
        sheets = PackTemplates(outlines, {190, 277}).sheets.size();
    }
    state.counters["sheets"] = static_cast<double>(sheets);
}
BENCHMARK(BM_PackKnobGores)->Arg(22)->Arg(66)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace clubdeco::club
