// Filter rules, visibility names and the texts of the member list lines.
#include "document/MemberLines.h"
#include "entries/EntryRules.h"

#include "LocaleGuard.h"
#include "QtPrinting.h"
#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Dereferences the parse result unchecked, so the text has to be one that ParsePropertyEntry
// accepts. The inherited flag is set afterwards because a parsed entry comes back with it false.
TPropertyInfo Property(const QString& text, TVisibility v, bool inherited = false) {
    TPropertyInfo p = *ParsePropertyEntry(text, v);
    p.IsInherited = inherited;
    return p;
}

// Starts from all filters on and clears one. The index is either an fi constant or a visibility
// value from 0 to 3, since each visibility's filter sits at its own number.
TFilterFlags Without(int index) {
    TFilterFlags flags = AllFiltersChecked;
    flags[static_cast<std::size_t>(index)] = false;
    return flags;
}

} // namespace

TEST(VisibilityName, namesTheFourSectionsInEveryLocale) {
    const TLocaleGuard turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(VisibilityName(TVisibility::vPrivate), u"private"_s);
    EXPECT_EQ(VisibilityName(TVisibility::vProtected), u"protected"_s);
    EXPECT_EQ(VisibilityName(TVisibility::vPublic), u"public"_s);
    EXPECT_EQ(VisibilityName(TVisibility::vPublished), u"published"_s);
    // The cast makes a value just past the last section, 3; such a value gets an empty name.
    EXPECT_EQ(VisibilityName(static_cast<TVisibility>(4)), QString());
}

TEST(MemberLine, propertyAndMethodTexts) {
    // The text names no accessor, so the line shows the defaults that parsing filled in. Below, a
    // text with only a read or only a write clause keeps the other accessor empty, and the line
    // leaves that clause out.
    EXPECT_EQ(MemberLine(Property(u"Count: Integer"_s, TVisibility::vPublic)),
              u"[public] property Count: Integer read FCount write SetCount;"_s);
    EXPECT_EQ(MemberLine(Property(u"Items[Index: Integer]: TObject"_s, TVisibility::vPublic)),
              u"[public] property Items[Index: Integer]: TObject read GetItems write SetItems;"_s);
    EXPECT_EQ(MemberLine(Property(u"Count: Integer read FCount;"_s, TVisibility::vPublic)),
              u"[public] property Count: Integer read FCount;"_s);
    EXPECT_EQ(MemberLine(Property(u"Level: Integer write SetLevel"_s, TVisibility::vPublic)),
              u"[public] property Level: Integer write SetLevel;"_s);
    EXPECT_EQ(MemberLine(MakeMethodEntry(u"procedure Run;"_s, TVisibility::vPrivate)),
              u"[private] procedure Run;"_s);
}

TEST(IsVisible, visibilityFlagsHideTheirSectionAndValuesAbove3AreAlwaysHidden) {
    for (int v = 0; v <= 3; ++v) {
        const TPropertyInfo p = Property(u"A: B"_s, static_cast<TVisibility>(v));
        const TMethodInfo m = MakeMethodEntry(u"procedure X"_s, static_cast<TVisibility>(v));
        EXPECT_TRUE(IsVisible(p, AllFiltersChecked));
        EXPECT_TRUE(IsVisible(m, AllFiltersChecked));
        EXPECT_FALSE(IsVisible(p, Without(v))) << v;
        EXPECT_FALSE(IsVisible(m, Without(v))) << v;
        // Clears the filter of the next section, wrapping from 3 to 0, to show that another
        // section's filter leaves the entry alone.
        EXPECT_TRUE(IsVisible(p, Without((v + 1) % 4))) << v;
    }
    // No filter belongs to these values, so even with every filter checked the entry stays hidden.
    for (int v : {4, 7, 255}) {
        EXPECT_FALSE(
            IsVisible(Property(u"A: B"_s, static_cast<TVisibility>(v)), AllFiltersChecked));
        EXPECT_FALSE(IsVisible(MakeMethodEntry(u"procedure X"_s, static_cast<TVisibility>(v)),
                               AllFiltersChecked));
    }
}

TEST(IsVisible, constructorFilterLooksAtTheMethodTypeOnly) {
    const TFilterFlags noCtors = Without(fiConstructorsDestructors);
    EXPECT_FALSE(
        IsVisible(MakeMethodEntry(u"destructor Destroy"_s, TVisibility::vPublic), noCtors));
    EXPECT_FALSE(
        IsVisible(MakeMethodEntry(u"Constructor Create"_s, TVisibility::vPublic), noCtors));
    // The name contains "Destructor", but the method type is "procedure", and only the type counts
    // for this filter.
    EXPECT_TRUE(
        IsVisible(MakeMethodEntry(u"procedure CallDestructor"_s, TVisibility::vPublic), noCtors));
    // A method type from a file is compared exactly.
    TMethodInfo fromFile = MakeMethodEntry(u"destructor Destroy"_s, TVisibility::vPublic);
    // The capital D is enough to miss the comparison, so the destructor stays visible although its
    // filter is off.
    fromFile.MethodType = u"Destructor"_s;
    EXPECT_TRUE(IsVisible(fromFile, noCtors));
}

TEST(IsVisible, inheritedFilterHidesInheritedEntriesOfEveryVisibility) {
    const TFilterFlags noInherited = Without(fiInherited);
    for (int v = 0; v <= 3; ++v) {
        const auto vis = static_cast<TVisibility>(v);
        EXPECT_FALSE(IsVisible(Property(u"A: B"_s, vis, true), noInherited));
        EXPECT_TRUE(IsVisible(Property(u"A: B"_s, vis, false), noInherited));
        // A method takes no flag here: MakeMethodEntry sets it because the text contains the word
        // "inherited".
        EXPECT_FALSE(IsVisible(MakeMethodEntry(u"procedure X; inherited"_s, vis), noInherited));
    }
}

TEST(VisibleEntries, namesTheEntryBehindEachShownRow) {
    // Positions matter here: the results are indexes into this list. The two entries named A show
    // that rows are told apart by index and not by name, and visibility 9 keeps index 3 out of
    // both results. With private hidden, row 1 stands for entry 2.
    const TPropertyList properties = {Property(u"A: Integer"_s, TVisibility::vPublic),
                                      Property(u"B: Integer"_s, TVisibility::vPrivate),
                                      Property(u"A: string"_s, TVisibility::vPublic),
                                      Property(u"C: Integer"_s, static_cast<TVisibility>(9))};
    EXPECT_EQ(VisibleEntries(properties, AllFiltersChecked), (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(VisibleEntries(properties, Without(fiShowPrivate)), (QList<qsizetype>{0, 2}));
}
