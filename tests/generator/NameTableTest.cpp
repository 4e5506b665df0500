// The plan's table of member names against Qt's hash of the same names: found in any letter
// case as Delphi compares them, each value kept as it grows, the names in the order they came.
#include "generator/NameTable.h"

#include <QHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(NameTable, findsNamesInAnyLetterCaseAsDelphiComparesThem) {
    TNameTable<int> table;
    EXPECT_EQ(table.Value(u"Count"), nullptr);
    const QStringList names = {u"Count"_s, u"FCount"_s, u"Straße"_s, u"\u212Aey"_s, u"Größe"_s};
    for (qsizetype i = 0; i < names.size(); ++i)
        table.Value(names[i], table.HashOf(names[i])) = int(i) + 1;
    // The Kelvin sign folds to "k", as Delphi's comparison of identifiers takes it.
    const QStringList alike = {u"COUNT"_s, u"fcount"_s, u"STRAßE"_s, u"Key"_s, u"GRÖSSE"_s};
    for (qsizetype i = 0; i < 4; ++i) {
        ASSERT_NE(table.Value(alike[i]), nullptr) << alike[i].toStdString();
        EXPECT_EQ(*table.Value(alike[i]), i + 1);
    }
    // "ß" is one code unit, "SS" two: another name.
    EXPECT_EQ(table.Value(alike[4]), nullptr);
    EXPECT_EQ(table.Value(u"Coun"), nullptr);
    EXPECT_EQ(table.size(), names.size());
}

// Thousands of names, many alike but for letter case and many sharing their start, looked up
// against QHash as they grow the table past several of its sizes.
TEST(NameTable, keepsEveryNameAndValueAsItGrows) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    TNameTable<qsizetype> table;
    QHash<TNameKey, qsizetype> expected;
    QStringList texts; // the views of both look into these
    texts.reserve(40'000);
    QStringList order;
    for (int i = 0; i < 40'000; ++i) {
        QString name = u"F"_s + QString::number(random.bounded(15'000));
        if (random.bounded(3) == 0)
            name = name.toLower();
        if (random.bounded(50) == 0)
            name += u"ä"_s;
        texts.append(name);
        const QStringView view = texts.last();
        qsizetype& value = table.Value(view, table.HashOf(view));
        if (!expected.contains({view})) {
            expected.insert({view}, i);
            order.append(name);
            value = i;
        }
        ASSERT_EQ(table.size(), expected.size()) << "seed " << seed;
    }
    for (auto known = expected.cbegin(); known != expected.cend(); ++known) {
        const QString upper = known.key().Name.toString().toUpper();
        ASSERT_NE(table.Value(upper), nullptr) << upper.toStdString() << ", seed " << seed;
        EXPECT_EQ(*table.Value(upper), known.value()) << "seed " << seed;
    }
    QStringList visited;
    table.ForEachName([&visited](QStringView name) { visited.append(name.toString()); });
    EXPECT_EQ(visited, order) << "seed " << seed;
}
