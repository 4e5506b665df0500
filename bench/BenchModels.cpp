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

QByteArray BenchUnitAmongOthers(const TBenchModel& model, qsizetype bytes) {
    QByteArray unit = GenerateBenchUnit(model);
    QByteArray classes;
    QByteArray bodies;
    for (int c = 0; unit.size() + classes.size() + bodies.size() < bytes; ++c) {
        const QByteArray name = "TOther" + QByteArray::number(c);
        classes += "  { Eine andere Klasse. }\r\n  " + name + " = class(TPersistent)\r\n"
                   "  private\r\n    FValue: Integer;\r\n    procedure SetValue(const AValue: "
                   "Integer);\r\n  public\r\n    procedure Reset; virtual;\r\n    property Value: "
                   "Integer read FValue write SetValue;\r\n  end;\r\n\r\n";
        bodies += "procedure " + name + ".SetValue(const AValue: Integer);\r\nbegin\r\n"
                  "  if FValue <> AValue then\r\n    FValue := AValue;\r\nend;\r\n\r\n"
                  "procedure " + name + ".Reset;\r\nbegin\r\n  FValue := 0;\r\nend;\r\n\r\n";
    }
    // The other classes stand before the class, their bodies after its own.
    unit.insert(unit.indexOf("\r\ntype\r\n") + 8, classes);
    unit.insert(unit.lastIndexOf("end."), bodies);
    return unit;
}
