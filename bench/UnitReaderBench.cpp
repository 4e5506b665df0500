// Opening a class from a unit, beside decoding the unit's bytes, at real size and at the size
// where the growth is measured; and reading the units of the tests, which Free Pascal's own
// parser library reads too (PassrcPeer.pp).
#include "BenchModels.h"

#include "entries/ClassEntries.h"
#include "pascal/UnitReader.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray UnitOfBenchClass(qsizetype entries) {
    return BenchUnitAmongOthers(MakeBenchModel(entries), BenchUnitBytes(entries));
}

void BM_OpenClass(benchmark::State& state) {
    const QByteArray bytes = UnitOfBenchClass(state.range(0));
    for (auto _ : state) {
        const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
        const auto found = std::ranges::find(unit->Classes, u"TBench"_s, &TUnitClass::Name);
        benchmark::DoNotOptimize(ClassEntriesOf(*unit, found - unit->Classes.cbegin()));
    }
    state.counters["unit_bytes"] = double(bytes.size());
}

void BM_DecodeUnitBaseline(benchmark::State& state) {
    const QByteArray bytes = UnitOfBenchClass(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(QString::fromUtf8(bytes));
    state.counters["unit_bytes"] = double(bytes.size());
}

// The units of the edit table and the library unit of the reader's tests.
QList<QByteArray> TestUnits() {
    QList<QByteArray> units;
    for (const char* folder : {"/tests/update/before", "/tests/pascal/units"}) {
        const QDir dir(QStringLiteral(QUORBEL_SOURCE_DIR) + QLatin1StringView(folder));
        for (const QString& name : dir.entryList({u"*.pas"_s}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                units.append(file.readAll());
        }
    }
    return units;
}

void BM_ReadTestUnits(benchmark::State& state) {
    const QList<QByteArray> units = TestUnits();
    for (auto _ : state) {
        for (const QByteArray& bytes : units)
            benchmark::DoNotOptimize(ReadUnitSource(bytes));
    }
    state.counters["units"] = double(units.size());
}

} // namespace

BENCHMARK(BM_OpenClass)->Arg(kRealEntries)->Arg(kLargeEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeUnitBaseline)
    ->Arg(kRealEntries)
    ->Arg(kLargeEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTestUnits)->Unit(benchmark::kMillisecond);
