// Trim, property entry parsing, method entries and their method type.
#include "model/EntryRules.h"

#include "LocaleGuard.h"
#include "QtPrinting.h"
#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Trim, removesControlCharactersAndBlanksAtBothEndsOnly) {
    EXPECT_EQ(Trim(u" \t\r\n\x01 a b \x1F "_s), u"a b"_s);
    EXPECT_EQ(Trim(u"\u00A0x\u00A0"_s), u"\u00A0x\u00A0"_s); // no-break space is above 32
    EXPECT_EQ(Trim(u"   "_s), QString());
    EXPECT_EQ(Trim(QString()), QString());
}

struct PropertyCase {
    QString text;
    QString name;
    QString dataType;
};

class ParsePropertyEntryTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(ParsePropertyEntryTest, splitsAtTheFirstTwoColons) {
    const PropertyCase& c = GetParam();
    const auto entry = ParsePropertyEntry(c.text, TVisibility::vProtected);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Name, c.name);
    EXPECT_EQ(entry->DataType, c.dataType);
    EXPECT_EQ(entry->ReadIdentifier, u"F"_s + c.name);
    EXPECT_EQ(entry->WriteIdentifier, u"Set"_s + c.name);
    EXPECT_EQ(entry->Visibility, TVisibility::vProtected);
    EXPECT_FALSE(entry->IsInherited);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParsePropertyEntryTest,
                         testing::Values(PropertyCase{u"i:Integer"_s, u"i"_s, u"Integer"_s},
                                         PropertyCase{u"  Items :  array of string  "_s, u"Items"_s,
                                                      u"array of string"_s},
                                         PropertyCase{u"Name:"_s, u"Name"_s, QString()},
                                         PropertyCase{u":Integer"_s, QString(), u"Integer"_s},
                                         PropertyCase{u"A: B: C"_s, u"A"_s, u"B"_s},
                                         PropertyCase{u"A::C"_s, u"A"_s, QString()}));

TEST(ParsePropertyEntry, textWithoutColonIsAFormatError) {
    EXPECT_FALSE(ParsePropertyEntry(u"Count Integer"_s, TVisibility::vPublic).has_value());
}

TEST(MakeMethodEntry, keepsTheTextAndWorksOutTypeAndInherited) {
    const TMethodInfo m = MakeMethodEntry(u"CONSTRUCTOR Create"_s, TVisibility::vPublished);
    EXPECT_EQ(m.FullDeclaration, u"CONSTRUCTOR Create"_s);
    EXPECT_EQ(m.MethodType, u"constructor"_s);
    EXPECT_EQ(m.Visibility, TVisibility::vPublished);
    EXPECT_FALSE(m.IsInherited);

    EXPECT_TRUE(
        MakeMethodEntry(u"procedure Setup; // INHERITED"_s, TVisibility::vPublic).IsInherited);
    EXPECT_TRUE(MakeMethodEntry(u"procedure DoInheritedWork"_s, TVisibility::vPublic).IsInherited);
}

struct MethodTypeCase {
    QString declaration;
    QString methodType;
};

class DetermineMethodTypeTest : public testing::TestWithParam<MethodTypeCase> {};

TEST_P(DetermineMethodTypeTest, isAPrefixTestInFixedOrder) {
    EXPECT_EQ(DetermineMethodType(GetParam().declaration), GetParam().methodType);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetermineMethodTypeTest,
    testing::Values(MethodTypeCase{u"constructor Create"_s, u"constructor"_s},
                    MethodTypeCase{u"Destructor Destroy; override;"_s, u"destructor"_s},
                    MethodTypeCase{u"FUNCTION Total: Integer"_s, u"function"_s},
                    MethodTypeCase{u"functional"_s, u"function"_s},
                    MethodTypeCase{u"class function Make: TFoo"_s, u"procedure"_s},
                    MethodTypeCase{u"Run"_s, u"procedure"_s},
                    MethodTypeCase{u"procedure Run"_s, u"procedure"_s}));

// Keyword tests must give the same answer in every locale; in Turkish, linguistic lower-casing
// would turn the capital I into a dotless i.
TEST(EntryRules, keywordTestsDoNotDependOnTheLocale) {
    const TLocaleGuard turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(DetermineMethodType(u"FUNCTION Total: Integer"_s), u"function"_s);
    EXPECT_EQ(DetermineMethodType(u"DESTRUCTOR DESTROY"_s), u"destructor"_s);
    EXPECT_TRUE(MakeMethodEntry(u"procedure X; // INHERITED"_s, TVisibility::vPublic).IsInherited);
    EXPECT_EQ(LowerInvariant(u"PRIVATE"_s), u"private"_s);
}
