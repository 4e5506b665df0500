// Generate into a unit that is there, in two steps: what is to be written is worked out first,
// with nothing written, then written with the unit as it was kept in "__history"; and the file
// that Generate proposes.
#include "EntryShortcuts.h"
#include "document/ClassDocument.h"
#include "entries/ClassEntries.h"

#include "errors/QuorbelError.h"
#include "files/UnitFile.h"
#include "project/ProjectFile.h"

#include "QtPrinting.h"
#include "SmallDisk.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

const QByteArray kCounterUnit = "unit CounterUnit;\r\n"
                                "interface\r\n"
                                "type\r\n"
                                "  TCounter = class(TObject)\r\n"
                                "  public\r\n"
                                "    procedure Reset;\r\n"
                                "  end;\r\n"
                                "implementation\r\n"
                                "procedure TCounter.Reset;\r\n"
                                "begin\r\n"
                                "  Writeln('zur\xFC"
                                "ck');\r\n"
                                "end;\r\n"
                                "end.\r\n";

using TKind = TClassDocument::TUnitWrite::TKind;

class GenerateIntoUnitTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Put(UnitPath(), kCounterUnit);
        document.Replace({}, {},
                         {M(u"procedure Reset"_s, vPublic), M(u"procedure Step"_s, vPublic)});
    }

    QString UnitPath() const { return dir.filePath(u"CounterUnit.pas"_s); }
    QString ProjectPath() const { return dir.filePath(u"CounterUnit.qbp"_s); }

    static void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    TClassDocument document;
};

TEST_F(GenerateIntoUnitTest, whatIsToBeWrittenIsWorkedOutWithNothingWritten) {
    const TClassDocument::TUnitWrite write = document.PrepareGenerate({u"TCounter"_s}, UnitPath());

    EXPECT_EQ(write.Kind, TKind::Update);
    EXPECT_TRUE(write.ChangesFile());
    EXPECT_EQ(write.OldBytes, kCounterUnit);
    EXPECT_TRUE(write.NewBytes.contains("    procedure Step;\r\n"));
    EXPECT_EQ(write.Counts.Added, 1);
    // Left there, as "Abbrechen" leaves it: neither file is touched, nothing is kept.
    EXPECT_EQ(Read(UnitPath()), kCounterUnit);
    EXPECT_FALSE(QFile::exists(ProjectPath()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"__history"_s)));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(GenerateIntoUnitTest, writingKeepsTheUnitAsItWasThenWritesTheUnitAndTheProject) {
    const TClassDocument::TUnitWrite write = document.PrepareGenerate({u"TCounter"_s}, UnitPath());
    const TClassDocument::TGenerateOutcome outcome = document.WriteGenerated(write);

    EXPECT_EQ(outcome.PreviousVersion, u"__history/CounterUnit.pas.~1~"_s);
    EXPECT_FALSE(outcome.UnitUnchanged);
    EXPECT_EQ(Read(dir.filePath(outcome.PreviousVersion)), kCounterUnit);
    EXPECT_EQ(Read(UnitPath()), write.NewBytes);
    EXPECT_TRUE(ReadProjectFile(ProjectPath()).has_value());
    EXPECT_FALSE(document.IsModified());

    // Generated again unchanged: the unit is not written, nothing more is kept, the project is.
    QFile::remove(ProjectPath());
    const TClassDocument::TUnitWrite again = document.PrepareGenerate({u"TCounter"_s}, UnitPath());
    EXPECT_FALSE(again.ChangesFile());
    const TClassDocument::TGenerateOutcome unchanged = document.WriteGenerated(again);
    EXPECT_TRUE(unchanged.UnitUnchanged);
    EXPECT_TRUE(unchanged.PreviousVersion.isEmpty());
    EXPECT_EQ(QDir(dir.filePath(u"__history"_s)).entryList(QDir::Files),
              QStringList{u"CounterUnit.pas.~1~"_s});
    EXPECT_TRUE(QFile::exists(ProjectPath()));
}

