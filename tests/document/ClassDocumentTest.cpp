// The class document's commands and its member list models, without any widget.
#include "document/ClassDocument.h"
#include "EntryShortcuts.h"
#include "document/MemberListModel.h"

#include "entries/ClassEntries.h"
#include "entries/EntryRules.h"
#include "errors/QuorbelError.h"
#include "project/ProjectFile.h"

#include "QtPrinting.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

QStringList Lines(const TMemberListModel& rows) {
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row)
        lines.append(rows.index(row).data().toString());
    return lines;
}

class ClassDocumentTest : public testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&document, &TClassDocument::EntriesChanged, [this] { ++entriesChanged; });
        QObject::connect(&document, &TClassDocument::EntryInserted,
                         [this](TEntryKind, qsizetype) { ++appended; });
        QObject::connect(&document, &TClassDocument::DescriptionChanged,
                         [this](const QString& text) { shownDescriptions.append(text); });
    }

    TClassDocument document;
    TMemberListModel propertyRows{document, TMemberListModel::TKind::Properties};
    TMemberListModel methodRows{document, TMemberListModel::TKind::Methods};
    int entriesChanged = 0;
    int appended = 0;
    QStringList shownDescriptions;
};

} // namespace

TEST_F(ClassDocumentTest, addTakesTrimmedTextsAndRefusesWhatCannotBeDeclared) {
    auto added = document.Add(u"  Count : Integer "_s, u" function Total: Integer "_s, vPublic);
    EXPECT_TRUE(added.PropertyAdded && added.MethodAdded && !added.PropertyRefused);
    EXPECT_EQ(document.Properties(), TPropertyList{P(u"Count: Integer"_s, vPublic)});
    EXPECT_EQ(document.Methods(), TMethodList{M(u"function Total: Integer"_s, vPublic)});

    added = document.Add(u"Kein Doppelpunkt"_s, u"procedure Run"_s, vPrivate);
    EXPECT_TRUE(added.PropertyRefused && added.MethodAdded && !added.PropertyAdded);
    EXPECT_EQ(document.Properties().size(), 1);
    EXPECT_EQ(document.Methods().size(), 2);

    added = document.Add(u"Size: Integer read FCount"_s, u"Run;"_s, vPrivate);
    EXPECT_TRUE(added.PropertyAdded && added.MethodRefused && !added.MethodAdded);
    EXPECT_EQ(document.Properties().size(), 2);
    EXPECT_EQ(document.Methods().size(), 2);

    // A name stands once in a class, whatever the letter case.
    added = document.Add(u"count: string"_s, u"procedure Size(A: Integer)"_s, vPrivate);
    EXPECT_FALSE(added.PropertyAdded || added.MethodAdded);
    EXPECT_EQ(added.PropertyConflict,
              u"Der Name \"count\" ist in der Klasse schon vergeben (Count: Integer)."_s);
    EXPECT_EQ(added.MethodConflict, u"Der Name \"Size\" ist in der Klasse schon vergeben "
                                    u"(Size: Integer read FCount)."_s);
    EXPECT_EQ(document.Properties().size(), 2);

    added = document.Add(u" \t"_s, QString(), vPrivate);
    EXPECT_FALSE(added.PropertyAdded || added.MethodAdded || added.PropertyRefused ||
                 added.MethodRefused);
    // Each entry added is one row more; nothing else moved.
    EXPECT_EQ(appended, 4);
    EXPECT_EQ(entriesChanged, 0);
    EXPECT_EQ(Lines(methodRows),
              (QStringList{u"[public] function Total: Integer"_s, u"[private] procedure Run"_s}));
}

TEST_F(ClassDocumentTest, anAddedEntryGetsARowWhereTheFiltersShowItAndMayBeTheLongest) {
    document.Replace(std::nullopt, {P(u"LongerName: Integer"_s, vPublic)}, {});
    TFilterFlags filters = AllFiltersChecked;
    filters[fiShowPrivate] = false;
    propertyRows.SetFilters(filters);
    methodRows.SetFilters(filters);

    document.Add(u"A: Integer"_s, u"procedure Hidden"_s, vPrivate);
    EXPECT_EQ(propertyRows.rowCount(), 1);
    EXPECT_EQ(methodRows.rowCount(), 0);
    document.Add(u"B: Integer"_s, u"procedure Shown"_s, vPublic);
    EXPECT_EQ(propertyRows.EntryAt(1), 2);
    EXPECT_EQ(propertyRows.LongestRow(), 0);
    EXPECT_EQ(methodRows.EntryAt(0), 1);
    EXPECT_EQ(methodRows.LongestRow(), 0);
    document.Add(u"AMuchLongerName: Integer"_s, QString(), vPublic);
    EXPECT_EQ(Lines(propertyRows).size(), 3);
    EXPECT_EQ(propertyRows.LongestRow(), 2);
}

