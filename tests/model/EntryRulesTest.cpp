// Trim, property entry parsing, method entries and their method type.
#include "model/EntryRules.h"

#include "LocaleGuard.h"
#include "QtPrinting.h"
#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Trimming takes characters up to and including code 32 from each end, whatever their mix, and
// stops at the first higher one. Blanks between a and b therefore stay.
TEST(Trim, removesControlCharactersAndBlanksAtBothEndsOnly) {
    EXPECT_EQ(Trim(u" \t\r\n\x01 a b \x1F "_s), u"a b"_s);
    EXPECT_EQ(Trim(u"\u00A0x\u00A0"_s), u"\u00A0x\u00A0"_s); // no-break space is above 32
    // A text of nothing but blanks leaves no character to stop at, so both ends must meet without
    // running past each other. Qt compares a null and an empty string as equal, so this check does
    // not tell which of the two comes back.
    EXPECT_EQ(Trim(u"   "_s), QString());
    EXPECT_EQ(Trim(QString()), QString());
}

// An entry text and the entry it gives; a case without a name is a text that is refused.
struct PropertyCase {
    // The raw text as typed into the field, with stray blanks, the property keyword or a closing
    // semicolon left in on purpose.
    QString text;
    // For an array property the name includes its index list, as in "Items[Index: Integer]". Left
    // empty, it switches the test to expecting a refusal.
    QString name;
    QString dataType;
    // An empty read or write means that the entry has no such accessor, which differs from the
    // defaults filled in when the text has no access clause.
    QString read;
    QString write;
};

// GoogleTest finds this overload by the argument's type and uses it to show the case as its entry
// text when it reports a parameter.
void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.text.toStdString();
}

// Leaves the name empty, which is the mark the parameterized test branches on, so a refused case
// needs no flag of its own.
PropertyCase Refused(const QString& text) {
    return {text, {}, {}, {}, {}};
}

class ParsePropertyEntryTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(ParsePropertyEntryTest, givesTheEntryOrRefusesTheText) {
    const PropertyCase& c = GetParam();
    const auto entry = ParsePropertyEntry(c.text, TVisibility::vProtected);
    // An empty name cannot belong to a parsed entry, so it is free to serve as the mark for a
    // refused text.
    if (c.name.isEmpty()) {
        // The message may dereference the optional because GoogleTest evaluates the streamed part
        // only when the check fails, which is just when an entry is there.
        EXPECT_FALSE(entry.has_value())
            << c.text.toStdString() << " gives " << entry->Name.toStdString();
        // The checks below read through the optional and compare with fields that a refused case
        // leaves empty.
        return;
    }
    // ASSERT rather than EXPECT, since the lines below dereference the entry and must not run
    // without one.
    ASSERT_TRUE(entry.has_value()) << c.text.toStdString();
    EXPECT_EQ(entry->Name, c.name);
    EXPECT_EQ(entry->DataType, c.dataType);
    EXPECT_EQ(entry->ReadIdentifier, c.read);
    EXPECT_EQ(entry->WriteIdentifier, c.write);
    // The visibility does not come from the text; it is the argument of the call handed through.
    EXPECT_EQ(entry->Visibility, TVisibility::vProtected);
    EXPECT_FALSE(entry->IsInherited);
    // What Change puts back into the field gives the same entry again.
    EXPECT_EQ(ParsePropertyEntry(PropertyEntryText(*entry), TVisibility::vProtected), entry);
    EXPECT_TRUE(IsDeclarableProperty(*entry));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePropertyEntryTest,
    testing::Values(
        PropertyCase{u"i:Integer"_s, u"i"_s, u"Integer"_s, u"Fi"_s, u"Seti"_s},
        PropertyCase{u"  Count \t:  Integer  "_s, u"Count"_s, u"Integer"_s, u"FCount"_s,
                     u"SetCount"_s},
        PropertyCase{u"Count: Integer;"_s, u"Count"_s, u"Integer"_s, u"FCount"_s, u"SetCount"_s},
        PropertyCase{u"property Count: Integer"_s, u"Count"_s, u"Integer"_s, u"FCount"_s,
                     u"SetCount"_s},
        PropertyCase{u"PROPERTY Propertyx: Integer;"_s, u"Propertyx"_s, u"Integer"_s,
                     u"FPropertyx"_s, u"SetPropertyx"_s},
        PropertyCase{u"Owner: System.Classes.TComponent"_s, u"Owner"_s,
                     u"System.Classes.TComponent"_s, u"FOwner"_s, u"SetOwner"_s},
        PropertyCase{u"Owner: System . TObject"_s, u"Owner"_s, u"System . TObject"_s, u"FOwner"_s,
                     u"SetOwner"_s},
        PropertyCase{u"Map: TDictionary<string, TList<Integer>>"_s, u"Map"_s,
                     u"TDictionary<string, TList<Integer>>"_s, u"FMap"_s, u"SetMap"_s},
        PropertyCase{u"&Type: TFieldType"_s, u"&Type"_s, u"TFieldType"_s, u"FType"_s, u"SetType"_s},
        PropertyCase{u"Default: Integer"_s, u"Default"_s, u"Integer"_s, u"FDefault"_s,
                     u"SetDefault"_s},
        PropertyCase{u"Zähler: Integer"_s, u"Zähler"_s, u"Integer"_s, u"FZähler"_s, u"SetZähler"_s},
        // Array properties: accessors, no field.
        PropertyCase{u"Items[Index: Integer]: TObject"_s, u"Items[Index: Integer]"_s, u"TObject"_s,
                     u"GetItems"_s, u"SetItems"_s},
        PropertyCase{u"Values[const Name: string]: string"_s, u"Values[const Name: string]"_s,
                     u"string"_s, u"GetValues"_s, u"SetValues"_s},
        PropertyCase{u"Cells [ACol, ARow: Integer; var Tag: Byte] : Double"_s,
                     u"Cells [ACol, ARow: Integer; var Tag: Byte]"_s, u"Double"_s, u"GetCells"_s,
                     u"SetCells"_s},
        PropertyCase{u"Items[Index: Integer]: TObject read GetItem"_s, u"Items[Index: Integer]"_s,
                     u"TObject"_s, u"GetItem"_s, QString()},
        // Access clauses.
        PropertyCase{u"Count: Integer read FCount"_s, u"Count"_s, u"Integer"_s, u"FCount"_s,
                     QString()},
        PropertyCase{u"Size: Int64 read GetSize write SetSize;"_s, u"Size"_s, u"Int64"_s,
                     u"GetSize"_s, u"SetSize"_s},
        PropertyCase{u"Owner2: TComponent READ FOwner2 Write FOwner2"_s, u"Owner2"_s,
                     u"TComponent"_s, u"FOwner2"_s, u"FOwner2"_s},
        PropertyCase{u"Level: Integer write SetLevel"_s, u"Level"_s, u"Integer"_s, QString(),
                     u"SetLevel"_s},
        PropertyCase{u"Count: Integer read FCount write SetCount"_s, u"Count"_s, u"Integer"_s,
                     u"FCount"_s, u"SetCount"_s},
        // Habits and slips that cannot be declared.
        Refused(u"Count Integer"_s), Refused(u": Integer"_s), Refused(u"Count:"_s),
        Refused(u"Count: ;"_s), Refused(u"My Count: Integer"_s), Refused(u"1st: Integer"_s),
        Refused(u"begin: Integer"_s), Refused(u"property: Integer"_s),
        Refused(u"Count: Integer Integer"_s), Refused(u"A: B: C"_s), Refused(u"A::C"_s),
        Refused(u"Items: array of string"_s), Refused(u"Count: begin"_s),
        Refused(u"Items[Index: Integer: TObject"_s), Refused(u"Items[]: TObject"_s),
        Refused(u"Items[Index]: TObject"_s), Refused(u"Items[A, a: Integer]: TObject"_s),
        Refused(u"Map: TDictionary<string, Integer"_s), Refused(u"Count: Integer read"_s),
        Refused(u"Count: Integer write FCount read FCount"_s),
        Refused(u"Count: Integer read FCount read FCount"_s),
        Refused(u"Count: Integer default 0"_s), Refused(u"Count: Integer;;"_s),
        Refused(u"Items[Index: Integer]: TObject read FItems"_s), Refused(u"procedure Run;"_s)));