TEST_F(GenerateIntoUnitTest, aReplacedFileIsKeptToo) {
    const QByteArray notAUnit = "Einkaufsliste: Milch, Brot\r\n";
    Put(UnitPath(), notAUnit);
    EXPECT_EQ(document.PrepareGenerate({u"TCounter"_s}, UnitPath()).Kind, TKind::Unreadable);
    const TClassDocument::TUnitWrite write =
        document.PrepareGenerate({u"TCounter"_s}, UnitPath(), true);
    ASSERT_EQ(write.Kind, TKind::Replace);
    EXPECT_TRUE(write.NewBytes.startsWith("\xEF\xBB\xBFunit CounterUnit;\r\n"));
    EXPECT_EQ(Read(UnitPath()), notAUnit);

    const TClassDocument::TGenerateOutcome outcome = document.WriteGenerated(write);
    EXPECT_EQ(Read(dir.filePath(outcome.PreviousVersion)), notAUnit);
    EXPECT_EQ(Read(UnitPath()), write.NewBytes);
}

TEST_F(GenerateIntoUnitTest, nothingIsWrittenOverAFileThatChangedSinceItWasRead) {
    const TClassDocument::TUnitWrite write = document.PrepareGenerate({u"TCounter"_s}, UnitPath());
    const QByteArray edited = kCounterUnit + "// in der IDE gespeichert\r\n";
    Put(UnitPath(), edited);
    EXPECT_THROW(document.WriteGenerated(write), TQuorbelError);
    EXPECT_EQ(Read(UnitPath()), edited);
    EXPECT_FALSE(QFile::exists(ProjectPath()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"__history"_s)));

    // A new unit is not written over a file that appeared meanwhile.
    const QString newPath = dir.filePath(u"Neu.pas"_s);
    const TClassDocument::TUnitWrite fresh = document.PrepareGenerate({u"TCounter"_s}, newPath);
    ASSERT_EQ(fresh.Kind, TKind::New);
    Put(newPath, "unit Neu;");
    EXPECT_THROW(document.WriteGenerated(fresh), TQuorbelError);
    EXPECT_EQ(Read(newPath), QByteArray("unit Neu;"));
}

TEST_F(GenerateIntoUnitTest, whereTheUnitCannotBeKeptNothingIsWritten) {
    Put(dir.filePath(u"__history"_s), "keine Ablage");
    EXPECT_THROW(document.Generate({u"TCounter"_s}, UnitPath()), TQuorbelError);
    EXPECT_EQ(Read(UnitPath()), kCounterUnit);
    EXPECT_FALSE(QFile::exists(ProjectPath()));
    EXPECT_TRUE(document.IsModified());
}

// "read emLimit write emLimit" names a field, though its name does not begin with F: the class
// opened from the unit is generated back as it was.
TEST_F(GenerateIntoUnitTest, oneNameThatReadsAndWritesIsAField) {
    const QByteArray pool = "unit Pool;\r\ninterface\r\ntype\r\n  TPool = class(TObject)\r\n"
                            "  private\r\n    emLimit: Integer;\r\n  public\r\n"
                            "    property Limit: Integer read emLimit write emLimit;\r\n"
                            "  end;\r\nimplementation\r\nend.\r\n";
    const QString path = dir.filePath(u"Pool.pas"_s);
    Put(path, pool);
    ASSERT_TRUE(TClassDocument::IsUnitPath(path));
    const std::optional<TClassDocument::TUnitToOpen> unit = TClassDocument::ReadUnitToOpen(path);
    ASSERT_TRUE(unit.has_value());
    EXPECT_EQ(unit->Headings, QStringList{u"TPool = class(TObject)"_s});
    const TClassDocument::TOpenedClass opened = document.OpenClass(*unit, 0);
    EXPECT_EQ(opened.Name, u"TPool"_s);
    EXPECT_EQ(opened.Properties, 1);
    EXPECT_EQ(opened.NotTaken, QStringList());
    EXPECT_FALSE(document.IsModified());
    const TClassDocument::TUnitWrite write =
        document.PrepareGenerate(*ParseClassHeading(document.HeadingPreset()), path);
    EXPECT_FALSE(write.ChangesFile()) << write.NewBytes.toStdString();
}

