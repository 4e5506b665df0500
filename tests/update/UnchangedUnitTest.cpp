// Generating a class unchanged into the unit it stands in leaves every byte of the unit as it
// was: for the model it was written from, and for the entries it is opened as.
#include "GeneratorCases.h"
#include "RandomModels.h"
#include "RealClasses.h"

#include "entries/ClassEntries.h"
#include "generator/UnitSource.h"
#include "update/UnitUpdate.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Where two texts first differ, with the lines around it.
std::string FirstDifference(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    qsizetype line = 0;
    // Stops at the first unequal line or where the shorter text ends, so a text that merely
    // continues the other differs at the line after the shorter one's last.
    while (line < a.size() && line < e.size() && a.at(line) == e.at(line))
        ++line;
    QByteArray text = "first difference at line " + QByteArray::number(line + 1) + "\n";
    for (qsizetype i = std::max<qsizetype>(0, line - 3); i < line + 4; ++i)
        text += "  actual:   " + a.value(i) + "\n  expected: " + e.value(i) + "\n";
    return text.toStdString();
}

// The tests fill this by position, so the order of the fields matters.
struct TModel {
    TClassHeading Heading;
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
};

QByteArray UnitFor(const TModel& model) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteUnitSource(buffer, model.Heading, u"Unchanged"_s, model.Description, model.Properties,
                    model.Methods);
    return buffer.data();
}

// A failed ASSERT leaves only this function, so the caller's loop goes on to its next model.
void ExpectUnchanged(const std::string& what, const TModel& model) {
    const QByteArray unit = UnitFor(model);
    const std::optional<TUnitUpdate> fromModel =
        UpdateUnit(unit, model.Heading, model.Description, model.Properties, model.Methods);
    ASSERT_TRUE(fromModel.has_value()) << what;
    // Comparing inside EXPECT_TRUE keeps whole units out of the failure message; only the lines
    // around the difference are printed.
    EXPECT_TRUE(fromModel->Bytes == unit) << what << "\n"
                                          << FirstDifference(fromModel->Bytes, unit);
    // Equal bytes alone would not reveal an update that counts changes it did not make.
    EXPECT_EQ(fromModel->Counts.Added + fromModel->Counts.Changed + fromModel->Counts.Removed, 0)
        << what;

    // Opened from the unit, the class is what the reader takes of it.
    const std::optional<TUnitSource> source = ReadUnitSource(unit);
    ASSERT_TRUE(source.has_value()) << what;
    const TClassEntries opened = ClassEntriesOf(*source, 0);
    // The heading still comes from the model; description, properties and methods are the ones
    // read back.
    const std::optional<TUnitUpdate> fromUnit =
        UpdateUnit(unit, model.Heading, opened.Description, opened.Properties, opened.Methods);
    ASSERT_TRUE(fromUnit.has_value()) << what;
    EXPECT_TRUE(fromUnit->Bytes == unit) << what << "\n" << FirstDifference(fromUnit->Bytes, unit);
}

} // namespace

TEST(UnchangedUnit, goldensStayByteForByte) {
    for (const TGeneratorCase& c : GeneratorCases())
        ExpectUnchanged(c.name.toStdString(), {c.heading, c.description, c.properties, c.methods});
}

TEST(UnchangedUnit, realClassesStayByteForByte) {
    // These models carry no description, hence the empty second field.
    for (const TRealClassModel& c : RealClassModels())
        ExpectUnchanged(c.name, {c.heading, {}, c.properties, c.methods});
}

TEST(UnchangedUnit, randomModelsStayByteForByte) {
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const TRandomModel m = RandomModel(seed, u"RandomUnit"_s);
        // The seed in the message tells which model failed.
        ExpectUnchanged("model seed " + std::to_string(seed),
                        {m.heading, m.description, m.properties, m.methods});
    }
}
