// The clauses of a property beside read and write: what Add takes, how it shows and is typed
// again, and what it refuses with the reason.
#include "entries/PropertySpecifiers.h"
#include "document/MemberLines.h"
#include "entries/EntryRules.h"

#include "QtPrinting.h"
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Parses one field text as a published entry. A refusal is recorded with its reason, and the
// caller gets a default-constructed entry, so its loop still reaches the remaining rows. Published
// is fixed here, so a class property, which is refused as published, cannot go through this
// helper.
TPropertyInfo Typed(const QString& text) {
    QString fault;
    const std::optional<TPropertyInfo> entry =
        ParsePropertyEntry(text, TVisibility::vPublished, &fault);
    EXPECT_TRUE(entry.has_value()) << text.toStdString() << ": " << fault.toStdString();
    return entry.value_or(TPropertyInfo());
}

} // namespace

TEST(PropertySpecifiers, takeEveryClauseDelphiHas) {
    // A {} in a row is a null QString, which compares equal to an empty one, so it asserts that
    // the parsed field stays empty.
    const struct {
        QString text;
        QString index, specifiers;
        // "default" has two meanings. With a value it belongs to Specifiers; alone after the
        // semicolon it sets this flag. So "Top: Integer index Ord(akTop) default 0" gives false
        // and "Items[Index: Integer]: TObject; default" gives true.
        bool isDefaultProperty;
        // With neither clause typed, both names are derived from the property: Tag gives FTag and
        // SetTag, or GetTop and SetTop for the indexed Top. As soon as read is typed alone, write
        // stays empty and the property is read-only, as with GetItem.
        QString read, write;
        QString entryText; // as Change puts it back into the field
    } cases[] = {
        {u"property Enabled: Boolean read FEnabled write SetEnabled default True;"_s,
         {},
         u"default True"_s,
         false,
         u"FEnabled"_s,
         u"SetEnabled"_s,
         u"Enabled: Boolean default True"_s},
        {u"Color: TColor read FColor write SetColor stored IsColorStored default clWindow"_s,
         {},
         u"stored IsColorStored default clWindow"_s,
         false,
         u"FColor"_s,
         u"SetColor"_s,
         u"Color: TColor stored IsColorStored default clWindow"_s},
        {u"Tag: Integer NODEFAULT"_s,
         {},
         u"nodefault"_s,
         false,
         u"FTag"_s,
         u"SetTag"_s,
         u"Tag: Integer nodefault"_s},
        {u"Anchors: TAnchors read FAnchors write SetAnchors stored False default [akLeft, akTop]"_s,
         {},
         u"stored False default [akLeft, akTop]"_s,
         false,
         u"FAnchors"_s,
         u"SetAnchors"_s,
         u"Anchors: TAnchors stored False default [akLeft, akTop]"_s},
        {u"Left: Integer index 0 read GetCoord write SetCoord"_s,
         u"0"_s,
         {},
         false,
         u"GetCoord"_s,
         u"SetCoord"_s,
         u"Left: Integer index 0 read GetCoord write SetCoord"_s},
        // An indexed property reads through a getter where no clause names one.
        {u"Top: Integer index Ord(akTop) default 0"_s, u"Ord(akTop)"_s, u"default 0"_s, false,
         u"GetTop"_s, u"SetTop"_s, u"Top: Integer index Ord(akTop) default 0"_s},
        {u"property Items[Index: Integer]: TObject read GetItem; default;"_s,
         {},
         {},
         true,
         u"GetItem"_s,
         {},
         u"Items[Index: Integer]: TObject read GetItem; default"_s},
        {u"Items[Index: Integer]: TObject; default"_s,
         {},
         {},
         true,
         u"GetItems"_s,
         u"SetItems"_s,
         u"Items[Index: Integer]: TObject; default"_s},
    };
    for (const auto& c : cases) {
        const TPropertyInfo entry = Typed(c.text);
        EXPECT_EQ(entry.Index, c.index) << c.text.toStdString();
        // Keywords come back in lower case whatever was typed: NODEFAULT is kept as "nodefault".
        EXPECT_EQ(entry.Specifiers, c.specifiers) << c.text.toStdString();
        EXPECT_EQ(entry.IsDefaultProperty, c.isDefaultProperty) << c.text.toStdString();
        EXPECT_EQ(entry.ReadIdentifier, c.read) << c.text.toStdString();
        EXPECT_EQ(entry.WriteIdentifier, c.write) << c.text.toStdString();
        // Accessors are left out where the property's name alone would give them. Enabled with
        // FEnabled and SetEnabled shortens to "Enabled: Boolean default True", while Left keeps
        // GetCoord and SetCoord, since its own name would give GetLeft and SetLeft.
        EXPECT_EQ(PropertyEntryText(entry), c.entryText);
        // The shortened text may lose nothing: accessors it leaves out must be derived again on
        // the second parse, or opening an entry and confirming it unchanged would alter the
        // property.
        EXPECT_EQ(Typed(PropertyEntryText(entry)), entry);
        EXPECT_TRUE(IsDeclarableProperty(entry)) << c.text.toStdString();
    }
    // Unlike the field text, the member line carries the visibility, the word "property" and a
    // closing semicolon, and "default" for an array property follows a semicolon of its own.
    EXPECT_EQ(MemberLine(Typed(u"Items[I: Integer]: string read GetItem; default"_s)),
              u"[published] property Items[I: Integer]: string read GetItem; default;"_s);
    EXPECT_EQ(MemberLine(Typed(u"Left: Integer index 2 read GetCoord stored False"_s)),
              u"[published] property Left: Integer index 2 read GetCoord stored False;"_s);
}