// A generic class opens with its type parameters in the preset, is generated back as it was,
// and takes entries that use its type parameters.
TEST_F(GenerateIntoUnitTest, aGenericClassOpensAndGeneratesBack) {
    const QByteArray cache = "unit Cache;\r\ninterface\r\ntype\r\n"
                             "  TCache<TKey; TValue: class> = class(TObject)\r\n"
                             "  public\r\n    function Find(const Key: TKey): TValue;\r\n  end;\r\n"
                             "implementation\r\n"
                             "function TCache<TKey,TValue>.Find(const Key: TKey): TValue;\r\n"
                             "begin\r\n  Result := nil;\r\nend;\r\nend.\r\n";
    const QString path = dir.filePath(u"Cache.pas"_s);
    Put(path, cache);
    const std::optional<TClassDocument::TUnitToOpen> unit = TClassDocument::ReadUnitToOpen(path);
    ASSERT_TRUE(unit.has_value());
    document.OpenClass(*unit, 0);
    EXPECT_EQ(document.HeadingPreset(), u"TCache<TKey; TValue: class>(TObject)"_s);
    const std::optional<TClassHeading> heading =
        ParseClassHeading(document.HeadingPreset(), document.OpenedClassName());
    ASSERT_TRUE(heading.has_value());
    EXPECT_FALSE(document.PrepareGenerate(*heading, path).ChangesFile());

    ASSERT_TRUE(document.Add(u"Last: TValue"_s, {}, vPublic).PropertyAdded);
    const QString written = QString::fromUtf8(document.PrepareGenerate(*heading, path).NewBytes);
    EXPECT_TRUE(written.contains(u"    property Last : TValue read FLast write SetLast;\r\n"_s))
        << written.toStdString();
    EXPECT_TRUE(
        written.contains(u"procedure TCache<TKey, TValue>.SetLast(const Value: TValue);\r\n"_s))
        << written.toStdString();
    // The bodies it had stay as they are.
    EXPECT_TRUE(written.contains(u"function TCache<TKey,TValue>.Find("_s));
}

TEST_F(GenerateIntoUnitTest, generateProposesTheFileTheClassCameFrom) {
    const QString fallback = u"CounterUnit.pas"_s;
    EXPECT_EQ(document.ProposedUnitPath(u"MyClassUnit.pas"_s), u"MyClassUnit.pas"_s);

    TClassEntries opened;
    opened.HeadingText = u"TCounter(TObject)"_s;
    const QString unitPath = dir.filePath(u"Kasse.Kunden.pas"_s);
    document.LoadClass(opened, unitPath);
    EXPECT_EQ(document.ProposedUnitPath(fallback), unitPath);

    // A project: the unit of its name beside it, where there is one.
    const QString projectPath = dir.filePath(u"Kasse.qbp"_s);
    WriteProjectFile(projectPath, u"Kasse"_s, {}, {});
    ASSERT_TRUE(document.Load(projectPath));
    EXPECT_EQ(document.ProposedUnitPath(fallback), dir.filePath(fallback));
    Put(dir.filePath(u"Kasse.pas"_s), "unit Kasse;");
    EXPECT_EQ(document.ProposedUnitPath(fallback), dir.filePath(u"Kasse.pas"_s));

    // Generating elsewhere does not change where the class came from.
    document.Generate({u"TCounter"_s}, UnitPath());
    EXPECT_EQ(document.ProposedUnitPath(fallback), dir.filePath(u"Kasse.pas"_s));
}

} // namespace

