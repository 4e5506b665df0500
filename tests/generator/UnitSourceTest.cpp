// The text of the generated unit and its file format.
#include "generator/UnitSource.h"
#include "EntryShortcuts.h"
#include "RandomModels.h"
#include "entries/EntryRules.h"
#include "errors/QuorbelError.h"
#include "files/LineSink.h"
#include "generator/ClassPlan.h"
#include "generator/ClassWriter.h"

#include "QtPrinting.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

const QString kOpenRule = u"  {"_s + QString(65, u'=');
const QString kCloseRule = u"   "_s + QString(65, u'=') + u'}';

QByteArray UnitBytes(const TClassHeading& heading, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteUnitSource(buffer, heading, unitName, description, properties, methods);
    return buffer.data();
}

// The lines of a unit file: after the byte-order mark, each ends with CR LF.
QStringList UnitLines(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
    lines.removeLast();
    return lines;
}

QStringList Generate(const QString& description, const TPropertyList& properties = {},
                     const TMethodList& methods = {}) {
    return UnitLines(UnitBytes({u"TFoo"_s}, u"FooUnit"_s, description, properties, methods));
}

// The lines between "type" and "implementation", without the description block.
QStringList ClassLines(const QStringList& unit) {
    const qsizetype begin = unit.indexOf(u"  TFoo = class(TComponent)"_s);
    const qsizetype end = unit.indexOf(u"implementation"_s);
    return unit.mid(begin + 1, end - begin - 3);
}

QStringList ImplementationLines(const QStringList& unit) {
    const qsizetype begin = unit.indexOf(u"implementation"_s);
    return unit.mid(begin + 2, unit.size() - begin - 3);
}

} // namespace

TEST(GenerateUnitSource, workedExample) {
    const QStringList expected = {u"unit CounterUnit;"_s,
                                  QString(),
                                  u"interface"_s,
                                  QString(),
                                  u"uses"_s,
                                  u"  System.SysUtils, System.Classes, System.Rtti;"_s,
                                  QString(),
                                  u"type"_s,
                                  kOpenRule,
                                  u"    Zählt Dinge."_s,
                                  kCloseRule,
                                  u"  TCounter = class(TComponent)"_s,
                                  u"  public"_s,
                                  u"    FCount: Integer;"_s,
                                  u"    procedure SetCount(const Value: Integer);"_s,
                                  u"    function Total: Integer;"_s,
                                  u"    property Count : Integer read FCount write SetCount;"_s,
                                  u"  end;"_s,
                                  QString(),
                                  u"implementation"_s,
                                  QString(),
                                  u"procedure TCounter.SetCount(const Value: Integer);"_s,
                                  u"begin"_s,
                                  u"  if FCount <> Value then"_s,
                                  u"  begin"_s,
                                  u"    FCount := Value;"_s,
                                  u"  end;"_s,
                                  u"end;"_s,
                                  QString(),
                                  u"function TCounter.Total: Integer;"_s,
                                  u"begin"_s,
                                  u"  Result := Default(Integer); // Standard-Rückgabewert"_s,
                                  u"end;"_s,
                                  QString(),
                                  u"end."_s};
    EXPECT_EQ(UnitLines(UnitBytes({u"TCounter"_s}, u"CounterUnit"_s, u"Zählt Dinge."_s,
                                  {P(u"Count: Integer"_s, TVisibility::vPublic)},
                                  {M(u"function Total: Integer"_s, TVisibility::vPublic)})),
              expected);
}

TEST(GenerateUnitSource, emptyModelHasNoSectionAndNoDescription) {
    const QStringList lines = Generate(u" \r\n\t"_s);
    EXPECT_EQ(lines.mid(7), (QStringList{u"type"_s, u"  TFoo = class(TComponent)"_s, u"  end;"_s,
                                         QString(), u"implementation"_s, QString(), u"end."_s}));
}

