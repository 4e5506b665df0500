// Real units: the fixtures of these tests, a library unit written by hand, and the units of
// real library classes. Every class in them, opened and generated unchanged into its unit,
// leaves the unit byte for byte; with a property and a method added, the unit differs only by
// added lines, and what compiled before still compiles. A class that needs nothing else of its
// unit also compiles generated into a new one.
#include "PascalCompiler.h"
#include "RealClasses.h"

#include "EntryShortcuts.h"

#include "entries/ClassEntries.h"
#include "generator/UnitSource.h"
#include "pascal/ClassHeading.h"
#include "update/UnitUpdate.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

struct TRealUnit {
    std::string Name;
    QByteArray Bytes;
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QList<TRealUnit> RealUnits() {
    QList<TRealUnit> units{
        {"Shop", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Shop.pas"_L1)},
        {"Shelf", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Shelf.pas"_L1)},
        {"Registry", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Registry.pas"_L1)},
        {"Probe", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Probe.pas"_L1)},
        {"Plain", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Plain.pas"_L1)},
        {"Level", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Level.pas"_L1)},
        {"Doc", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Doc.pas"_L1)},
        {"Cache", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Cache.pas"_L1)},
        {"Settings", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Settings.pas"_L1)},
        {"Counter", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Counter.pas"_L1)},
        {"Adapter", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Adapter.pas"_L1)},
        {"Pool", ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/Pool.pas"_L1)},
        {"OrderServices", ReadFile(QUORBEL_UNIT_TEST_DIR "/units/OrderServices.pas"_L1)},
    };
    for (const TRealClassModel& c : RealClassModels()) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteUnitSource(buffer, c.heading, u"Real"_s, {}, c.properties, c.methods);
        units.append({c.name, buffer.data()});
    }
    return units;
}

// Whether 'before''s lines all stand in 'after', in order: 'after' only adds lines.
bool OnlyAddsLines(const QByteArray& before, const QByteArray& after) {
    const QList<QByteArray> old = before.split('\n');
    const QList<QByteArray> now = after.split('\n');
    qsizetype i = 0;
    for (const QByteArray& line : now) {
        if (i < old.size() && line == old.at(i))
            ++i;
    }
    return i == old.size();
}

// A class with a body: "EFoo = class(Exception);" has none, and its line changes to get one.
bool HasBody(const TUnitSource& unit, const TUnitClass& c) {
    return c.BodyEnd > c.BodyBegin && !unit.Text(c.BodyBegin, c.End).trimmed().startsWith(u';');
}

QString CompileErrors(const QByteArray& bytes, const QString& unitName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(unitName + u".pas"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return u"cannot write"_s;
    file.write(bytes);
    file.close();
    return PascalCompileErrors(path, dir.path());
}

} // namespace

TEST(RealUnits, everyClassGeneratedUnchangedLeavesTheUnitByteForByte) {
    for (const TRealUnit& real : RealUnits()) {
        const std::optional<TUnitSource> unit = ReadUnitSource(real.Bytes);
        ASSERT_TRUE(unit.has_value()) << real.Name;
        for (qsizetype i = 0; i < unit->Classes.size(); ++i) {
            const TClassEntries entries = ClassEntriesOf(*unit, i);
            const std::optional<TClassHeading> heading = ParseClassHeading(entries.HeadingText);
            ASSERT_TRUE(heading.has_value()) << entries.HeadingText.toStdString();
            const std::optional<TUnitUpdate> update = UpdateUnit(
                real.Bytes, *heading, entries.Description, entries.Properties, entries.Methods);
            ASSERT_TRUE(update.has_value()) << real.Name;
            EXPECT_TRUE(update->Bytes == real.Bytes)
                << real.Name << " " << entries.HeadingText.toStdString() << "\n"
                << update->Bytes.toStdString();
        }
    }
}

TEST(RealUnits, anAddedPropertyAndMethodOnlyAddLinesAndTheUnitStillCompiles) {
    for (const TRealUnit& real : RealUnits()) {
        const std::optional<TUnitSource> unit = ReadUnitSource(real.Bytes);
        ASSERT_TRUE(unit.has_value()) << real.Name;
        const bool compiled =
            PascalCompilerAvailable() && CompileErrors(real.Bytes, unit->Name).isEmpty();
        for (qsizetype i = 0; i < unit->Classes.size(); ++i) {
            TClassEntries entries = ClassEntriesOf(*unit, i);
            const std::optional<TClassHeading> heading = ParseClassHeading(entries.HeadingText);
            ASSERT_TRUE(heading.has_value()) << entries.HeadingText.toStdString();
            entries.Properties.append(P(u"AddedCount: Integer"_s, vPublic));
            entries.Methods.append(M(u"procedure AddedRun(const Times: Integer)"_s, vPublic));
            const std::optional<TUnitUpdate> update = UpdateUnit(
                real.Bytes, *heading, entries.Description, entries.Properties, entries.Methods);
            ASSERT_TRUE(update.has_value()) << real.Name;
            const std::string context = real.Name + " " + entries.HeadingText.toStdString() + "\n" +
                                        update->Bytes.toStdString();
            EXPECT_EQ(update->Counts.Added, 2) << context;
            if (HasBody(*unit, unit->Classes.at(i))) {
                EXPECT_TRUE(OnlyAddsLines(real.Bytes, update->Bytes)) << context;
            }
            if (compiled) {
                EXPECT_EQ(CompileErrors(update->Bytes, unit->Name).toStdString(), "") << context;
            }
        }
    }
}

// Classes that need nothing else of their units, with every property form between them
// (storage clauses, index, the default array property, published again, class properties, a
// generic class), opened and generated into a new unit of their own: it compiles.
TEST(RealUnits, aClassOpenedFromAUnitGeneratesFreshIntoAUnitThatCompiles) {
    if (!PascalCompilerAvailable())
        GTEST_SKIP() << "no Free Pascal";
    const struct {
        const char* File;
        QString ClassName;
    } classes[] = {{"Panel", u"TPanel2"_s},
                   {"Settings", u"TSettings"_s},
                   {"Counter", u"TCounter"_s},
                   {"Cache", u"TCache<TKey; TValue: class, constructor>"_s}};
    for (const auto& c : classes) {
        const QByteArray bytes =
            ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/"_L1 + QLatin1StringView(c.File) + u".pas"_s);
        const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
        ASSERT_TRUE(unit.has_value()) << c.File;
        bool found = false;
        for (qsizetype i = 0; i < unit->Classes.size(); ++i) {
            if (unit->Classes.at(i).Name.simplified() != c.ClassName.simplified())
                continue;
            found = true;
            const TClassEntries entries = ClassEntriesOf(*unit, i);
            // Every property is an entry; a field of the user's stays behind.
            for (const QString& member : entries.NotTaken)
                EXPECT_FALSE(member.contains(u"property"_s, Qt::CaseInsensitive))
                    << c.File << ": " << member.toStdString();
            const std::optional<TClassHeading> heading = ParseClassHeading(entries.HeadingText);
            ASSERT_TRUE(heading.has_value()) << entries.HeadingText.toStdString();
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            WriteUnitSource(buffer, *heading, u"Fresh"_s, entries.Description, entries.Properties,
                            entries.Methods);
            EXPECT_EQ(CompileErrors(buffer.data(), u"Fresh"_s).toStdString(), "")
                << c.File << "\n"
                << buffer.data().toStdString();
        }
        EXPECT_TRUE(found) << c.File;
    }
}