// An entry is declarable exactly when typing its text back gives the same entry; the test reads
// the entry directly. Entries from pieces that are near misses of the grammar.
TEST(IsDeclarableProperty, agreesWithTypingTheEntryBack) {
    // Chained at random, these give texts close to the grammar, such as a reserved word as a name,
    // an unclosed bracket or a semicolon in mid-text. The empty piece makes shorter chains a
    // little more frequent.
    const QStringList pieces = {u"Count"_s,  u"&Type"_s,  u"begin"_s,      u"1st"_s,  u" "_s,
                                u"["_s,      u"]"_s,      u"I: Integer"_s, u";"_s,    u":"_s,
                                u"const "_s, u"FCount"_s, u"GetCount"_s,   u"<"_s,    u">"_s,
                                u"TList"_s,  u"string"_s, u"."_s,          u"read"_s, u""_s};
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    // Adding a draw or changing the length of a list shifts the entries that follow.
    QRandomGenerator random(16);
    // Mostly a well-formed value, now and then a soup of pieces.
    const auto text = [&](const QStringList& wellFormed) {
        // Two draws out of three take a well-formed value. An entry needs four good fields at
        // once, so a higher share of random chains would leave few declarable entries.
        if (random.bounded(3) != 0)
            return wellFormed.at(random.bounded(wellFormed.size()));
        // Joins zero to three pieces, since bounded(4) excludes 4. Zero pieces give an empty text,
        // and "TList", "<" and "string" in a row give a type whose bracket is left open.
        QString t;
        for (int n = random.bounded(4); n > 0; --n)
            t += pieces.at(random.bounded(pieces.size()));
        return t;
    };
    // Plain, escaped and indexed names are mixed because the default accessors are derived
    // differently for each: FCount, FType and GetItems.
    const QStringList names = {u"Count"_s, u"&Type"_s, u"Items[I: Integer]"_s,
                               u"Cells [A, B: Integer; const S: string]"_s};
    const QStringList types = {u"Integer"_s, u"TList<string>"_s, u"System.TObject"_s};
    // The null string stands for a missing accessor. The list is shared by read and write and by
    // the different names, so pairs such as Items with FCount come up as well.
    const QStringList accessors = {QString(),     u"FCount"_s,   u"GetCount"_s,
                                   u"SetCount"_s, u"GetItems"_s, u"SetItems"_s};
    int declarable = 0;
    for (int round = 0; round < 20000; ++round) {
        // A braced initializer evaluates its parts from left to right, so the four draws happen in
        // a fixed order. With function arguments that order would be up to the compiler and the
        // seed would no longer fix the entries.
        const TPropertyInfo entry{text(names),     text(types),          text(accessors),
                                  text(accessors), TVisibility::vPublic, false};
        // Uses the entry's own visibility, as the text does not carry one.
        const auto typedBack = ParsePropertyEntry(PropertyEntryText(entry), entry.Visibility);
        // A refused text counts as not the same, and the short circuit keeps the null optional
        // from being dereferenced. Just the four text fields are compared; visibility is handed
        // through and the inherited flag is false throughout.
        const bool same = typedBack && typedBack->Name == entry.Name &&
                          typedBack->DataType == entry.DataType &&
                          typedBack->ReadIdentifier == entry.ReadIdentifier &&
                          typedBack->WriteIdentifier == entry.WriteIdentifier;
        // Stops at the first disagreement, so one fault does not print thousands of messages. The
        // fields are printed apart because the joined text alone may hide where one ends and the
        // next begins.
        ASSERT_EQ(IsDeclarableProperty(entry), same)
            << PropertyEntryText(entry).toStdString() << " | " << entry.Name.toStdString() << " | "
            << entry.DataType.toStdString();
        // The bool adds 1 for a declarable entry and 0 otherwise.
        declarable += same;
    }
    // Guards the random input itself: if a change made nearly each entry undeclarable, the loop
    // would still agree but prove little. The bound asks for more than a tenth of the 20000
    // rounds.
    EXPECT_GT(declarable, 2000); // both answers are well covered
}

