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