// A property whose accessors are the user's keeps them when its type changes: Add says that
// they no longer fit, and a class that holds them anyway (from a project file) is not written,
// rather than moved to a field past the accessors' code.
TEST_F(GenerateIntoUnitTest, aPropertyKeepsTheUsersAccessorsWhenItsTypeChanges) {
    document.Replace({}, {P(u"Value: Integer read GetValue write SetValue"_s, vPublic)},
                     {M(u"function GetValue: Integer"_s, vPrivate),
                      M(u"procedure SetValue(const AValue: Integer)"_s, vPrivate)});
    document.TakeProperty(0);
    const auto added =
        document.Add(u"Value: string read GetValue write SetValue"_s, QString(), vPublic);
    EXPECT_FALSE(added.PropertyAdded);
    EXPECT_EQ(added.PropertyConflict,
              u"Die Methoden \"GetValue\", \"SetValue\" passen nicht zur Property \"Value\" "
              u"(Parameter oder Typ)."_s);

    document.Replace({}, {P(u"Value: string read GetValue write SetValue"_s, vPublic)},
                     document.Methods());
    EXPECT_THROW(document.PrepareGenerate({u"TCounter"_s}, UnitPath()), TQuorbelError);
    EXPECT_EQ(Read(UnitPath()), kCounterUnit);
}

// On a disk too full for the unit, its project file or the copy of the unit, Generate fails
// and says why, and leaves every file as it was: nothing is cut short, no copy stays behind.
TEST(GenerateOnAFullDiskTest, leavesTheUnitAndTheProjectFileAsTheyWere) {
    for (const qint64 free :
         {qint64(0), qint64(8 * 1024), qint64(28 * 1024), qint64(44 * 1024), qint64(96 * 1024)}) {
        SCOPED_TRACE(free);
        TSmallDisk disk(1024 * 1024);
        if (!disk.IsReady())
            GTEST_SKIP() << "no small file system can be mounted here (root on Linux only)";
        TClassDocument document;
        TPropertyList properties;
        TMethodList methods;
        for (int i = 0; i < 300; ++i) {
            properties.append(P(u"Wert%1: Integer read FWert%1 write FWert%1"_s.arg(i), vPublic));
            methods.append(
                M(u"procedure Rechne%1(const A: Integer; B: string = 'x')"_s.arg(i), vPublic));
        }
        document.Replace(u"Kasse"_s, properties, methods);
        const QString unitPath = disk.FilePath(u"CounterUnit.pas"_s);
        const QString projectPath = disk.FilePath(u"CounterUnit.qbp"_s);
        QFile unit(unitPath);
        ASSERT_TRUE(unit.open(QIODevice::WriteOnly));
        unit.write(kCounterUnit);
        unit.close();
        QFile project(projectPath);
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        project.write("\xEF\xBB\xBF{\"Description\":\"alt\",\"Properties\":[],\"Methods\":[]}");
        project.close();
        const QByteArray projectBefore =
            "\xEF\xBB\xBF{\"Description\":\"alt\",\"Properties\":[],\"Methods\":[]}";
        disk.LeaveFree(free);

        QString error;
        try {
            document.Generate({u"TCounter"_s}, unitPath);
        } catch (const TQuorbelError& e) {
            error = e.Message();
        }

        EXPECT_TRUE(error.contains(u"Auf dem Datenträger ist nicht genug Platz."_s))
            << error.toStdString();
        QFile unitAfter(unitPath);
        ASSERT_TRUE(unitAfter.open(QIODevice::ReadOnly));
        EXPECT_EQ(unitAfter.readAll(), kCounterUnit);
        QFile projectAfter(projectPath);
        ASSERT_TRUE(projectAfter.open(QIODevice::ReadOnly));
        EXPECT_EQ(projectAfter.readAll(), projectBefore);
        EXPECT_EQ(disk.Entries(u"__history"_s), QStringList());
        EXPECT_TRUE(document.IsModified());
    }
}

