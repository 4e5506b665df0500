// Reading a large unit and finding its classes, beside decoding the same bytes into a QString.
#include "pascal/UnitReader.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A unit of about 1 MB as large libraries write them: many classes with comments, directives,
// fields, methods and properties, and a long implementation.
QByteArray LibraryUnit() {
    QString text = u"{ Große Bibliothek: viele Klassen. }\r\nunit Bench.Library;\r\n\r\n"
                   u"{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}\r\n\r\ninterface\r\n\r\n"
                   u"uses\r\n  System.SysUtils, System.Classes;\r\n\r\ntype\r\n"_s;
    QString implementation = u"implementation\r\n\r\n"_s;
    for (int c = 0; text.size() + implementation.size() < 1'000'000; ++c) {
        const QString name = u"TItem%1"_s.arg(c);
        text += u"  /// <summary>\r\n  ///   Hält die Daten von Eintrag %1.\r\n  /// </summary>\r\n"
                u"  %2 = class(TPersistent)\r\n  strict private\r\n"_s.arg(c)
                    .arg(name);
        for (int m = 0; m < 6; ++m)
            text += u"    FValue%1: Integer; // Wert %1\r\n"_s.arg(m);
        text += u"  protected\r\n"_s;
        for (int m = 0; m < 6; ++m)
            text += u"    procedure SetValue%1(const AValue: Integer); virtual;\r\n"_s.arg(m);
        text += u"  public\r\n    constructor Create(AOwner: TComponent;\r\n"
                u"      const AName: string = 'Eintrag ''neu'''); overload;\r\n"
                u"    {$IFDEF DEBUG}\r\n    procedure Dump;\r\n    {$ENDIF}\r\n"_s;
        text += u"  published\r\n"_s;
        for (int m = 0; m < 6; ++m)
            text += u"    property Value%1: Integer read FValue%1 write SetValue%1;\r\n"_s.arg(m);
        text += u"  end;\r\n\r\n"_s;

        implementation += u"{ %1 }\r\n\r\nconstructor %1.Create(AOwner: TComponent; "
                          u"const AName: string);\r\nbegin\r\n  inherited Create;\r\n"_s.arg(name);
        for (int m = 0; m < 6; ++m)
            implementation += u"  FValue%1 := Length(AName) * %1; (* Startwert *)\r\n"_s.arg(m);
        implementation += u"end;\r\n\r\n"_s;
        for (int m = 0; m < 6; ++m)
            implementation +=
                u"procedure %1.SetValue%2(const AValue: Integer);\r\nvar\r\n  Old: Integer;\r\n"
                u"begin\r\n  Old := FValue%2;\r\n  try\r\n    case AValue of\r\n"
                u"      0: FValue%2 := 0;\r\n    else\r\n      FValue%2 := AValue;\r\n"
                u"    end;\r\n  finally\r\n    if Old <> FValue%2 then\r\n"
                u"      WriteLn('Wert geändert: end; begin');\r\n  end;\r\nend;\r\n\r\n"_s.arg(name)
                    .arg(m);
    }
    return (text + implementation + u"end.\r\n"_s).toUtf8();
}

void BM_ReadUnit(benchmark::State& state) {
    const QByteArray bytes = LibraryUnit();
    for (auto _ : state) {
        const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
        benchmark::DoNotOptimize(unit->Classes.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DecodeUnitBaseline(benchmark::State& state) {
    const QByteArray bytes = LibraryUnit();
    for (auto _ : state) {
        const QString text = QString::fromUtf8(bytes);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_ReadUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeUnitBaseline)->Unit(benchmark::kMillisecond);
