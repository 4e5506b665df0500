// Names are one where Delphi takes them as one, letter case aside: their keys hash alike
// whatever the case of each letter, and different names spread over a table's buckets.
#include "pascal/PascalNames.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(NameKey, namesThatAreOneHashAlike) {
    // Each piece beside the pieces that it is one with in another letter case; the Kelvin sign
    // folds to "k", the long s to "s", and a surrogate pair stands for a letter outside the
    // first plane.
    const QList<QStringList> alike = {
        {u"a"_s, u"A"_s},
        {u"k"_s, u"K"_s, u"\u212A"_s},
        {u"s"_s, u"S"_s, u"\u017F"_s},
        {u"ä"_s, u"Ä"_s},
        {u"_"_s},
        {u"7"_s},
        {u"\U00010428"_s, u"\U00010400"_s},
        {u"Value"_s, u"VALUE"_s, u"vAlUe"_s},
    };
    QRandomGenerator random(20270105);
    for (int round = 0; round < 20000; ++round) {
        QString one;
        QString other;
        for (int n = random.bounded(12); n > 0; --n) {
            const QStringList& piece = alike.at(random.bounded(alike.size()));
            one += piece.at(random.bounded(piece.size()));
            other += piece.at(random.bounded(piece.size()));
        }
        ASSERT_TRUE(TNameKey{one} == TNameKey{other})
            << one.toStdString() << " " << other.toStdString();
        ASSERT_EQ(qHash(TNameKey{one}, 7), qHash(TNameKey{other}, 7))
            << one.toStdString() << " " << other.toStdString();
    }
}

TEST(NameKey, differentNamesSpreadOverTheBuckets) {
    // Names that differ in one place only, as a class's members often do, into 1,024 buckets.
    QSet<size_t> buckets;
    for (int i = 0; i < 4096; ++i)
        buckets.insert(qHash(TNameKey{u"GetValue%1"_s.arg(i)}, 0) & 1023);
    // At random, 4,096 names leave about 19 of 1,024 buckets empty.
    EXPECT_GT(buckets.size(), 950);
}
