// Generating into an existing unit with one entry changed, beside generating the unit anew.
#include "BenchModels.h"

#include "generator/UnitSource.h"
#include "update/UnitUpdate.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void BM_UpdateUnitOneChanged(benchmark::State& state) {
    TBenchModel model = MakeBenchModel(state.range(0));
    const QByteArray unit = GenerateBenchUnit(model);
    model.Methods.first().Visibility = model.Methods.first().Visibility == TVisibility::vPublic
                                           ? TVisibility::vProtected
                                           : TVisibility::vPublic;
    for (auto _ : state) {
        const std::optional<TUnitUpdate> update =
            UpdateUnit(unit, {u"TBench"_s}, model.Description, model.Properties, model.Methods);
        benchmark::DoNotOptimize(update);
    }
}

void BM_GenerateUnitBaseline(benchmark::State& state) {
    const TBenchModel model = MakeBenchModel(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateBenchUnit(model));
}

} // namespace

BENCHMARK(BM_UpdateUnitOneChanged)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateUnitBaseline)->Arg(10000)->Unit(benchmark::kMillisecond);
