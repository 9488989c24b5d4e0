// A measured profile of 40 stations fitted and cut into bands and into gores, beside compute of
// one section: what a curved part costs over the cone sections it becomes.
#include "club/profile.h"
#include "core/decoration.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace clubdeco;
using namespace clubdeco::club;

// A club body from neck to end: 40 stations 6 mm apart along the axis.
std::vector<TProfileStation> bodyStations() {
    std::vector<TProfileStation> out{{13, {}, {}}};
    for (int k = 1; k < 40; ++k) {
        const double z = 6.0 * k;
        out.push_back({13 + 30 * std::sin(std::numbers::pi * z / 260), {}, z});
    }
    return out;
}

void BM_ProfileBands40(benchmark::State& state) {
    const std::vector<TProfileStation> stations = bodyStations();
    for (auto _ : state) {
        const TProfile p = TProfile::Fit(stations, "bench");
        benchmark::DoNotOptimize(CutBands(p, 0.01, 0, p.length()));
    }
}
BENCHMARK(BM_ProfileBands40)->Unit(benchmark::kMillisecond);

void BM_ProfileGores40(benchmark::State& state) {
    const std::vector<TProfileStation> stations = bodyStations();
    for (auto _ : state) {
        const TProfile p = TProfile::Fit(stations, "bench");
        const TProfileGores g = CutGores(p, 0.01, 0, p.length());
        benchmark::DoNotOptimize(GoreOutline(p, g));
    }
}
BENCHMARK(BM_ProfileGores40)->Unit(benchmark::kMillisecond);

void BM_ComputeOneSection(benchmark::State& state) {
    for (auto _ : state) {
        TDecoration d{};
        ComputeInto(d, {"2.6", "8.6", "17", "0"}, ".");
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_ComputeOneSection);

} // namespace
