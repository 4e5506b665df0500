// Loading and writing a project of 100,000 entries, beside a plain nlohmann DOM parse of the
// same file and writing the same bytes.
#include "BenchModels.h"

#include "files/FileSaving.h"
#include "project/ProjectFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kEntries = 100000;

struct TProjectFixture {
    TProjectFixture() : Model(MakeBenchModel(kEntries)), Path(Dir.filePath(u"Bench.qbp"_s)) {
        WriteProjectFile(Path, Model.Description, Model.Properties, Model.Methods);
        QFile file(Path);
        file.open(QIODevice::ReadOnly);
        Bytes = file.readAll();
    }
    TBenchModel Model;
    QTemporaryDir Dir;
    QString Path;
    QByteArray Bytes;
};

TProjectFixture& Fixture() {
    static TProjectFixture fixture;
    return fixture;
}

void BM_LoadProject(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadProjectFile(Fixture().Path));
}

void BM_NlohmannDomParseBaseline(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(Fixture().Path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(nlohmann::json::parse(bytes.begin(), bytes.end()));
    }
}

void BM_WriteProject(benchmark::State& state) {
    const TBenchModel& model = Fixture().Model;
    const QString path = Fixture().Dir.filePath(u"Written.qbp"_s);
    for (auto _ : state)
        WriteProjectFile(path, model.Description, model.Properties, model.Methods);
}

void BM_WriteProjectBytesBaseline(benchmark::State& state) {
    const QString path = Fixture().Dir.filePath(u"Written.qbp"_s);
    for (auto _ : state)
        SaveWholeFile(path, Fixture().Bytes);
}

} // namespace

BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannDomParseBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProjectBytesBaseline)->Unit(benchmark::kMillisecond);