TEST_F(ClassDocumentTest, rowsFollowFiltersAndNameTheEntryBehindThem) {
    document.Replace(std::nullopt,
                     {P(u"A: Integer"_s, vPrivate), P(u"B: Integer"_s, vPublic),
                      P(u"C: Integer"_s, static_cast<TVisibility>(9))},
                     {M(u"constructor Create"_s, vPublic), M(u"procedure Run"_s, vPublic)});
    EXPECT_EQ(Lines(propertyRows),
              (QStringList{u"[private] property A: Integer read FA write SetA;"_s,
                           u"[public] property B: Integer read FB write SetB;"_s}));

    TFilterFlags filters = AllFiltersChecked;
    filters[fiShowPrivate] = false;
    filters[fiConstructorsDestructors] = false;
    propertyRows.SetFilters(filters);
    methodRows.SetFilters(filters);
    EXPECT_EQ(Lines(propertyRows),
              QStringList{u"[public] property B: Integer read FB write SetB;"_s});
    EXPECT_EQ(propertyRows.EntryAt(0), 1);
    EXPECT_EQ(methodRows.EntryAt(0), 1);
    EXPECT_EQ(propertyRows.EntryAt(1), std::nullopt);
    EXPECT_EQ(propertyRows.EntryAt(-1), std::nullopt);
    EXPECT_FALSE(propertyRows.index(5).data().isValid());
}

TEST_F(ClassDocumentTest, takeAndRemoveActOnTheNamedEntryAndRowsNeverGoStale) {
    document.Replace(std::nullopt, {P(u"A: Integer"_s, vPublic), P(u"B: string"_s, vPublic)},
                     {M(u"procedure X"_s, vPublic), M(u"procedure Y"_s, vPublic)});
    EXPECT_EQ(document.TakeProperty(*propertyRows.EntryAt(1)), P(u"B: string"_s, vPublic));
    EXPECT_EQ(propertyRows.rowCount(), 1);
    document.RemoveMethod(*methodRows.EntryAt(0));
    EXPECT_EQ(Lines(methodRows), QStringList{u"[public] procedure Y"_s});
    EXPECT_EQ(document.TakeMethod(0), M(u"procedure Y"_s, vPublic));
    document.RemoveProperty(0);
    EXPECT_EQ(propertyRows.rowCount(), 0);
    EXPECT_EQ(methodRows.rowCount(), 0);

    // Replacing the entries rebuilds the rows at once: no row is left past the end.
    document.Replace(std::nullopt, {P(u"A: Integer"_s, vPublic)}, {});
    document.Replace(std::nullopt, {}, {});
    EXPECT_EQ(propertyRows.EntryAt(0), std::nullopt);
}

TEST_F(ClassDocumentTest, descriptionIsKeptVerbatimAndAMissingOneIsLeftAsItIs) {
    const QString fromFile = u"a\nb\r\u00A0c"_s;
    document.Replace(fromFile, {}, {});
    EXPECT_EQ(document.Description(), fromFile);
    document.Replace(std::nullopt, {P(u"A: B"_s, vPublic)}, {});
    EXPECT_EQ(document.Description(), fromFile);
    document.SetDescription(fromFile);
    EXPECT_EQ(shownDescriptions, QStringList{fromFile});
}

// Whoever shows the new description may look at the lists: by then they show the new entries.
TEST_F(ClassDocumentTest, replaceUpdatesTheListsBeforeTheDescriptionIsShown) {
    QList<int> rowsWhenShown;
    QObject::connect(&document, &TClassDocument::DescriptionChanged,
                     [&] { rowsWhenShown.append(propertyRows.rowCount()); });
    document.Replace(u"neu"_s, {P(u"A: B"_s, vPublic), P(u"C: D"_s, vPublic)}, {});
    EXPECT_EQ(rowsWhenShown, QList<int>{2});
}

