// The reading kept with an entry: made once, shared by copies, made anew when the text changes.
#include "entries/EntryReading.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(EntryReading, isKeptByCopiesAndMadeAnewWhenTheTextChanges) {
    TMethodInfo entry{u"function Total(const A: Integer): Int64;"_s, u"function"_s,
                      TVisibility::vPublic, false};
    const TMethodReading* first = &ReadingOf(entry);
    EXPECT_EQ(first->Name, u"Total");
    const TMethodInfo copy = entry;
    EXPECT_EQ(&ReadingOf(copy), first);
    EXPECT_EQ(&ReadingOf(entry), first);

    // Changed in place, assigned anew with other words, or with the same words: each time the
    // reading is the text's.
    entry.FullDeclaration.replace(u"Total"_s, u"Sum"_s);
    EXPECT_EQ(ReadingOf(entry).Name, u"Sum");
    entry.FullDeclaration = u"procedure   Run(S: string = 'a  b');"_s;
    EXPECT_EQ(ReadingOf(entry).Name, u"Run");
    EXPECT_EQ(ReadingOf(entry).Declaration, u"procedure Run(S: string = 'a  b');"_s);
    entry.FullDeclaration[0] = u'P';
    EXPECT_EQ(ReadingOf(entry).Declaration, u"Procedure Run(S: string = 'a  b');"_s);
    // The copy keeps the reading of its own text.
    EXPECT_EQ(ReadingOf(copy).Name, u"Total");
}

TEST(EntryReading, checksTheTextAsTypedAndPlansItOnOneLine) {
    // On one line the comment would swallow the directive after its line break.
    const TMethodInfo entry{u"procedure Run; // note\r\n  overload;"_s, u"procedure"_s,
                            TVisibility::vPublic, false};
    EXPECT_FALSE(ReadingOf(entry).IsDeclaration);
    const TMethodInfo plain{u"[Test] procedure &Begin(const Value: TList<Integer>);"_s,
                            u"procedure"_s, TVisibility::vPublic, false};
    const TMethodReading& reading = ReadingOf(plain);
    EXPECT_TRUE(reading.IsDeclaration);
    EXPECT_TRUE(reading.HasAngle);
    EXPECT_EQ(reading.Name, u"Begin");
    EXPECT_EQ(reading.OtherWords, (QList<QStringView>{u"Value", u"TList", u"Integer"}));
}

TEST(EntryReading, propertyWordsFollowNameAndType) {
    TPropertyInfo entry{u"Items[Index: Integer]"_s, u"TObject"_s, u"GetItems"_s, QString(),
                        TVisibility::vPublic,       false};
    EXPECT_EQ(ReadingOf(entry).Name, u"Items");
    EXPECT_EQ(ReadingOf(entry).Words,
              (QList<QStringView>{u"Items", u"Index", u"Integer", u"TObject"}));
    entry.DataType = u"string"_s;
    EXPECT_EQ(ReadingOf(entry).Words, (QList<QStringView>{u"Items", u"Index", u"Integer"}));
    entry.Name = u"&Type"_s;
    EXPECT_EQ(ReadingOf(entry).Name, u"Type");
}