TEST(GenerateOnAFullDiskTest, aNewUnitWhoseProjectFileDoesNotFitIsNotWrittenEither) {
    TSmallDisk disk(1024 * 1024);
    if (!disk.IsReady())
        GTEST_SKIP() << "no small file system can be mounted here (root on Linux only)";
    TClassDocument document;
    TMethodList methods;
    for (int i = 0; i < 600; ++i)
        methods.append(M(u"procedure Rechne%1(const A: Integer)"_s.arg(i), vPublic));
    document.Replace(u"Kasse"_s, {}, methods);
    // Room for either file alone (about 65 KB each), not for both.
    disk.LeaveFree(72 * 1024);

    EXPECT_THROW(document.Generate({u"TKasse"_s}, disk.FilePath(u"Kasse.pas"_s)), TQuorbelError);

    EXPECT_EQ(disk.Entries(), QStringList());
}

// A unit whose conditional directive is never closed is not changed: Generate names the line of
// that directive and writes nothing.
TEST_F(GenerateIntoUnitTest, aUnitWithAConditionalNeverClosedIsNotChanged) {
    QByteArray unit = kCounterUnit;
    unit.replace("    procedure Reset;\r\n", "    procedure Reset;\r\n{$IFDEF DEBUG}\r\n");
    Put(UnitPath(), unit);

    try {
        document.Generate({u"TCounter"_s}, UnitPath());
        FAIL() << "no error";
    } catch (const TQuorbelError& error) {
        EXPECT_TRUE(
            error.Message().endsWith(u"Die bedingte Direktive in Zeile 7 wird nie geschlossen."_s))
            << error.Message().toStdString();
    }
    EXPECT_EQ(Read(UnitPath()), unit);
    EXPECT_FALSE(QFile::exists(ProjectPath()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"__history"_s)));
}

namespace {

const QByteArray kShelfUnit = "unit ShelfUnit;\n"
                              "interface\n"
                              "type\n"
                              "  TShelf = class(TObject)\n"
                              "  public\n"
                              "    procedure Clear;\n"
                              "    procedure Sort;\n"
                              "  end;\n"
                              "implementation\n"
                              "procedure TShelf.Clear;\nbegin\nend;\n"
                              "procedure TShelf.Sort;\nbegin\nend;\n"
                              "end.\n";

// The shelf unit as the IDE changes it meanwhile: a method added, one removed, one changed.
QByteArray ChangedOutside() {
    QByteArray bytes = kShelfUnit;
    bytes.replace("    procedure Sort;\n", "    function Length: Integer;\n");
    bytes.replace("    procedure Clear;\n", "    procedure Clear; virtual;\n");
    bytes.replace("procedure TShelf.Sort;\nbegin\nend;\n",
                  "function TShelf.Length: Integer;\nbegin\n  Result := 0;\nend;\n");
    return bytes;
}

TClassHeading Shelf() {
    return *ParseClassHeading(u"TShelf(TObject)"_s);
}

TClassEntries OpenedShelf(const QByteArray& bytes) {
    const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
    return ClassEntriesOf(*unit, 0);
}

} // namespace

// A change made in the unit after the class was opened stays: the user's change is laid over
// it, the preview shows only the user's, and the document takes the unit's over.
TEST_F(GenerateIntoUnitTest, changesMadeOutsideSinceOpeningStay) {
    const QString path = dir.filePath(u"ShelfUnit.pas"_s);
    Put(path, kShelfUnit);
    document.LoadClass(OpenedShelf(kShelfUnit), path);
    document.Add(QString(), u"procedure Reset"_s, vPublic);
    Put(path, ChangedOutside());

    const TClassDocument::TUnitWrite write = document.PrepareGenerate(Shelf(), path);
    EXPECT_TRUE(write.Undecided.isEmpty());
    EXPECT_EQ(write.Counts.Added, 1);
    EXPECT_EQ(write.Counts.Removed, 0);
    const QString after = QString::fromUtf8(write.NewBytes);
    EXPECT_TRUE(after.contains(u"    function Length: Integer;\n    procedure Reset;\n"_s))
        << after.toStdString();
    EXPECT_FALSE(after.contains(u"Sort"_s));
    EXPECT_TRUE(after.contains(u"  Result := 0;"_s));

    document.WriteGenerated(write);
    QStringList methods;
    for (const TMethodInfo& m : document.Methods())
        methods.append(m.FullDeclaration);
    EXPECT_EQ(methods, (QStringList{u"procedure Clear; virtual"_s, u"procedure Reset"_s,
                                    u"function Length: Integer"_s}));
    EXPECT_FALSE(document.IsModified());
    // Generated again, nothing changes.
    EXPECT_FALSE(document.PrepareGenerate(Shelf(), path).ChangesFile());
}