TEST_F(ClassDocumentTest, loadReplacesAllOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.qbp"_s);
    document.Replace(u"Vorher"_s, {P(u"A: Integer"_s, vPublic)}, {});
    const auto write = [&path](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };

    write("[1,");
    EXPECT_FALSE(document.Load(path));
    write("[1, 2]");
    EXPECT_THROW(document.Load(path), TQuorbelError);
    write(R"({"Description":"x","Properties":[{"Name":"N","DataType":"T","ReadIdentifier":"FN",)"
          R"("WriteIdentifier":"SetN","Visibility":"nine","IsInherited":false}],"Methods":[]})");
    EXPECT_THROW(document.Load(path), TQuorbelError);
    EXPECT_THROW(document.Load(dir.filePath(u"fehlt.qbp"_s)), TQuorbelError);
    EXPECT_EQ(document.Description(), u"Vorher"_s);
    EXPECT_EQ(document.Properties(), TPropertyList{P(u"A: Integer"_s, vPublic)});

    WriteProjectFile(path, u"Neu"_s, {}, {M(u"procedure Run"_s, vPrivate)});
    EXPECT_TRUE(document.Load(path));
    EXPECT_EQ(document.Description(), u"Neu"_s);
    EXPECT_TRUE(document.Properties().isEmpty());
    EXPECT_EQ(Lines(methodRows), QStringList{u"[private] procedure Run"_s});
}

TEST_F(ClassDocumentTest, generateWritesUnitAndProjectOrNeitherWhenTheUnitFails) {
    QTemporaryDir dir;
    document.Replace(u"Zählt."_s, {P(u"Count: Integer"_s, vPublic)}, {});
    const QString projectPath =
        document.Generate({u"TCounter"_s}, dir.filePath(u"CounterUnit.pas"_s)).ProjectPath;
    EXPECT_EQ(projectPath, dir.filePath(u"CounterUnit.qbp"_s));
    const auto project = ReadProjectFile(projectPath);
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->Properties, document.Properties());

    EXPECT_THROW(document.Generate({u"TFoo"_s}, dir.filePath(u"Foo.QBP"_s)), TQuorbelError);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Foo.QBP"_s)));
    EXPECT_THROW(document.Generate({u"TFoo"_s}, dir.filePath(u"fehlt/Foo.pas"_s)), TQuorbelError);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"fehlt/Foo.qbp"_s)));
}

// A project file may hold entries that no unit can declare; Generate names them and writes
// nothing, while entries above the last section, declared nowhere, do not count.
TEST_F(ClassDocumentTest, generateNamesEntriesThatCannotBeDeclaredAndWritesNothing) {
    QTemporaryDir dir;
    TPropertyInfo noAccessors = P(u"Count: Integer"_s, vPublic);
    noAccessors.ReadIdentifier.clear();
    noAccessors.WriteIdentifier.clear();
    TPropertyInfo emptyName = P(u"Size: Integer"_s, vPrivate);
    emptyName.Name.clear();
    TPropertyInfo hidden = emptyName;
    hidden.Visibility = static_cast<TVisibility>(9);
    document.Replace(
        std::nullopt,
        {P(u"Items[Index: Integer]: TObject"_s, vPublic), noAccessors, emptyName, hidden},
        {M(u"procedure Run;"_s, vPublic), M(u"Run"_s, vPublished),
         M(u"procedure My Run"_s, static_cast<TVisibility>(7))});
    const QString unitPath = dir.filePath(u"CounterUnit.pas"_s);
    try {
        document.Generate({u"TCounter"_s}, unitPath);
        FAIL() << "generated";
    } catch (const TQuorbelError& error) {
        EXPECT_EQ(error.Message(),
                  u"Die Unit wurde nicht geschrieben: Diese Einträge lassen sich nicht in Delphi "
                  u"deklarieren:\r\n- property Count: Integer\r\n- property : Integer read FSize "
                  u"write SetSize\r\n- Run\r\nBitte mit \"Ändern\" zurückholen und korrigieren."_s);
    }
    EXPECT_FALSE(QFile::exists(unitPath));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
}

