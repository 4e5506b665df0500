// Number texts, and texts read as integers and Booleans.
#include "project/ValueReading.h"

#include "LocaleGuard.h"
#include "QtPrinting.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Blanks may stand in front but not behind, and a tab is not taken as a blank. Hexadecimal uses
// all 32 bits, so $FFFFFFFF is -1, while a decimal number must fit the signed range. The smallest
// value is spelled -2147483647 - 1 because 2147483648 does not fit an int before the minus
// applies.
TEST(ReadInteger, acceptsSignDecimalAndHexAndNothingAfter) {
    const QList<std::pair<QString, std::optional<qint32>>> cases = {
        {u"2"_s, 2},
        {u"  -1"_s, -1},
        {u"+7"_s, 7},
        {u"$1F"_s, 31},
        {u"x1f"_s, 31},
        {u"X10"_s, 16},
        {u"0x10"_s, 16},
        {u"-$10"_s, -16},
        {u"$FFFFFFFF"_s, -1},
        {u"2147483647"_s, 2147483647},
        {u"-2147483648"_s, -2147483647 - 1},
        {u"2147483648"_s, std::nullopt},
        {u"0X10"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"$"_s, std::nullopt},
        {u"1 "_s, std::nullopt},
        {u"1.0"_s, std::nullopt},
        {u"\t1"_s, std::nullopt},
        {u"١"_s, std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ReadInteger(text), expected) << text.toStdString();
}

// Any number but zero is true, so "-2,5" is true and "0,0" false. "1.000" is refused although the
// point groups digits in German. The two words are matched in any case.
TEST(ReadBoolean, readsLocaleNumbersAndTheTwoWords) {
    const TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    const QList<std::pair<QString, std::optional<bool>>> cases = {
        {u"true"_s, true},        {u"FALSE"_s, false},
        {u"True"_s, true},        {u"0"_s, false},
        {u"1"_s, true},           {u"-2,5"_s, true},
        {u"0,0"_s, false},        {u"1.000"_s, std::nullopt},
        {u"ja"_s, std::nullopt},  {u""_s, std::nullopt},
        {u"null"_s, std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ReadBoolean(text), expected) << text.toStdString();
}

TEST(NumberText, integralValuesAsDigitsOthersInTheLocale) {
    {
        // The inner block ends this guard's life before the next one sets the C locale. Negative
        // zero loses its sign, and 123456,5 has no grouping point.
        const TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(NumberText(2.0), u"2"_s);
        EXPECT_EQ(NumberText(100.0), u"100"_s);
        EXPECT_EQ(NumberText(-0.0), u"0"_s);
        EXPECT_EQ(NumberText(12.5), u"12,5"_s);
        EXPECT_EQ(NumberText(123456.5), u"123456,5"_s);
    }
    const TLocaleGuard c(QLocale::c());
    EXPECT_EQ(NumberText(12.5), u"12.5"_s);
}
