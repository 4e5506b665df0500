// Writes the benchmark report (Markdown) from the figures of one `make bench` run.
// Usage: quorbel_bench_report OUT BENCH_JSON "APP_STARTUP" "MINIMAL_STARTUP" "LABEL_STARTUP"
//                             EMPTY_KIB LOADED_KIB
// where a start-up figure is the timer's line "median-ms fastest-ms peak-KiB".
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>
#include <QThread>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace {

struct TRow {
    QString figure;
    QString run;      // Google Benchmark run name
    QString baseline; // what the figure is set beside
    QString baselineRun;
    QString target;      // as the report shows it; empty when the figure has none
    double maxRatio = 0; // the target as a ratio, if it is one
    // For a growth row: the figure and its baseline divided by these (entries or bytes), so
    // that the ratio is one of costs per entry or byte.
    double per = 1;
    double baselinePer = 1;
};

QString Number(double value, int decimals) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value, 'f', decimals);
}

QString Millis(double ms) {
    return Number(ms, ms < 10 ? 2 : 1) + u" ms"_s;
}

// The target column: the target and whether it was met, or "–" for a figure without one.
QString Verdict(const QString& target, bool met) {
    if (target.isEmpty())
        return u"–"_s;
    return target + (met ? u" — met"_s : u" — **missed**"_s);
}

QString FirstLineStarting(const QString& path, const QString& prefix) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix.toUtf8()))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
    }
    return {};
}