// The index parameters travel in the name and a read-only property keeps an empty write
// identifier: what is loaded back writes the same unit.
TEST_F(ClassDocumentTest, propertyFormsComeBackFromTheProjectFileAndWriteTheSameUnit) {
    for (const QString& text :
         {u"Items[Index: Integer]: TObject"_s, u"Count: Integer read FCount"_s,
          u"Size: Int64 read GetSize write SetSize"_s, u"&Type: Integer write FType"_s})
        document.Add(text, QString(), vPublic);
    document.Add(QString(), u"[Test]  procedure\tRun;"_s, vPublic);
    QTemporaryDir dir;
    const QString projectPath =
        document.Generate({u"TList2"_s}, dir.filePath(u"First.pas"_s)).ProjectPath;

    TClassDocument loaded;
    ASSERT_TRUE(loaded.Load(projectPath));
    EXPECT_EQ(loaded.Properties(), document.Properties());
    EXPECT_EQ(loaded.Methods(), document.Methods());
    loaded.Generate({u"TList2"_s}, dir.filePath(u"Second.pas"_s));
    QFile first(dir.filePath(u"First.pas"_s));
    QFile second(dir.filePath(u"Second.pas"_s));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll().replace("First", "Second"), second.readAll());
}

// Entries that are each well formed but cannot stand together in one class: the later one is
// refused at Add with the reason, and the same class from a project file is refused at
// Generate.
TEST_F(ClassDocumentTest, addRefusesAMemberThatCannotStandBesideTheOthers) {
    ASSERT_TRUE(document.Add(u"Count: Integer"_s, u"procedure Run;"_s, vPublished).PropertyAdded);
    // Size shares Count's field, with the same type: one field, nothing refused.
    EXPECT_TRUE(document.Add(u"Size: Integer read FCount"_s, {}, vPublic).PropertyAdded);
    auto added = document.Add(u"Caption: string read FCount"_s, {}, vPublic);
    EXPECT_FALSE(added.PropertyAdded || added.PropertyRefused);
    EXPECT_EQ(added.PropertyConflict,
              u"\"FCount\" wird in der Klasse für verschiedene Typen gebraucht."_s);
    added = document.Add({}, u"procedure Run(A: Integer); overload;"_s, vPublished);
    EXPECT_FALSE(added.MethodAdded || added.MethodRefused);
    EXPECT_EQ(added.MethodConflict,
              u"Von überladenen Methoden darf nur eine published sein: \"Run\"."_s);
    // Overloads in other sections are fine.
    EXPECT_TRUE(document.Add({}, u"procedure Run(A: Integer); overload;"_s, vPublic).MethodAdded);
    added = document.Add({}, u"function FCount: string;"_s, vPrivate);
    EXPECT_EQ(added.MethodConflict,
              u"\"FCount\" ist in der Klasse schon als Methode deklariert."_s);
    EXPECT_EQ(document.Properties().size(), 2);
    EXPECT_EQ(document.Methods().size(), 2);

    QTemporaryDir dir;
    TMethodList methods = document.Methods();
    methods.append(M(u"procedure Run(S: string); overload;"_s, vPublished));
    document.Replace(std::nullopt, document.Properties(), methods);
    try {
        document.Generate({u"TCounter"_s}, dir.filePath(u"CounterUnit.pas"_s));
        FAIL() << "generated";
    } catch (const TQuorbelError& error) {
        EXPECT_EQ(error.Message(),
                  u"Die Unit wurde nicht geschrieben: Diese Einträge passen nicht in eine Klasse:"
                  u"\r\n- Von überladenen Methoden darf nur eine published sein: \"Run\".\r\n"
                  u"Bitte mit \"Ändern\" zurückholen und korrigieren."_s);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A project file may bring what Add refuses: a name twice. Generate writes no unit of it.
TEST_F(ClassDocumentTest, generateRefusesANameThatStandsTwice) {
    document.Replace(std::nullopt,
                     {P(u"Balance: Currency"_s, vPublic), P(u"BALANCE: Currency"_s, vPrivate)},
                     {M(u"procedure Book;"_s, vPublic)});
    QTemporaryDir dir;
    try {
        document.Generate({u"TAccount"_s}, dir.filePath(u"AccountUnit.pas"_s));
        FAIL() << "generated";
    } catch (const TQuorbelError& error) {
        EXPECT_EQ(error.Message(),
                  u"Die Unit wurde nicht geschrieben: Diese Einträge passen nicht in eine Klasse:"
                  u"\r\n- Der Name \"BALANCE\" ist in der Klasse schon vergeben "
                  u"(Balance: Currency).\r\nBitte mit \"Ändern\" zurückholen und korrigieren."_s);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A property published again belongs to an ancestor: the library's root classes are known to
// have none of that name, or only a few; any other ancestor may have it.
TEST_F(ClassDocumentTest, generateRefusesAPropertyPublishedAgainThatTheAncestorLacks) {
    ASSERT_TRUE(document.Add(u"property Align;"_s, {}, vPublished).PropertyAdded);
    ASSERT_TRUE(document.Add(u"property tag;"_s, {}, vPublished).PropertyAdded);
    QTemporaryDir dir;
    const auto refusal = [&](const TClassHeading& heading) {
        try {
            document.Generate(heading, dir.filePath(u"PanelUnit.pas"_s));
        } catch (const TQuorbelError& error) {
            return error.Message();
        }
        return QString();
    };
    EXPECT_EQ(refusal({u"TPanel2"_s, u"TObject"_s, true}),
              u"Die Unit wurde nicht geschrieben: Diese Properties ohne Typ veröffentlichen eine "
              u"Property des Vorfahren, doch \"TObject\" hat keine Property dieses Namens:\r\n"
              u"- property Align\r\n- property tag\r\nBitte mit \"Ändern\" zurückholen und "
              u"korrigieren."_s);
    // A heading without ancestry derives from TComponent, which has Tag.
    EXPECT_EQ(refusal({u"TPanel2"_s}),
              u"Die Unit wurde nicht geschrieben: Diese Properties ohne Typ veröffentlichen eine "
              u"Property des Vorfahren, doch \"TComponent\" hat keine Property dieses Namens:"
              u"\r\n- property Align\r\nBitte mit \"Ändern\" zurückholen und korrigieren."_s);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(refusal({u"TPanel2"_s, u"TCustomPanel"_s, true}), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"PanelUnit.pas"_s)));
}

// The add result names a method line's fault where it is clearly one thing.
TEST_F(ClassDocumentTest, aRefusedMethodLineSaysWhatIsWrong) {
    const auto added = document.Add({}, u"procedure Run; overide;"_s, vPublic);
    EXPECT_TRUE(added.MethodRefused);
    EXPECT_EQ(added.MethodFault, u"Unbekannte Direktive \"overide\"."_s);
    EXPECT_TRUE(document.Methods().isEmpty());
}

// The unit is named after its file: a name that is no identifier, or a path that Windows
// refuses for either file, writes nothing.
TEST_F(ClassDocumentTest, generateChecksBothPathsAndTheUnitNameBeforeWriting) {
    QTemporaryDir dir;
    document.Replace(std::nullopt, {P(u"Count: Integer"_s, vPublic)}, {});
    for (const QString& name : {u"Mein Unit-2.pas"_s, u"2Unit.pas"_s, u"begin.pas"_s,
                                u"My..Units.pas"_s, u"My.Unit.pas"_s, u"a|b.pas"_s, u".pas"_s}) {
        EXPECT_THROW(document.Generate({u"TFoo"_s}, dir.filePath(name)), TQuorbelError)
            << name.toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << name.toStdString();
    }
    try {
        document.Generate({u"TFoo"_s}, dir.filePath(u"Mein Unit-2.pas"_s));
    } catch (const TQuorbelError& error) {
        EXPECT_TRUE(error.Message().startsWith(u"Der Dateiname \"Mein Unit-2\" ergibt keinen "
                                               u"Unit-Namen"_s))
            << error.Message().toStdString();
    }
    for (const QString& name : {u"My.Units.pas"_s, u"Zähler_2.pas"_s}) {
        EXPECT_NO_THROW(document.Generate({u"TFoo"_s}, dir.filePath(name))) << name.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(name)));
    }
}

