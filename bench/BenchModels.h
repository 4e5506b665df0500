// Class models of a given size for the benchmarks.
#pragma once

#include "entries/Entries.h"

struct TBenchModel {
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
};

// 'count' entries in all, half properties and half methods, spread over the four sections.
TBenchModel MakeBenchModel(qsizetype count);

// The unit the generator writes for the model, class TBench in unit BenchUnit.
QByteArray GenerateBenchUnit(const TBenchModel& model);

// That unit as a unit of real libraries holds it: beside other classes, their bodies after its
// own, about 'bytes' in all.
QByteArray BenchUnitAmongOthers(const TBenchModel& model, qsizetype bytes);

// The entries of a class and the bytes of its unit at real size and at the size where the
// growth is measured: 500 entries in about 200 KB, and 10,000 in about 4 MB.
inline constexpr qsizetype kRealEntries = 500;
inline constexpr qsizetype kLargeEntries = 10'000;
inline qsizetype BenchUnitBytes(qsizetype entries) {
    return entries * 400;
}