// A project file may hold identifiers that no entry text gives; they are typed back in full.
TEST(PropertyEntryText, namesAccessorsOnlyWhereTheyDifferFromTheNamesDefaults) {
    // Dereferences without a check, so the text must be one that parses. The entry starts with the
    // defaults FCount and SetCount.
    TPropertyInfo entry = *ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic);
    EXPECT_EQ(PropertyEntryText(entry), u"Count: Integer"_s);
    entry.ReadIdentifier = u"FCnt"_s;
    // Both clauses appear although only the read identifier differs. With "read FCnt" alone,
    // typing the text back would leave the write identifier empty and lose SetCount.
    EXPECT_EQ(PropertyEntryText(entry), u"Count: Integer read FCnt write SetCount"_s);
    EXPECT_TRUE(IsDeclarableProperty(entry));

    // An entry with neither accessor has no text of its own: leaving out both clauses brings back
    // FCount and SetCount, so the round trip would give a different entry.
    entry.ReadIdentifier.clear();
    entry.WriteIdentifier.clear();
    EXPECT_FALSE(IsDeclarableProperty(entry));
    // Starts again from a good entry, because the cleared accessors alone would make the checks in
    // the loop pass.
    entry = *ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic);
    // Member pointers let one loop body spoil a different field in each round.
    for (QString TPropertyInfo::*field :
         {&TPropertyInfo::Name, &TPropertyInfo::DataType, &TPropertyInfo::ReadIdentifier}) {
        // A fresh copy per round keeps a single field broken, so a refusal can be put down to that
        // field.
        TPropertyInfo broken = entry;
        // The added word gives "Count x", "Integer x" and "FCount x", two words where one
        // identifier or type is expected.
        broken.*field += u" x"_s;
        EXPECT_FALSE(IsDeclarableProperty(broken)) << PropertyEntryText(broken).toStdString();
    }
}

TEST(MakeMethodEntry, keepsTheTextAndWorksOutTypeAndInherited) {
    // The declaration keeps its capitals while the method type is given in lower case, the form
    // that exact comparisons with the type rely on.
    const TMethodInfo m = MakeMethodEntry(u"CONSTRUCTOR Create"_s, TVisibility::vPublished);
    EXPECT_EQ(m.FullDeclaration, u"CONSTRUCTOR Create"_s);
    EXPECT_EQ(m.MethodType, u"constructor"_s);
    EXPECT_EQ(m.Visibility, TVisibility::vPublished);
    EXPECT_FALSE(m.IsInherited);

    // The inherited mark comes from a search through the whole text without regard to case, so a
    // word in a comment is enough to set it.
    EXPECT_TRUE(
        MakeMethodEntry(u"procedure Setup; // INHERITED"_s, TVisibility::vPublic).IsInherited);
    // The search does not ask for a whole word either: a method whose name merely contains
    // "Inherited" is marked too.
    EXPECT_TRUE(MakeMethodEntry(u"procedure DoInheritedWork"_s, TVisibility::vPublic).IsInherited);
}

struct MethodLineCase {
    QString text;
    bool accepted;
};

// Same purpose as the overload above: reports name the case by its method line.
void PrintTo(const MethodLineCase& c, std::ostream* os) {
    *os << c.text.toStdString();
}

// One fixture serves two instantiations, so the same test body runs over the accepted and the
// refused lines.
class IsMethodDeclarationTest : public testing::TestWithParam<MethodLineCase> {};

