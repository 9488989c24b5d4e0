// Page layouts: planning tiles and pieces for a club body and drawing their pages (a body
// template should plan in a few milliseconds).
#include "layout/compose.h"
#include "layout/page_fit.h"

#include <benchmark/benchmark.h>
#include <numbers>

namespace clubdeco {
namespace {

// 5 → 9 cm over 20 cm: a sector of 278 × 213 mm, two A4 pages.
const TSectorMm Body{250, 450, 18 * std::numbers::pi / 180};
const TSectorMm Big{300, 800, 40 * std::numbers::pi / 180};

/// Counts what is drawn, so that the drawing is not optimised away.
class TCountingSurface : public TPageSurface {
  public:
    long items = 0;
    void BeginPage(double, double) override { ++items; }
    void Stroke(const TPathMm& path, const TPenMm&) override {
        items += static_cast<long>(path.segments.size());
    }
    void Fill(const TPathMm&, Color, TRole) override { ++items; }
    void Text(const TTextMm&) override { ++items; }
    void EndPage() override {}
};

void BM_PageOverrun(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PageOverrun(Body, 0, 210, 297));
    }
}
BENCHMARK(BM_PageOverrun);

void BM_PlanTiles_Body(benchmark::State& state) {
    const TPathMm outline = SectorOutline(Body);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanTiles(outline, {{*PaperByName("a4"), 10, 0}, 10}));
    }
}
BENCHMARK(BM_PlanTiles_Body);

void BM_PlanTiles_Big(benchmark::State& state) {
    const TPathMm outline = SectorOutline(Big);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanTiles(outline, {{*PaperByName("a4"), 10, 0}, 10}));
    }
}
BENCHMARK(BM_PlanTiles_Big);

void BM_PlanPieces_Body(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanPieces(Body, {{*PaperByName("a4"), 10, 0}, 10}));
    }
}
BENCHMARK(BM_PlanPieces_Body);

void BM_DrawTiles_Body(benchmark::State& state) {
    const TTemplate shape = SectorTemplate(Body);
    const TTilesPlan plan = PlanTiles(shape.outline(), {{*PaperByName("a4"), 10, 0}, 10});
    for (auto _ : state) {
        TCountingSurface surface;
        DrawTiles(surface, plan, shape, "clubdeco 5 / 9 / 20");
        benchmark::DoNotOptimize(surface.items);
    }
}
BENCHMARK(BM_DrawTiles_Body);

} // namespace
} // namespace clubdeco
