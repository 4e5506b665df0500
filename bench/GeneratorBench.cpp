// Generating and saving a unit, beside writing the same bytes with no generation.
#include "BenchModels.h"

#include "files/FileSaving.h"
#include "generator/UnitSource.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void BM_GenerateAndSaveUnit(benchmark::State& state) {
    const TBenchModel model = MakeBenchModel(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"BenchUnit.pas"_s);
    for (auto _ : state)
        WriteUnitFile(path, {u"TBench"_s}, u"BenchUnit"_s, model.Description, model.Properties,
                      model.Methods);
}

void BM_SaveUnitBytesBaseline(benchmark::State& state) {
    const TBenchModel model = MakeBenchModel(state.range(0));
    const QByteArray bytes = GenerateBenchUnit(model);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"BenchUnit.pas"_s);
    for (auto _ : state)
        SaveWholeFile(path, bytes);
}

} // namespace

BENCHMARK(BM_GenerateAndSaveUnit)
    ->Arg(kRealEntries)
    ->Arg(kLargeEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnitBytesBaseline)
    ->Arg(kRealEntries)
    ->Arg(kLargeEntries)
    ->Unit(benchmark::kMillisecond);