QString Machine(const nlohmann::json& context) {
    const QString cpu = FirstLineStarting(u"/proc/cpuinfo"_s, u"model name"_s);
    const QString memory = FirstLineStarting(u"/proc/meminfo"_s, u"MemTotal"_s);
    const double memoryGiB = memory.split(u' ').first().toDouble() / (1024.0 * 1024.0);
    return u"- Processor: %1, %2 cores\n- Memory: %3 GiB\n- System: %4, kernel %5\n"
           u"- Qt %6, compiler %7, build type %8\n- Run: %9\n"_s
               .arg(cpu.isEmpty() ? u"unknown"_s : cpu)
               .arg(QThread::idealThreadCount())
               .arg(Number(memoryGiB, 1), QSysInfo::prettyProductName(), QSysInfo::kernelVersion(),
                    QString::fromLatin1(qVersion()), QStringLiteral(__VERSION__),
                    QStringLiteral(QUORBEL_BUILD_TYPE),
                    QString::fromStdString(context.value("date", "")));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr,
                     "usage: %s OUT BENCH_JSON APP_STARTUP MINIMAL_STARTUP "
                     "LABEL_STARTUP EMPTY_KIB LOADED_KIB PEER_MS\n",
                     argv[0]);
        return 2;
    }
    QFile jsonFile(QString::fromLocal8Bit(argv[2]));
    if (!jsonFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    const QByteArray jsonBytes = jsonFile.readAll();
    const nlohmann::json results = nlohmann::json::parse(jsonBytes.begin(), jsonBytes.end());

    // Median wall time of each benchmark, in milliseconds.
    std::map<QString, double> medians;
    for (const auto& b : results.at("benchmarks")) {
        if (b.value("aggregate_name", "") != "median")
            continue;
        const QString unit = QString::fromStdString(b.value("time_unit", "ns"));
        const double scale = unit == u"ms"_s   ? 1.0
                             : unit == u"us"_s ? 1e-3
                             : unit == u"s"_s  ? 1e3
                                               : 1e-6;
        medians[QString::fromStdString(b.at("run_name").get<std::string>())] =
            b.at("real_time").get<double>() * scale;
    }

    // Real size: a class of 500 entries in a unit of about 200 KB; growth: 10,000 entries in
    // about 4 MB, each figure's cost per entry (or per byte) beside its cost at real size.
    const QString bytes = u"write the same bytes"_s;
    const QString perEntry = u"its cost per entry at 500 entries"_s;
    const QString perByte = u"its cost per byte at 500 entries (200 KB)"_s;
    const QString models = u"reset two `QStringListModel`s behind two `QListView`s"_s;
    const double real = 500;
    const double large = 10'000;
    const QList<TRow> rows = {
        {u"generate and save a unit, 500 entries"_s, u"BM_GenerateAndSaveUnit/500"_s, bytes,
         u"BM_SaveUnitBytesBaseline/500"_s, u"≤ 3×"_s, 3},
        {u"generate and save a unit, 10,000 entries, per entry"_s,
         u"BM_GenerateAndSaveUnit/10000"_s, perEntry, u"BM_GenerateAndSaveUnit/500"_s,
         u"≤ 1.5×"_s, 1.5, large, real},
        {u"one entry changed, generated into its unit of 200 KB (500 entries)"_s,
         u"BM_UpdateUnitOneChanged/500"_s, u"read that unit and generate the class anew"_s,
         u"BM_ReadAndGenerateBaseline/500"_s, u"≤ 3×"_s, 3},
        {u"one entry changed, generated into its unit of 4 MB (10,000 entries), per entry"_s,
         u"BM_UpdateUnitOneChanged/10000"_s, perEntry, u"BM_UpdateUnitOneChanged/500"_s,
         u"≤ 1.5×"_s, 1.5, large, real},
        {u"preview of that change, 500 entries"_s, u"BM_UnitChangePreview/500"_s,
         u"generate that change into the unit"_s, u"BM_UpdateUnitOneChanged/500"_s, u"≤ 2×"_s,
         2},
        {u"preview of that change, 10,000 entries, per entry"_s, u"BM_UnitChangePreview/10000"_s,
         perEntry, u"BM_UnitChangePreview/500"_s, u"≤ 1.5×"_s, 1.5, large, real},
        {u"open the class of 500 entries from its unit of 200 KB"_s, u"BM_OpenClass/500"_s,
         u"decode the unit into a `QString`"_s, u"BM_DecodeUnitBaseline/500"_s, u"≤ 50×"_s, 50},
        {u"open the class of 10,000 entries from its unit of 4 MB, per byte"_s,
         u"BM_OpenClass/10000"_s, perByte, u"BM_OpenClass/500"_s, u"≤ 1.5×"_s, 1.5, large,
         real},
        {u"one Add and the lists' refresh, 50,000 + 50,000 entries"_s, u"BM_AddOneEntry"_s,
         models, u"BM_ResetListModelsBaseline"_s, u"≤ 3×"_s, 3},
        {u"load project, 100,000 entries"_s, u"BM_LoadProject"_s,
         u"nlohmann DOM parse of the same file"_s, u"BM_NlohmannDomParseBaseline"_s, u"≤ 1×"_s,
         1},
        {u"write project, 100,000 entries"_s, u"BM_WriteProject"_s, bytes,
         u"BM_WriteProjectBytesBaseline"_s, u"≤ 1.6×"_s, 1.6},
    };

    QString table = u"| figure | value | baseline | baseline value | ratio | target | "
                    u"command |\n|---|---|---|---|---|---|---|\n"_s;
    bool allMet = true;
    for (const TRow& row : rows) {
        const auto value = medians.find(row.run);
        const auto base = medians.find(row.baselineRun);
        if (value == medians.end() || base == medians.end()) {
            std::fprintf(stderr, "missing benchmark %s or %s\n", qPrintable(row.run),
                         qPrintable(row.baselineRun));
            return 1;
        }
        const double ratio = (value->second / row.per) / (base->second / row.baselinePer);
        const bool met = row.maxRatio <= 0 || ratio <= row.maxRatio;
        allMet = allMet && met;
        table += u"| %1 | %2 | %3 | %4 | %5× | %6 | `build/bench/quorbel_bench "
                 u"--benchmark_filter='^(%7\\|%8)$'` |\n"_s.arg(
                     row.figure, Millis(value->second), row.baseline, Millis(base->second),
                     Number(ratio, 2), Verdict(row.target, met), row.run, row.baselineRun);
    }

    const QStringList app = QString::fromLocal8Bit(argv[3]).split(u' ', Qt::SkipEmptyParts);
    const QStringList minimal = QString::fromLocal8Bit(argv[4]).split(u' ', Qt::SkipEmptyParts);
    const QStringList label = QString::fromLocal8Bit(argv[5]).split(u' ', Qt::SkipEmptyParts);
    if (app.size() != 3 || minimal.size() != 3 || label.size() != 3) {
        std::fprintf(stderr, "a start-up figure needs three numbers\n");
        return 1;
    }
    // Any window with text loads fonts: the program is set beside a window with one label.
    const double startupRatio = app[0].toDouble() / label[0].toDouble();
    const bool startupMet = startupRatio <= 1.1;
    allMet = allMet && startupMet;
    table += u"| start-up to window shown (median of 21 starts, Xvfb) | %1 | minimal Qt "
             u"program, a window with one text label | %2 | %3× | %4 | "
             u"`build/bench/quorbel_startup_timer 21 build/src/ui/Quorbel` |\n"_s.arg(
                 Millis(app[0].toDouble()), Millis(label[0].toDouble()), Number(startupRatio, 2),
                 Verdict(u"≤ 1.1×"_s, startupMet));
    Q_UNUSED(minimal);

    // The peer: Free Pascal's own parser library reading the same units.
    const auto ours = medians.find(u"BM_ReadTestUnits"_s);
    const double peerMs = QByteArray(argv[8]).toDouble();
    if (ours == medians.end() || peerMs <= 0) {
        std::fprintf(stderr, "missing the reading of the test units or its peer\n");
        return 1;
    }
    table += u"| read the units of the tests (the edit table's and the reader's) | %1 | Free "
             u"Pascal's fcl-passrc parsing them (`bench/PassrcPeer.pp`) | %2 | %3× | – | "
             u"`build/bench/passrc_peer 200 tests/update/before/*.pas tests/pascal/units/*.pas` "
             u"|\n"_s.arg(Millis(ours->second), Millis(peerMs), Number(ours->second / peerMs, 2));

    const double emptyMiB = QByteArray(argv[6]).toDouble() / 1024.0;
    const double loadedMiB = QByteArray(argv[7]).toDouble() / 1024.0;
    const double memoryRatio = loadedMiB / emptyMiB;
    const bool memoryMet = memoryRatio <= 2;
    allMet = allMet && memoryMet;
    table += u"| peak memory, project of 100,000 entries loaded in the window | %1 MiB | "
             u"empty window | %2 MiB | %3× | %4 | `build/bench/quorbel_window_memory load "
             u"PROJECT` |\n"_s.arg(Number(loadedMiB, 1), Number(emptyMiB, 1),
                                   Number(memoryRatio, 2), Verdict(u"≤ 2×"_s, memoryMet));

    const QString report =
        u"# Performance\n\n"
        u"Written by `make bench` (`scripts/bench-report`); all figures come from one run. "
        u"Times are medians of five repetitions in random order (wall time); start-up is "
        u"measured under Xvfb, from the program's start until its first window is mapped on the "
        u"X server, and the three programs started take turns. Peak memory is the process's "
        u"highest resident set size (VmHWM).\n\n"
        u"%1\n"
        u"Targets: %2.\n\n## Machine\n\n%3"_s.arg(
            table, allMet ? u"all met"_s : u"not all met (see “missed”)"_s,
            Machine(results.value("context", nlohmann::json{})));

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(report.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::fputs(qPrintable(table), stdout);
    return 0;
}
