// Units must behave at run time as well as compile: a small program uses the generated units as
// a developer would, and is compiled and run with Free Pascal.
#include "GeneratorCases.h"
#include "PascalCompiler.h"

#include "generator/UnitSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const TGeneratorCase& Case(const QString& name) {
    static const QList<TGeneratorCase> cases = GeneratorCases();
    for (const TGeneratorCase& c : cases) {
        if (c.name == name)
            return c;
    }
    throw std::runtime_error("no generator case " + name.toStdString());
}

void WriteUnit(const QTemporaryDir& dir, const TGeneratorCase& c) {
    WriteUnitFile(dir.filePath(c.unitName + u".pas"_s), c.heading, c.unitName, c.description,
                  c.properties, c.methods);
}

// TSettings overrides Assign, TOptions AssignTo: B.Assign(A) reaches either. A source of
// another class still goes to TPersistent, which raises. The variant property takes values
// of every kind in turn, which a comparison before the assignment would refuse.
constexpr char kProgram[] = R"(program Behaviour;
uses
  SysUtils, Classes, Variants, SettingsUnit, OptionsUnit;
var
  A, B: TSettings;
  O, P: TOptions;
  Other: TStringList;
  Raised: Boolean;
begin
  A := TSettings.Create;
  B := TSettings.Create;
  A.Port := 8080;
  A.Host := 'example.org';
  A.Value := 'Text';
  B.Assign(A);
  if (B.Port <> 8080) or (B.Host <> 'example.org') or (B.Value <> 'Text') then
    WriteLn('Assign copies no fields');

  Other := TStringList.Create;
  Raised := False;
  try
    B.Assign(Other);
  except
    on EConvertError do
      Raised := True;
  end;
  if not Raised then
    WriteLn('Assign takes a source of another class');

  A.Value := 42;
  A.Value := VarArrayOf([1, 'zwei']);
  A.Value := Null;
  A.Value := 'wieder Text';
  if A.Value <> 'wieder Text' then
    WriteLn('the variant setter lost the value');

  O := TOptions.Create;
  P := TOptions.Create;
  O.Level := 3;
  O.Title := 'Titel';
  P.Assign(O);
  if (P.Level <> 3) or (P.Title <> 'Titel') then
    WriteLn('AssignTo copies no fields');
  WriteLn('fertig');
end.
)";

} // namespace

TEST(UnitBehaviour, assignCopiesAnObjectOfItsClassAndVariantsTakeEveryKind) {
    if (!PascalCompilerAvailable())
        GTEST_SKIP() << "this build runs no Pascal";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteUnit(dir, Case(u"AssignCopiesFields"_s));
    WriteUnit(dir, Case(u"AssignToCopiesFields"_s));
    QFile program(dir.filePath(u"Behaviour.pas"_s));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(kProgram);
    program.close();
    EXPECT_EQ(PascalProgramOutput(program.fileName(), dir.path()).trimmed(), u"fertig"_s);
}