// A member changed in Quorbel and in the unit alike is named, and written as the answer says.
TEST_F(GenerateIntoUnitTest, aMemberChangedOnBothSidesIsAskedAbout) {
    const QString path = dir.filePath(u"ShelfUnit.pas"_s);
    Put(path, kShelfUnit);
    document.LoadClass(OpenedShelf(kShelfUnit), path);
    document.RemoveMethod(1); // Sort goes here, and is changed in the unit
    QByteArray outside = kShelfUnit;
    outside.replace("    procedure Sort;\n", "    procedure Sort; virtual;\n");
    Put(path, outside);

    const TClassDocument::TUnitWrite asked = document.PrepareGenerate(Shelf(), path);
    ASSERT_EQ(asked.Undecided.size(), 1);
    EXPECT_EQ(asked.Undecided.at(0).What, u"die Methode \"procedure Sort; virtual\""_s);
    EXPECT_FALSE(asked.ChangesFile());

    const QString key = asked.Undecided.at(0).Key;
    const auto theUnits = document.PrepareGenerate(Shelf(), path, false, {{key, false}});
    EXPECT_TRUE(theUnits.Undecided.isEmpty());
    EXPECT_FALSE(theUnits.ChangesFile()) << theUnits.NewBytes.toStdString();
    const auto ours = document.PrepareGenerate(Shelf(), path, false, {{key, true}});
    EXPECT_FALSE(QString::fromUtf8(ours.NewBytes).contains(u"procedure Sort"_s));
}

// After a Generate the class is compared as the unit then reads: an accessor the Generate wrote
// where the class keeps its own is no change made outside at the next one.
TEST_F(GenerateIntoUnitTest, whatAGenerateWroteIsNoOutsideChangeAfterwards) {
    const QByteArray unit = "unit CountUnit;\n"
                            "interface\n"
                            "type\n"
                            "  TTally = class(TObject)\n"
                            "  private\n"
                            "    function GetCount: Integer;\n"
                            "  public\n"
                            "    procedure Clear;\n"
                            "    property Count: Integer read GetCount;\n"
                            "  end;\n"
                            "implementation\n"
                            "function TTally.GetCount: Integer;\nbegin\n  Result := 0;\nend;\n"
                            "procedure TTally.Clear;\nbegin\nend;\n"
                            "end.\n";
    const QString path = dir.filePath(u"CountUnit.pas"_s);
    Put(path, unit);
    document.LoadClass(ClassEntriesOf(*ReadUnitSource(unit), 0), path);
    document.Add(u"Size: Integer"_s, QString(), vPublic);
    const TClassHeading heading = *ParseClassHeading(u"TTally(TObject)"_s);
    document.WriteGenerated(document.PrepareGenerate(heading, path));
    ASSERT_TRUE(Read(path).contains("    procedure SetSize(const Value: Integer);\n  public"));

    QByteArray outside = Read(path);
    outside.replace("    procedure Clear;\n", "    procedure Clear;\n    procedure Sort;\n");
    outside.replace("end.\n", "procedure TTally.Sort;\nbegin\nend;\n\nend.\n");
    Put(path, outside);
    const auto write = document.PrepareGenerate(heading, path);
    EXPECT_FALSE(write.ChangesFile()) << write.NewBytes.toStdString();
    document.WriteGenerated(write);
    QStringList methods;
    for (const TMethodInfo& m : document.Methods())
        methods.append(m.FullDeclaration);
    EXPECT_EQ(methods, (QStringList{u"function GetCount: Integer"_s, u"procedure Clear"_s,
                                    u"procedure Sort"_s}));
}