// A property of an ancestor published again has no type, accessors or fields of its own: only
// storage clauses.
TEST(PropertySpecifiers, takeAPropertyPublishedAgain) {
    // The entry is recognised by its lack of a colon and type. "&Type" keeps its ampersand in the
    // name and in the member line, because without it the word would be the Delphi keyword.
    const struct {
        QString text;
        QString name, specifiers, memberLine;
    } cases[] = {
        {u"property Align;"_s, u"Align"_s, {}, u"[published] property Align;"_s},
        {u"OnClick"_s, u"OnClick"_s, {}, u"[published] property OnClick;"_s},
        {u"property Color default clWindow;"_s, u"Color"_s, u"default clWindow"_s,
         u"[published] property Color default clWindow;"_s},
        {u"&Type stored False nodefault"_s, u"&Type"_s, u"stored False nodefault"_s,
         u"[published] property &Type stored False nodefault;"_s},
    };
    for (const auto& c : cases) {
        const TPropertyInfo entry = Typed(c.text);
        EXPECT_TRUE(IsRepublished(entry)) << c.text.toStdString();
        EXPECT_EQ(entry.Name, c.name);
        EXPECT_EQ(entry.Specifiers, c.specifiers);
        // Here missing clauses must not be filled in. "Tag: Integer" gets FTag and SetTag, but a
        // bare "Align" has to leave both names empty; derived ones would turn it into a new
        // declaration.
        EXPECT_TRUE(entry.ReadIdentifier.isEmpty() && entry.WriteIdentifier.isEmpty());
        EXPECT_EQ(MemberLine(entry), c.memberLine);
        EXPECT_EQ(Typed(PropertyEntryText(entry)), entry);
        EXPECT_TRUE(IsDeclarableProperty(entry));
    }
    // Without a type, neither an accessor, an index, the class default nor index parameters are
    // accepted. In "Align Integer" the colon is missing, so the second word is neither a type nor
    // a clause. The entries are public here, and only the refusal is checked, not its wording.
    for (const QString& text : {u"Align read FAlign"_s, u"Align index 1"_s, u"Align; default"_s,
                                u"Items[I: Integer]"_s, u"Align Integer"_s})
        EXPECT_FALSE(ParsePropertyEntry(text, TVisibility::vPublic).has_value())
            << text.toStdString();
}

