// Generating into an existing unit with one entry changed, beside reading the unit and
// generating the class anew; and the preview of that change, beside generating it. Each at real
// size and at the size where the growth is measured.
#include "BenchModels.h"

#include "pascal/UnitReader.h"
#include "update/LineDiff.h"
#include "update/UnitUpdate.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The class's unit among others, and the model with one entry moved to another section.
struct TChangedUnit {
    QByteArray Unit;
    TBenchModel Model;
};

TChangedUnit OneEntryChanged(qsizetype entries) {
    TChangedUnit changed{{}, MakeBenchModel(entries)};
    changed.Unit = BenchUnitAmongOthers(changed.Model, BenchUnitBytes(entries));
    TMethodInfo& method = changed.Model.Methods.first();
    method.Visibility = method.Visibility == TVisibility::vPublic ? TVisibility::vProtected
                                                                  : TVisibility::vPublic;
    return changed;
}

std::optional<TUnitUpdate> Update(const TChangedUnit& changed) {
    return UpdateUnit(changed.Unit, {u"TBench"_s}, changed.Model.Description,
                      changed.Model.Properties, changed.Model.Methods);
}

void BM_UpdateUnitOneChanged(benchmark::State& state) {
    const TChangedUnit changed = OneEntryChanged(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Update(changed));
    state.counters["unit_bytes"] = double(changed.Unit.size());
}

// What an update cannot do without: read the unit, and write the class anew.
void BM_ReadAndGenerateBaseline(benchmark::State& state) {
    const TChangedUnit changed = OneEntryChanged(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadUnitSource(changed.Unit));
        benchmark::DoNotOptimize(GenerateBenchUnit(changed.Model));
    }
}

// What the preview shows: the lines that differ, with their context, numbered and marked.
void BM_UnitChangePreview(benchmark::State& state) {
    const TChangedUnit changed = OneEntryChanged(state.range(0));
    const QByteArray updated = Update(changed)->Bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(DiffRows(UnitChangeDiff(changed.Unit, updated)));
}

} // namespace

BENCHMARK(BM_UpdateUnitOneChanged)
    ->Arg(kRealEntries)
    ->Arg(kLargeEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndGenerateBaseline)
    ->Arg(kRealEntries)
    ->Arg(kLargeEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitChangePreview)->Arg(kRealEntries)->Arg(kLargeEntries)->Unit(benchmark::kMillisecond);