// Whether work would be lost: anything changed since the last Generate or Load.
TEST_F(ClassDocumentTest, knowsWhetherAnythingChangedSinceTheLastGenerateOrLoad) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unitPath = dir.filePath(u"Unit1.pas"_s);
    EXPECT_FALSE(document.IsModified());

    // Each change, and what sets it back.
    document.Add(u"Count Integer"_s, u"kein Methodenkopf"_s, vPublic);
    EXPECT_FALSE(document.IsModified()) << "nothing was taken";
    document.Add(u"Count: Integer"_s, QString(), vPublic);
    EXPECT_TRUE(document.IsModified());
    document.Generate({u"TFoo"_s}, unitPath);
    EXPECT_FALSE(document.IsModified());

    const QList<std::pair<const char*, std::function<void()>>> changes = {
        {"description", [&] { document.SetDescription(u"neu"_s); }},
        {"add", [&] { document.Add(QString(), u"procedure Stop"_s, vPublic); }},
        {"take", [&] { document.TakeMethod(0); }},
        {"remove", [&] { document.RemoveProperty(0); }},
        {"replace", [&] { document.Replace(std::nullopt, {}, {}); }},
    };
    const QString projectPath = dir.filePath(u"Unit1.qbp"_s);
    for (const auto& [what, change] : changes) {
        ASSERT_TRUE(document.Load(projectPath));
        document.Add(QString(), u"procedure Run"_s, vPublic);
        document.Generate({u"TFoo"_s}, unitPath);
        ASSERT_FALSE(document.IsModified());
        change();
        EXPECT_TRUE(document.IsModified()) << what;
    }
    // The same description again changes nothing; a failed Generate saves nothing.
    document.Generate({u"TFoo"_s}, unitPath);
    document.SetDescription(document.Description());
    EXPECT_FALSE(document.IsModified());
    document.SetDescription(u"anders"_s);
    EXPECT_THROW(document.Generate({u"TFoo"_s}, dir.filePath(u"kein/Ordner/Unit1.pas"_s)),
                 TQuorbelError);
    EXPECT_TRUE(document.IsModified());
    TClassEntries loaded;
    loaded.HeadingText = u"TBar(TObject)"_s;
    document.LoadClass(loaded, dir.filePath(u"Bar.pas"_s));
    EXPECT_FALSE(document.IsModified());
}