TEST(GenerateUnitSource, descriptionLinesAreIndentedAndClosingBracesCannotEndTheComment) {
    EXPECT_EQ(Generate(u"Erste\r\nZweite\r\n"_s).mid(9, 3),
              (QStringList{u"    Erste"_s, u"    Zweite"_s, u"    "_s}));
    const QStringList lines = Generate(u"a}b\r\n{$I x.inc}"_s);
    EXPECT_EQ(lines.mid(8, 4),
              (QStringList{kOpenRule, u"    a\uFF5Db"_s, u"    {$I x.inc\uFF5D"_s, kCloseRule}));
}

TEST(GenerateUnitSource, sectionHoldsFieldsThenSettersThenMethodsThenProperties) {
    const QStringList lines = ClassLines(Generate(
        {}, {P(u"A: Integer"_s, TVisibility::vPublic), P(u"B: string"_s, TVisibility::vPublic)},
        {M(u"procedure Run;"_s, TVisibility::vPublic), M(u"Go"_s, TVisibility::vPublic)}));
    EXPECT_EQ(lines,
              (QStringList{u"  public"_s, u"    FA: Integer;"_s, u"    FB: string;"_s,
                           u"    procedure SetA(const Value: Integer);"_s,
                           u"    procedure SetB(const Value: string);"_s, u"    procedure Run;"_s,
                           u"    Go;"_s, u"    property A : Integer read FA write SetA;"_s,
                           u"    property B : string read FB write SetB;"_s}));
}

TEST(GenerateUnitSource, publishedFieldsStandInThePrivateSection) {
    const QStringList lines =
        ClassLines(Generate({}, {P(u"Shown: Integer"_s, TVisibility::vPublished),
                                 P(u"Kept: string"_s, TVisibility::vPrivate)}));
    EXPECT_EQ(lines,
              (QStringList{u"  private"_s, u"    FKept: string;"_s, u"    FShown: Integer;"_s,
                           u"    procedure SetKept(const Value: string);"_s,
                           u"    property Kept : string read FKept write SetKept;"_s,
                           u"  published"_s, u"    procedure SetShown(const Value: Integer);"_s,
                           u"    property Shown : Integer read FShown write SetShown;"_s}));
    // With no private entries the private section exists for the published fields alone.
    EXPECT_EQ(ClassLines(Generate({}, {P(u"Shown: Integer"_s, TVisibility::vPublished)})).mid(0, 3),
              (QStringList{u"  private"_s, u"    FShown: Integer;"_s, u"  published"_s}));
}

TEST(GenerateUnitSource, stubsRepeatOnlyTheSignature) {
    const QStringList lines = ImplementationLines(
        Generate({}, {},
                 {M(u"constructor Create(AOwner: TComponent); override;"_s, TVisibility::vPublic),
                  M(u"destructor Destroy; override;"_s, TVisibility::vPublic),
                  M(u"class function Make: TFoo; static;"_s, TVisibility::vPublic),
                  M(u"procedure Paint; virtual; abstract;"_s, TVisibility::vPublic),
                  M(u"Bare"_s, TVisibility::vPublic),
                  // A word in a comment or a name is no inherited call; a text that is no
                  // declaration gets no body.
                  M(u"procedure Setup; // inherited"_s, TVisibility::vPublic),
                  M(u"function InheritedCount: Integer;"_s, TVisibility::vPublic),
                  M(u"function Broken(A: Integer)"_s, TVisibility::vPublic)}));
    EXPECT_EQ(lines, (QStringList{u"constructor TFoo.Create(AOwner: TComponent);"_s,
                                  u"begin"_s,
                                  u"  inherited;"_s,
                                  u"end;"_s,
                                  QString(),
                                  u"destructor TFoo.Destroy;"_s,
                                  u"begin"_s,
                                  u"  inherited;"_s,
                                  u"end;"_s,
                                  QString(),
                                  u"class function TFoo.Make: TFoo;"_s,
                                  u"begin"_s,
                                  u"  Result := Default(TFoo); // Standard-Rückgabewert"_s,
                                  u"end;"_s,
                                  QString(),
                                  u"procedure TFoo.Setup;"_s,
                                  u"begin"_s,
                                  u"end;"_s,
                                  QString(),
                                  u"function TFoo.InheritedCount: Integer;"_s,
                                  u"begin"_s,
                                  u"  Result := Default(Integer); // Standard-Rückgabewert"_s,
                                  u"end;"_s,
                                  QString()}));
}

