#include "BenchModels.h"

#include "entries/EntryRules.h"
#include "generator/UnitSource.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

TBenchModel MakeBenchModel(qsizetype count) {
    TBenchModel model;
    model.Description = u"Eine Klasse für Messungen.\r\nZweite Zeile mit Umlauten: äöü"_s;
    for (qsizetype i = 0; i < count / 2; ++i) {
        const auto v = static_cast<TVisibility>(i % 4);
        model.Properties.append(*ParsePropertyEntry(u"Value%1: Integer"_s.arg(i), v));
        model.Methods.append(MakeMethodEntry(
            u"function Compute%1(const A: Integer; B: string): Double;"_s.arg(i), v));
    }
    return model;
}

QByteArray GenerateBenchUnit(const TBenchModel& model) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteUnitSource(buffer, {u"TBench"_s}, u"BenchUnit"_s, model.Description, model.Properties,
                    model.Methods);
    return buffer.data();
}