// The lists follow each Add, Change, Delete, Undo and Redo by rows of their own, and look as
// lists made anew would; only the loss of the longest line sizes them all anew.
TEST_F(ClassDocumentTest, rowsFollowEveryCommandAsListsMadeAnewWould) {
    int resets = 0;
    QObject::connect(&propertyRows, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(&methodRows, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QRandomGenerator random(48);
    TFilterFlags filters = AllFiltersChecked;
    filters[fiShowProtected] = false;
    propertyRows.SetFilters(filters);
    methodRows.SetFilters(filters);
    resets = 0;
    for (int step = 0; step < 2000; ++step) {
        const auto visibility = static_cast<TVisibility>(random.bounded(4));
        const QString name = u"N"_s + QString::number(step) + QString(random.bounded(6), u'x');
        switch (random.bounded(6)) {
        case 0:
        case 1:
            document.Add(name + u": Integer"_s, u"procedure "_s + name, visibility);
            break;
        case 2:
            if (!document.Properties().isEmpty())
                document.TakeProperty(random.bounded(document.Properties().size()));
            break;
        case 3:
            if (!document.Methods().isEmpty())
                document.RemoveMethod(random.bounded(document.Methods().size()));
            break;
        case 4:
            document.Undo();
            break;
        case 5:
            document.Redo();
            break;
        }
        TMemberListModel freshProperties{document, TMemberListModel::TKind::Properties};
        TMemberListModel freshMethods{document, TMemberListModel::TKind::Methods};
        freshProperties.SetFilters(filters);
        freshMethods.SetFilters(filters);
        ASSERT_EQ(Lines(propertyRows), Lines(freshProperties)) << step;
        ASSERT_EQ(Lines(methodRows), Lines(freshMethods)) << step;
        for (int row = 0; row < propertyRows.rowCount(); ++row)
            ASSERT_EQ(propertyRows.EntryAt(row), freshProperties.EntryAt(row)) << step;
        for (int row = 0; row < methodRows.rowCount(); ++row)
            ASSERT_EQ(methodRows.EntryAt(row), freshMethods.EntryAt(row)) << step;
        ASSERT_EQ(propertyRows.index(propertyRows.LongestRow()).data().toString().size(),
                  freshProperties.index(freshProperties.LongestRow()).data().toString().size());
    }
    EXPECT_GT(document.Properties().size(), 10);
    // Resets only where the longest line changed, which is far from every step.
    EXPECT_LT(resets, 2000 / 4);
}
