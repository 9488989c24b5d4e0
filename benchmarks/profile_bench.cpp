// A measured profile of 40 stations fitted and cut into bands and into gores, beside compute of
// one section: what a curved part costs over the cone sections it becomes.
#include "club/club_file.h"
#include "club/profile.h"
#include "core/decoration.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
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

namespace {

using clubdeco::club::ParseClub;

// A club file of N plain sections, every name checked against the others: the time per
// section stays flat from 10 000 to 60 000 (the check once took 36× the time for 6× the names).
void BM_ParseClubSections(benchmark::State& state) {
    std::string text = R"({"name": "bench", "sections": [)";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        text += (i == 0 ? "" : ",") + std::string(R"({"name": "section )") + std::to_string(i) +
                R"(", "diameter1": 4.385, "diameter2": 5.97, "distance": 4})";
    }
    text += "]}";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseClub(text, "bench.json"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseClubSections)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