// Variants compare, but raise where their kinds differ: they are assigned without the guard.
TEST(GenerateUnitSource, setterGuardOnlyForTypesThatCompare) {
    const QStringList guarded = {u"Integer"_s,   u"int64"_s,    u"BOOLEAN"_s,
                                 u"string"_s,    u"Double"_s,   u"Currency"_s,
                                 u"TDateTime"_s, u"WideChar"_s, u" Byte "_s};
    const QStringList assigned = {u"TNotifyEvent"_s,    u"TPoint"_s,    u"TBCD"_s,
                                  u"TArray<Integer>"_s, u"TObject"_s,   u"IntegerList"_s,
                                  u"Variant"_s,         u"oleVARIANT"_s};
    for (const QString& type : guarded + assigned) {
        TPropertyInfo p = P(u"X: Integer"_s, TVisibility::vPublic);
        p.DataType = type;
        const QStringList body = ImplementationLines(Generate({}, {p})).mid(1, 2);
        EXPECT_EQ(body.at(1) == u"  if FX <> Value then"_s, guarded.contains(type))
            << type.toStdString();
        if (assigned.contains(type)) {
            EXPECT_EQ(body, (QStringList{u"begin"_s, u"  FX := Value;"_s}));
        }
    }
}

TEST(GenerateUnitSource, userMethodNamedLikeASetterReplacesTheGeneratedOne) {
    const TPropertyList properties = {P(u"DataType: TFieldType"_s, TVisibility::vPublished),
                                      P(u"Size: Integer"_s, TVisibility::vPublic)};
    const TMethodList methods = {
        M(u"procedure SETDATATYPE(AValue: TFieldType);"_s, TVisibility::vPrivate)};
    const QStringList lines = Generate({}, properties, methods);
    EXPECT_EQ(lines.filter(u"SetDataType"_s, Qt::CaseInsensitive),
              (QStringList{u"    procedure SETDATATYPE(AValue: TFieldType);"_s,
                           u"    property DataType : TFieldType read FDataType write "
                           u"SetDataType;"_s,
                           u"procedure TFoo.SETDATATYPE(AValue: TFieldType);"_s}));
    EXPECT_EQ(lines.filter(u"SetSize"_s).size(), 3);

    // A method that stands in no section declares nothing, so the setter is still written.
    const TMethodList hidden = {
        M(u"procedure SetDataType(AValue: TFieldType);"_s, static_cast<TVisibility>(7))};
    EXPECT_EQ(Generate({}, properties, hidden).filter(u"SetDataType"_s).size(), 3);
}

// Names match as Pascal matches them: in any letter case, umlauts too, whatever letter an
// accessor starts with.
TEST(GenerateUnitSource, userAccessorsAreFoundInAnyLetterCase) {
    const TPropertyList properties = {
        P(u"Größe: Integer"_s, TVisibility::vPublic),
        P(u"Ärger: Integer read ÄrgerLesen write ÄrgerSchreiben"_s, TVisibility::vPublic),
        P(u"Items[Index: Integer]: string"_s, TVisibility::vPublic)};
    const TMethodList methods = {
        M(u"procedure SETGRÖßE(V: Integer);"_s, TVisibility::vPublic),
        M(u"function ärgerlesen: Integer;"_s, TVisibility::vPublic),
        M(u"function getITEMS(I: Integer): string;"_s, TVisibility::vPublic)};
    const QStringList lines = ClassLines(Generate({}, properties, methods));
    EXPECT_EQ(lines.filter(u"procedure"_s),
              (QStringList{u"    procedure ÄrgerSchreiben(const Value: Integer);"_s,
                           u"    procedure SetItems(Index: Integer; const Value: string);"_s,
                           u"    procedure SETGRÖßE(V: Integer);"_s}));
    EXPECT_EQ(lines.filter(u"function"_s),
              (QStringList{u"    function ärgerlesen: Integer;"_s,
                           u"    function getITEMS(I: Integer): string;"_s}));
}

