// Our number conversions side by side with the C library's: ReadNumber against strtold and
// FormatNumber against snprintf("%.15Lg"), over the texts and values the program meets.
#include "core/extended.h"
#include "core/number_text.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Entries as users type them, and results as the program writes them.
constexpr std::array<std::string_view, 8> Texts = {
    "4.385", "5.97", "4", "-8", "11.0662460567823", "0.0001", "1.23456789012346E15", "1E-5"};
constexpr std::array<clubdeco::Extended, 8> Values = {
    11.0662460567823L, 15.0662460567823L, 6.45172745449084L,   8.78376577042424L,
    6.0753053583782L,  2.1925L,           1234567890123456.0L, 0.00001L};

void BM_ReadNumber(benchmark::State& state) {
    clubdeco::SetDecimalSeparator(".");
    for (auto _ : state) {
        for (const std::string_view text : Texts) {
            benchmark::DoNotOptimize(clubdeco::ReadNumber(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts.size()));
}
BENCHMARK(BM_ReadNumber);

void BM_strtold(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string_view text : Texts) {
            // The texts are literals: each is followed by its terminating zero.
            benchmark::DoNotOptimize(std::strtold(text.data(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts.size()));
}
BENCHMARK(BM_strtold);

void BM_FormatNumber(benchmark::State& state) {
    clubdeco::SetDecimalSeparator(".");
    for (auto _ : state) {
        for (const clubdeco::Extended value : Values) {
            benchmark::DoNotOptimize(clubdeco::FormatNumber(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values.size()));
}
BENCHMARK(BM_FormatNumber);

void BM_snprintf(benchmark::State& state) {
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        for (const clubdeco::Extended value : Values) {
            benchmark::DoNotOptimize(std::snprintf(buffer.data(), buffer.size(), "%.15Lg", value));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values.size()));
}
BENCHMARK(BM_snprintf);

} // namespace
