// Generating into an existing unit with one entry changed, beside generating the unit anew and
// beside reading the unit and generating it anew; and
// the preview of a change of many lines, beside generating that change.
#include "BenchModels.h"

#include "entries/EntryRules.h"
#include "generator/UnitSource.h"
#include "pascal/UnitReader.h"
#include "update/LineDiff.h"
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

// What an update cannot do without: read the unit, and write the class anew.
void BM_ReadAndGenerateBaseline(benchmark::State& state) {
    const TBenchModel model = MakeBenchModel(state.range(0));
    const QByteArray unit = GenerateBenchUnit(model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadUnitSource(unit));
        benchmark::DoNotOptimize(GenerateBenchUnit(model));
    }
}

// A unit of about 1 MB (4,000 entries), and the class with 500 of its methods given another
// parameter list: their declarations and the headings of their bodies change, 1,000 lines.
struct TChangedUnit {
    QByteArray Unit;
    TBenchModel Model;
};

TChangedUnit ChangedUnit() {
    TChangedUnit changed{{}, MakeBenchModel(4000)};
    changed.Unit = GenerateBenchUnit(changed.Model);
    TMethodList& methods = changed.Model.Methods;
    for (qsizetype i = 0; i < methods.size(); i += methods.size() / 500) {
        methods[i] = MakeMethodEntry(
            u"function Compute%1(const A: Integer; B: string; C: Boolean): Double;"_s.arg(i),
            methods[i].Visibility);
    }
    return changed;
}

void BM_UpdateUnitManyChanged(benchmark::State& state) {
    const TChangedUnit changed = ChangedUnit();
    for (auto _ : state) {
        const std::optional<TUnitUpdate> update =
            UpdateUnit(changed.Unit, {u"TBench"_s}, changed.Model.Description,
                       changed.Model.Properties, changed.Model.Methods);
        benchmark::DoNotOptimize(update);
    }
}

// What the preview shows: the lines that differ, with their context, numbered and marked.
void BM_UnitChangePreview(benchmark::State& state) {
    const TChangedUnit changed = ChangedUnit();
    const QByteArray updated = UpdateUnit(changed.Unit, {u"TBench"_s}, changed.Model.Description,
                                          changed.Model.Properties, changed.Model.Methods)
                                   ->Bytes;
    const QList<TDiffHunk> hunks = UnitChangeDiff(changed.Unit, updated);
    qsizetype changedLines = 0;
    for (const TDiffHunk& hunk : hunks) {
        for (const TDiffLine& line : hunk.Lines)
            changedLines += line.Kind == TDiffLine::TKind::Removed;
    }
    state.counters["unit_bytes"] = double(changed.Unit.size());
    state.counters["changed_lines"] = double(changedLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(DiffRows(UnitChangeDiff(changed.Unit, updated)));
}

} // namespace

BENCHMARK(BM_UpdateUnitOneChanged)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateUnitBaseline)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndGenerateBaseline)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateUnitManyChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitChangePreview)->Unit(benchmark::kMillisecond);