TEST(GenerateUnitSource, resultLineReachesDefaultThroughSystemWhereANameHidesIt) {
    const auto resultLine = [](const TPropertyList& properties, const QString& declaration) {
        const TMethodList methods = {M(declaration, TVisibility::vPublic)};
        return Generate({}, properties, methods).filter(u"Result :="_s).value(0);
    };
    EXPECT_EQ(resultLine({}, u"function Read(const Key: string; Default: Longint): Longint"_s),
              u"  Result := System.Default(Longint); // Standard-Rückgabewert"_s);
    EXPECT_EQ(resultLine({}, u"function Read(const Key: string; ADefault: Longint): Longint"_s),
              u"  Result := Default(Longint); // Standard-Rückgabewert"_s);
    EXPECT_EQ(resultLine({P(u"Default: TEncoding"_s, TVisibility::vPublic)},
                         u"function Clone: TEncoding"_s),
              u"  Result := System.Default(TEncoding); // Standard-Rückgabewert"_s);
}

TEST(GenerateUnitSource, entriesAboveTheLastSectionAreLeftOutEntirely) {
    TPropertyInfo hiddenProperty = P(u"X: Integer"_s, static_cast<TVisibility>(4));
    TMethodInfo hiddenMethod = M(u"procedure Y"_s, static_cast<TVisibility>(200));
    const QStringList lines = Generate({}, {hiddenProperty}, {hiddenMethod});
    EXPECT_EQ(lines, Generate({}));
}

TEST(GenerateUnitSource, writeIdentifierThatIsAFieldGetsNoSetter) {
    TPropertyInfo p = P(u"Count: Integer"_s, TVisibility::vPublic);
    p.WriteIdentifier = u"FCount"_s;
    const QStringList lines = Generate({}, {p});
    EXPECT_EQ(ClassLines(lines),
              (QStringList{u"  public"_s, u"    FCount: Integer;"_s,
                           u"    property Count : Integer read FCount write FCount;"_s}));
    EXPECT_TRUE(ImplementationLines(lines).isEmpty());
}

TEST(WriteUnitFile, writesTheBytesOfTheUnitAllOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Unit1.pas"_s);
    const TPropertyList properties = {P(u"Größe: Integer"_s, TVisibility::vPublic)};
    WriteUnitFile(path, {u"TÄ"_s}, u"Unit1"_s, u"Ä"_s, properties, {});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, UnitBytes({u"TÄ"_s}, u"Unit1"_s, u"Ä"_s, properties, {}));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFunit Unit1;\r\n\r\ninterface\r\n"));
    EXPECT_TRUE(bytes.contains("  T\xC3\x84 = class(TComponent)\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

// A character outside ASCII at any place of a line, and surrogate pairs, come out as Qt's own
// UTF-8 encoding writes them.
TEST(WriteUnitSource, encodesLikeQtAtEveryPlaceOfABlock) {
    for (const QString& other : {u"ä"_s, u"€"_s, u"😀"_s, QString(QChar(0x7F))}) {
        for (qsizetype at = 0; at <= 17; ++at) {
            QString line = QString(18, u'x');
            line.insert(at, other);
            for (const QString& description : {line, line.left(at) + u'\t' + line.mid(at)}) {
                const QByteArray bytes = UnitBytes({u"TFoo"_s}, u"U"_s, description, {}, {});
                EXPECT_TRUE(bytes.contains("\r\n    " + description.toUtf8() + "\r\n"))
                    << "at " << at;
            }
        }
    }
}

TEST(WriteUnitFile, failureNamesThePath) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"nicht da/Unit1.pas"_s);
    try {
        WriteUnitFile(missing, {u"TFoo"_s}, u"Unit1"_s, QString(), {}, {});
        FAIL() << "no exception";
    } catch (const TQuorbelError& e) {
        EXPECT_TRUE(
            e.Message().startsWith(u"Datei \""_s + missing + u"\" kann nicht erstellt werden. "_s))
            << e.Message().toStdString();
        EXPECT_GT(e.Message().size(), missing.size() + 35);
    }

    // A path that names a folder cannot become a file.
    EXPECT_THROW(WriteUnitFile(dir.path(), {u"TFoo"_s}, u"Unit1"_s, QString(), {}, {}),
                 TQuorbelError);
}