// What Delphi refuses is refused with the reason; a clause without its value is no clause.
TEST(PropertySpecifiers, refuseWhatDelphiRefusesAndSayWhy) {
    // Two rows put a clause keyword where a value belongs: in "index read GetCount" the word read
    // must not pass as the constant, and in "stored default 1" default must not pass as the name.
    // Otherwise the missing value would go unnoticed and the rest would be read wrongly.
    const struct {
        QString text;
        QString fault;
    } cases[] = {
        {u"Name: string default 'x'"_s,
         u"\"default\" gibt es nur für ordinale Typen, kleine Mengen und Zeiger, nicht für "
         u"\"string\"."_s},
        {u"Ratio: Double read FRatio default 1"_s,
         u"\"default\" gibt es nur für ordinale Typen, kleine Mengen und Zeiger, nicht für "
         u"\"Double\"."_s},
        {u"Values: TArray<Integer> default nil"_s,
         u"\"default\" gibt es nur für ordinale Typen, kleine Mengen und Zeiger, nicht für "
         u"\"TArray<Integer>\"."_s},
        {u"Items[I: Integer]: TObject read GetItem stored False"_s,
         u"\"stored\" gibt es bei einer Array-Property nicht."_s},
        {u"Items[I: Integer]: Integer read GetItem default 0"_s,
         u"Eine Array-Property hat keinen Vorgabewert; \"default;\" nach ihrem Semikolon macht "
         u"sie zur Standard-Property der Klasse."_s},
        {u"Items[I: Integer]: TObject index 1 read GetItem"_s,
         u"\"index\" und Index-Parameter in eckigen Klammern schließen einander aus."_s},
        {u"Left: Integer index 0 read FLeft"_s,
         u"Eine Property mit \"index\" liest und schreibt über Methoden, nicht über ein Feld "
         u"(\"FLeft\")."_s},
        {u"Count: Integer; default"_s,
         u"Nur eine Array-Property kann mit \"default;\" die Standard-Property der Klasse sein."_s},
        {u"Count: Integer index read GetCount"_s, u"Nach \"index\" fehlt eine Konstante."_s},
        {u"Count: Integer read FCount implements IFoo"_s,
         u"\"implements\" verlangt eine Property vom Typ einer Klasse oder eines Interfaces, "
         u"nicht \"Integer\"."_s},
        {u"Inner: IInterface read FInner write FInner implements IInterface"_s,
         u"Eine Property mit \"implements\" wird nur gelesen: ohne \"write\"."_s},
        {u"Items[I: Integer]: IInterface read GetItem implements IInterface"_s,
         u"Eine Property mit Index kann kein Interface implementieren (\"implements\")."_s},
        {u"Inner: IInterface implements"_s, u"Nach \"implements\" fehlt ein Interface."_s},
        {u"Count: Integer stored default 1"_s,
         u"Nach \"stored\" fehlt True, False oder ein Name."_s},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps the message of an earlier refusal from satisfying a
        // later one.
        QString fault;
        // The call gets a text and a visibility but no class, so FLeft can be judged a field, and
        // Double a type without a default, only from how they are written.
        EXPECT_FALSE(ParsePropertyEntry(c.text, TVisibility::vPublic, &fault).has_value())
            << c.text.toStdString();
        // The whole message is compared, including the type or field it quotes, so rewording a
        // reason in the parser means changing its row here too.
        EXPECT_EQ(fault, c.fault) << c.text.toStdString();
    }
    // The order of clauses is fixed and some exclude each other: default and nodefault cannot
    // meet, stored comes before default, and index before read. "stored False default [akLeft,
    // akTop]" is taken above, while "default 1 stored False" is not.
    for (const QString& text :
         {u"Count: Integer default 1 nodefault"_s, u"Count: Integer nodefault default 1"_s,
          u"Count: Integer default 1 stored False"_s, u"Count: Integer read FCount index 1"_s})
        EXPECT_FALSE(ParsePropertyEntry(text, TVisibility::vPublic).has_value())
            << text.toStdString();
}