TEST_P(IsMethodDeclarationTest, acceptsDeclarationsOnly) {
    EXPECT_EQ(IsMethodDeclaration(GetParam().text), GetParam().accepted)
        << GetParam().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsMethodDeclarationTest,
    testing::Values(
        MethodLineCase{u"procedure Run"_s, true}, MethodLineCase{u"procedure Run;"_s, true},
        MethodLineCase{u"procedure\tRun;"_s, true},
        MethodLineCase{u"class  function  Make: TObject;"_s, true},
        MethodLineCase{u"CONSTRUCTOR Create(AOwner: TComponent); override;"_s, true},
        MethodLineCase{u"class destructor Destroy;"_s, true},
        MethodLineCase{u"function Scale(const A, B: Integer; Factor: Double = 1.5): Double"_s,
                       true},
        MethodLineCase{u"function Pick<TService: class; TDecorator: class, constructor>"
                       u"(const A: TService): TDecorator;"_s,
                       true},
        MethodLineCase{u"function Body<T>: TList<T>; overload;"_s, true},
        MethodLineCase{u"[Test] [TestCase('A', '1;2')] procedure Check(const S: string);"_s, true},
        MethodLineCase{u"procedure WMPaint(var Message: TWMPaint); message WM_PAINT;"_s, true},
        MethodLineCase{u"procedure Old; deprecated 'Bitte New; verwenden';"_s, true},
        MethodLineCase{u"function Max(A, B: Integer): Integer; inline;"_s, true},
        MethodLineCase{u"procedure Loaded; override; // ruft inherited auf (immer"_s, true},
        MethodLineCase{u"procedure Say(const S: string = 'a)b');"_s, true},
        MethodLineCase{u"procedure &Begin;"_s, true}, MethodLineCase{u"Run;"_s, false},
        MethodLineCase{u"Run"_s, false}, MethodLineCase{u"procedure Run(A: Integer;"_s, false},
        MethodLineCase{u"proc Run;"_s, false}, MethodLineCase{u"procedure My Run;"_s, false},
        MethodLineCase{u"procedure 1Run;"_s, false}, MethodLineCase{u"procedure begin;"_s, false},
        MethodLineCase{u"procedure;"_s, false}, MethodLineCase{u"procedureRun;"_s, false},
        MethodLineCase{u"function Total;"_s, false}, MethodLineCase{u"function Total: ;"_s, false},
        MethodLineCase{u"procedure Run: Integer;"_s, false},
        MethodLineCase{u"constructor Create: TFoo;"_s, false},
        MethodLineCase{u"function Pick<T(const A: T): T;"_s, false},
        MethodLineCase{u"[Test procedure Run;"_s, false},
        MethodLineCase{u"procedure IFoo.Run;"_s, false},
        MethodLineCase{u"procedure Run virtual;"_s, false},
        MethodLineCase{u"procedure Run; begin end;"_s, false},
        MethodLineCase{u"procedure Old; deprecated 'offen;"_s, false},
        MethodLineCase{u"Count: Integer"_s, false},
        MethodLineCase{u"property Count: Integer read FCount;"_s, false}));

// Pairs a declaration with its expected kind in lower case; attributes and a leading "class" are
// not part of the kind.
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
    // Must be a named variable: a temporary would be destroyed at the end of this statement,
    // before the checks run.
    const TLocaleGuard turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(DetermineMethodType(u"FUNCTION Total: Integer"_s), u"function"_s);
    EXPECT_EQ(DetermineMethodType(u"DESTRUCTOR DESTROY"_s), u"destructor"_s);
    // The same letter matters in the search for the inherited mark, which would miss "INHERITED"
    // after Turkish lower-casing.
    EXPECT_TRUE(MakeMethodEntry(u"procedure X; // INHERITED"_s, TVisibility::vPublic).IsInherited);
    EXPECT_EQ(LowerInvariant(u"PRIVATE"_s), u"private"_s);
}