// The name after "stored" that the generator declares as a method, where it stands alone.
TEST(PropertySpecifiers, theStoredNameIsANameAlone) {
    // An empty result covers three situations: no stored clause, the constants True and False in
    // any case, and an expression such as "not FLocked". The parser accepts that expression, but
    // it holds no single name to declare. FVisible comes back just like IsColorStored, so the
    // result does not tell a field from a method.
    const struct {
        QString text, storedName;
    } cases[] = {
        {u"Color: Integer stored IsColorStored default 5"_s, u"IsColorStored"_s},
        {u"Left: Integer index 0 read GetCoord write SetCoord stored IsCoordStored"_s,
         u"IsCoordStored"_s},
        {u"Visible: Boolean STORED FVisible"_s, u"FVisible"_s},
        {u"Count: Integer stored False"_s, {}},
        {u"Count: Integer stored true default 1"_s, {}},
        {u"Count: Integer default 1"_s, {}},
        {u"Count: Integer stored not FLocked"_s, {}},
        {u"property Align stored IsAlignStored;"_s, u"IsAlignStored"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredName(Typed(c.text)), c.storedName) << c.text.toStdString();
}

// A class property belongs to the class: it reads and writes a class variable or static class
// methods, is never published and has no storage clauses.
TEST(PropertySpecifiers, takeAClassPropertyAndRefuseWhatDelphiRefuses) {
    // Only "class property" survives in the entry text, with case and spacing normalised; a plain
    // "property" is dropped. The two words have to stay, since "Count: Integer" alone would be
    // typed back as an ordinary property.
    const struct {
        QString text;
        QString read, write, entryText, memberLine;
    } taken[] = {
        {u"class property Count: Integer"_s, u"FCount"_s, u"SetCount"_s,
         u"class property Count: Integer"_s,
         u"[public] class property Count: Integer read FCount write SetCount;"_s},
        {u"CLASS  PROPERTY Instance: TObject read GetInstance;"_s,
         u"GetInstance"_s,
         {},
         u"class property Instance: TObject read GetInstance"_s,
         u"[public] class property Instance: TObject read GetInstance;"_s},
        {u"class property Names[I: Integer]: string read GetNames; default"_s,
         u"GetNames"_s,
         {},
         u"class property Names[I: Integer]: string read GetNames; default"_s,
         u"[public] class property Names[I: Integer]: string read GetNames; default;"_s},
    };
    for (const auto& c : taken) {
        QString fault;
        // The parser is called directly with public visibility because Typed would ask for a
        // published entry and be refused.
        const std::optional<TPropertyInfo> entry =
            ParsePropertyEntry(c.text, TVisibility::vPublic, &fault);
        // The entry is dereferenced below, so a refusal has to end the test here instead of only
        // being recorded.
        ASSERT_TRUE(entry.has_value()) << c.text.toStdString() << ": " << fault.toStdString();
        EXPECT_TRUE(entry->IsClassProperty);
        EXPECT_EQ(entry->ReadIdentifier, c.read);
        EXPECT_EQ(entry->WriteIdentifier, c.write);
        EXPECT_EQ(PropertyEntryText(*entry), c.entryText);
        // Both sides are optionals. Since the first is known to hold a value, a refused second
        // parse compares unequal and fails.
        EXPECT_EQ(ParsePropertyEntry(PropertyEntryText(*entry), TVisibility::vPublic), entry);
        EXPECT_TRUE(IsDeclarableProperty(*entry));
        EXPECT_EQ(MemberLine(*entry), c.memberLine);
    }

    const struct {
        QString text;
        // Visibility alone can decide: "class property Count: Integer" is taken as public in the
        // table above and refused here as published.
        TVisibility visibility;
        // An empty reason belongs to texts where "class" is not followed by "property". They are
        // refused without any message, and the comparison below checks that too.
        QString fault;
    } refused[] = {
        {u"class property Count: Integer"_s, TVisibility::vPublished,
         u"Eine class property kann nicht published sein."_s},
        {u"class property Count: Integer default 0"_s, TVisibility::vPublic,
         u"Eine class property hat kein stored, default, nodefault oder implements."_s},
        {u"class property Count: Integer read FCount stored False"_s, TVisibility::vPrivate,
         u"Eine class property hat kein stored, default, nodefault oder implements."_s},
        {u"class property Count: Integer nodefault"_s, TVisibility::vPublic,
         u"Eine class property hat kein stored, default, nodefault oder implements."_s},
        {u"class property Inner: IInterface read FInner implements IInterface"_s,
         TVisibility::vPublic,
         u"Eine class property hat kein stored, default, nodefault oder implements."_s},
        {u"class property Align"_s, TVisibility::vPublic,
         u"Eine class property braucht einen Typ: class property Count: Integer."_s},
        {u"class Count: Integer"_s, TVisibility::vPublic, {}},
        {u"class procedure Count: Integer"_s, TVisibility::vPublic, {}},
    };
    for (const auto& c : refused) {
        QString fault;
        EXPECT_FALSE(ParsePropertyEntry(c.text, c.visibility, &fault).has_value())
            << c.text.toStdString();
        EXPECT_EQ(fault, c.fault) << c.text.toStdString();
    }
}

// An entry from a project file is declarable exactly when typing its text back gives it again,
// the clauses beside read and write included.
TEST(PropertySpecifiers, anEntryFromAFileIsDeclarableWhenItsTextGivesItBack) {
    // The last two are malformed on purpose: "read" is a clause keyword and "1 2" is two values.
    // An entry filled directly can hold them, although typing could never produce them.
    const QStringList indexes = {QString(), u"0"_s, u"Ord(x)"_s, u"read"_s, u"1 2"_s};
    // Valid clauses are mixed with ones lacking their value and with "default 1; default", whose
    // tail reads as the class default once it stands in a text.
    const QStringList specifiers = {QString(),
                                    u"default 0"_s,
                                    u"stored False"_s,
                                    u"nodefault"_s,
                                    u"stored IsStored default [a, b]"_s,
                                    u"default"_s,
                                    u"stored"_s,
                                    u"default 1; default"_s,
                                    u"default 'x'"_s,
                                    u"implements IFoo"_s};
    const QStringList names = {u"Count"_s, u"Items[I: Integer]"_s};
    const QStringList types = {u"Integer"_s, u"string"_s, QString()};
    // FCount and SetCount are what the name Count yields by itself, so some entries get shortened
    // and must be completed again. Two empty accessors beside a type cannot return: "Count:
    // Integer" comes back with FCount and SetCount.
    const QStringList accessors = {QString(), u"FCount"_s, u"GetCount"_s, u"SetCount"_s};
    // The fixed seed repeats the same entries on each run, so a failure can be reproduced.
    // Changing a list or the order of the draws below changes which entries are tried.
    QRandomGenerator random(35);
    // The generator is captured by reference so that each draw advances it. The lists must not be
    // empty, as bounded returns an index from 0 up to one below the size.
    const auto pick = [&random](const QStringList& list) {
        return list.at(random.bounded(list.size()));
    };
    int declarable = 0;
    // The lists and three yes-or-no choices allow 2 * 3 * 4 * 4 * 5 * 10 * 2 * 2 * 2 = 38,400
    // entries; the rounds are a sample of them.
    for (int round = 0; round < 3000; ++round) {
        TPropertyInfo entry;
        entry.Name = pick(names);
        entry.DataType = pick(types);
        entry.ReadIdentifier = pick(accessors);
        entry.WriteIdentifier = pick(accessors);
        entry.Index = pick(indexes);
        entry.Specifiers = pick(specifiers);
        entry.IsDefaultProperty = random.bounded(4) == 0;
        entry.IsClassProperty = random.bounded(4) == 0;
        entry.Visibility = random.bounded(4) == 0 ? TVisibility::vPublished : TVisibility::vPublic;
        // The entry's own visibility is passed along, so the parse applies the rules for that
        // visibility; a class property drawn as published is refused and must count as not
        // declarable.
        const std::optional<TPropertyInfo> typed =
            ParsePropertyEntry(PropertyEntryText(entry), entry.Visibility);
        // A refused text and a text that yields a different entry both count as not giving it
        // back.
        const bool givesItBack = typed && *typed == entry;
        ASSERT_EQ(IsDeclarableProperty(entry), givesItBack)
            << PropertyEntryText(entry).toStdString();
        declarable += givesItBack ? 1 : 0;
    }
    // Guards against an empty success: if each entry were refused, both sides above would agree on
    // false for all 3000 rounds and prove nothing.
    EXPECT_GT(declarable, 100);
}
