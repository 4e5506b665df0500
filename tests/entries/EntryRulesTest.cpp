// Trim, property entry parsing, method entries and their method type.
#include "entries/EntryRules.h"

#include "LocaleGuard.h"
#include "QtPrinting.h"
#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Trim, removesControlCharactersAndBlanksAtBothEndsOnly) {
    // Everything up to code 32 goes from both ends, including \x01 and \x1F, while the blank
    // between a and b stays.
    EXPECT_EQ(Trim(u" \t\r\n\x01 a b \x1F "_s), u"a b"_s);
    EXPECT_EQ(Trim(u"\u00A0x\u00A0"_s), u"\u00A0x\u00A0"_s); // no-break space is above 32
    // Comparing with QString() holds for a null and for an empty string alike, so this fixes only
    // that nothing is left, not which of the two comes back.
    EXPECT_EQ(Trim(u"   "_s), QString());
    EXPECT_EQ(Trim(QString()), QString());
}

// An entry text and the entry it gives; a case without a name is a text that is refused.
struct PropertyCase {
    // The text as typed into the field, with whatever blanks, keyword, attributes and semicolon
    // the case is about.
    QString text;
    // Keeps a leading & and the index parameters in brackets, as in "Items[Index: Integer]". Left
    // empty it marks the text as one that must be refused, so an accepted case has to fill it.
    QString name;
    QString dataType;
    // The expected read accessor, whether typed or filled in by default. Empty in an accepted case
    // means that the text has a write clause alone, as in "Level: Integer write SetLevel".
    QString read;
    QString write;
};

// GoogleTest finds this overload through the argument's type and prints the entry text for the
// parameter, where it would otherwise dump the bytes of the struct.
void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.text.toStdString();
}

// Leaves the name empty, which is what the test takes as the sign for a refusal; the other fields
// are then not looked at.
PropertyCase Refused(const QString& text) {
    return {text, {}, {}, {}, {}};
}

// Holds no state of its own; it only ties the parameter type to the test, which runs once for each
// case in the list.
class ParsePropertyEntryTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(ParsePropertyEntryTest, givesTheEntryOrRefusesTheText) {
    const PropertyCase& c = GetParam();
    const auto entry = ParsePropertyEntry(c.text, TVisibility::vProtected);
    if (c.name.isEmpty()) {
        // The message is built only when the check fails, which is when the entry has a value, so
        // reading its name there never touches an empty optional.
        EXPECT_FALSE(entry.has_value())
            << c.text.toStdString() << " gives " << entry->Name.toStdString();
        return;
    }
    // Has to be an ASSERT: the lines below dereference the entry, and an EXPECT would let the test
    // run on into an empty optional.
    ASSERT_TRUE(entry.has_value()) << c.text.toStdString();
    EXPECT_EQ(entry->Name, c.name);
    EXPECT_EQ(entry->DataType, c.dataType);
    EXPECT_EQ(entry->ReadIdentifier, c.read);
    EXPECT_EQ(entry->WriteIdentifier, c.write);
    EXPECT_EQ(entry->Visibility, TVisibility::vProtected);
    EXPECT_FALSE(entry->IsInherited);
    // What Change puts back into the field gives the same entry again.
    EXPECT_EQ(ParsePropertyEntry(PropertyEntryText(*entry), TVisibility::vProtected), entry);
    // Ties the two rules together: whatever the parser accepts must also pass the check that reads
    // the entry's fields directly.
    EXPECT_TRUE(IsDeclarableProperty(*entry));
}

// Without access clauses a plain name gets F and Set in front, so "i:Integer" gives Fi and Seti,
// and "&Type" drops its & to give FType and SetType. An array property gets GetItems in place of a
// field, and one that reads FItems is refused. As soon as one clause is typed, the other accessor
// is no longer filled in: "Count: Integer read FCount" leaves write empty. "property" is dropped
// only as a whole word, so Propertyx stays a name, and read has to come before write.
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
        // Attributes before the declaration.
        PropertyCase{u"[JSONName('id')] Id: Integer read FId write FId"_s, u"Id"_s, u"Integer"_s,
                     u"FId"_s, u"FId"_s},
        PropertyCase{u" [Weak]  [Stored(False)]property Owner: TObject;"_s, u"Owner"_s,
                     u"TObject"_s, u"FOwner"_s, u"SetOwner"_s},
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
        Refused(u"Count: Integer read FCount read FCount"_s), Refused(u"Count: Integer default"_s),
        Refused(u"Count: Integer;;"_s), Refused(u"Items[Index: Integer]: TObject read FItems"_s),
        Refused(u"procedure Run;"_s), Refused(u"[JSONName('id') Id: Integer"_s),
        Refused(u"[] [A Id: Integer"_s),
        // A property cannot read itself, and no type is named like a directive.
        Refused(u"Count: Integer read Count"_s), Refused(u"Count: read write FCount"_s),
        Refused(u"Count: overload"_s), Refused(u"Count: Integer<T>"_s)));

// The attributes before a property are the entry's, as typed; its text gives them back.
TEST(ParsePropertyEntry, takesTheAttributesBeforeTheDeclaration) {
    // The blanks before the first attribute go, the two between the attributes stay, and the
    // keyword needs no blank before it. The entry text then puts exactly one blank between the
    // attributes and the name, and leaves out keyword and semicolon.
    const auto entry = ParsePropertyEntry(u" [Weak]  [Stored(False)]property Owner: TObject;"_s,
                                          TVisibility::vPublic);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Attributes, u"[Weak]  [Stored(False)]"_s);
    EXPECT_EQ(PropertyEntryText(*entry), u"[Weak]  [Stored(False)] Owner: TObject"_s);
    // With the keyword in front, a property may come without a colon and a type. Its text then
    // ends after the name, with no colon and no accessors.
    const auto republished =
        ParsePropertyEntry(u"[Stored] property Align;"_s, TVisibility::vPublished);
    ASSERT_TRUE(republished.has_value());
    EXPECT_EQ(republished->Attributes, u"[Stored]"_s);
    EXPECT_EQ(PropertyEntryText(*republished), u"[Stored] Align"_s);
}

// An entry is declarable exactly when typing its text back gives the same entry; the test reads
// the entry directly. Entries from pieces that are near misses of the grammar.
TEST(IsDeclarableProperty, agreesWithTypingTheEntryBack) {
    // The pieces mix valid names, reserved words, directives, brackets and separators, so that
    // joining a few of them often gives something close to a valid text. The empty piece lets a
    // draw add nothing.
    const QStringList pieces = {u"Count"_s,  u"&Type"_s,  u"begin"_s,      u"1st"_s,  u" "_s,
                                u"["_s,      u"]"_s,      u"I: Integer"_s, u";"_s,    u":"_s,
                                u"const "_s, u"FCount"_s, u"GetCount"_s,   u"<"_s,    u">"_s,
                                u"TList"_s,  u"string"_s, u"."_s,          u"read"_s, u""_s};
    // The fixed seed makes every run draw the same entries, so a failing round can be repeated.
    QRandomGenerator random(16);
    // Mostly a well-formed value, now and then a soup of pieces.
    const auto text = [&](const QStringList& wellFormed) {
        // bounded(3) gives 0, 1 or 2, so two draws in three return a well-formed value and the
        // third goes on to build a soup.
        if (random.bounded(3) != 0)
            return wellFormed.at(random.bounded(wellFormed.size()));
        QString t;
        // The length is drawn once, before the loop starts, and is 0 to 3 pieces. At 0 the text
        // stays empty, which also tests entries without a name or a type.
        for (int n = random.bounded(4); n > 0; --n)
            t += pieces.at(random.bounded(pieces.size()));
        return t;
    };
    const QStringList names = {u"Count"_s, u"&Type"_s, u"Items[I: Integer]"_s,
                               u"Cells [A, B: Integer; const S: string]"_s};
    const QStringList types = {u"Integer"_s, u"TList<string>"_s, u"System.TObject"_s};
    // Holds accessors that belong to Count beside ones that belong to Items, and the empty one, so
    // that well-formed parts also meet in combinations that do not fit each other. If both
    // accessors are empty, typing the entry back fills in the defaults and the result differs.
    const QStringList accessors = {QString(),     u"FCount"_s,   u"GetCount"_s,
                                   u"SetCount"_s, u"GetItems"_s, u"SetItems"_s};
    int declarable = 0;
    for (int round = 0; round < 20000; ++round) {
        // Each field is drawn on its own, so one entry can have a good name and a broken type, and
        // the check has to find the one bad part.
        const TPropertyInfo entry{text(names),     text(types),          text(accessors),
                                  text(accessors), TVisibility::vPublic, false};
        const auto typedBack = ParsePropertyEntry(PropertyEntryText(entry), entry.Visibility);
        // The optional is tested first, so a refused text gives false without being dereferenced.
        // Only the four drawn texts are compared; the visibility is passed through unchanged.
        const bool same = typedBack && typedBack->Name == entry.Name &&
                          typedBack->DataType == entry.DataType &&
                          typedBack->ReadIdentifier == entry.ReadIdentifier &&
                          typedBack->WriteIdentifier == entry.WriteIdentifier;
        // Stops at the first disagreement. Name and type are printed apart as well, since in the
        // joined text a colon from a soup looks like the one between them.
        ASSERT_EQ(IsDeclarableProperty(entry), same)
            << PropertyEntryText(entry).toStdString() << " | " << entry.Name.toStdString() << " | "
            << entry.DataType.toStdString();
        // Adds 1 for a declarable entry and 0 otherwise.
        declarable += same;
    }
    // Without this bound the test would also pass if nearly every entry were refused by both
    // sides. All four fields come out well-formed in about (2/3)^4, or 20 percent, of the rounds,
    // roughly 3950 of 20000; some of those combinations do not fit, which is why the bound lies
    // lower.
    EXPECT_GT(declarable, 2000); // both answers are well covered
}

// A project file may hold identifiers that no entry text gives; they are typed back in full.
TEST(PropertyEntryText, namesAccessorsOnlyWhereTheyDifferFromTheNamesDefaults) {
    TPropertyInfo entry = *ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic);
    EXPECT_EQ(PropertyEntryText(entry), u"Count: Integer"_s);
    entry.ReadIdentifier = u"FCnt"_s;
    // The write accessor is still the default, yet it has to be written out: "Count: Integer read
    // FCnt" alone would be read back with an empty write accessor.
    EXPECT_EQ(PropertyEntryText(entry), u"Count: Integer read FCnt write SetCount"_s);
    EXPECT_TRUE(IsDeclarableProperty(entry));

    // A typed property without access clauses is given FCount and SetCount when it is read, so no
    // text of this form leads back to an entry with both accessors empty.
    entry.ReadIdentifier.clear();
    entry.WriteIdentifier.clear();
    EXPECT_FALSE(IsDeclarableProperty(entry));
    // Parsed afresh because both accessors were just cleared; otherwise every copy below would be
    // refused for that reason and not for its own damage.
    entry = *ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic);
    // Pointers to members let the same damage be done to one field after the other, each time on a
    // fresh copy whose remaining fields are valid.
    for (QString TPropertyInfo::*field :
         {&TPropertyInfo::Name, &TPropertyInfo::DataType, &TPropertyInfo::ReadIdentifier}) {
        TPropertyInfo broken = entry;
        // Turns "Count" into "Count x": each field must hold one complete item, and a second word
        // after it makes the entry undeclarable.
        broken.*field += u" x"_s;
        EXPECT_FALSE(IsDeclarableProperty(broken)) << PropertyEntryText(broken).toStdString();
    }
}

TEST(MakeMethodEntry, keepsTheTextAndWorksOutTypeAndInherited) {
    // The declaration keeps its capitals while the method type is given in lower case, which is
    // the form the filters compare with.
    const TMethodInfo m = MakeMethodEntry(u"CONSTRUCTOR Create"_s, TVisibility::vPublished);
    EXPECT_EQ(m.FullDeclaration, u"CONSTRUCTOR Create"_s);
    EXPECT_EQ(m.MethodType, u"constructor"_s);
    EXPECT_EQ(m.Visibility, TVisibility::vPublished);
    EXPECT_FALSE(m.IsInherited);

    // The word is searched for in the whole text, comments included, and without regard to case.
    EXPECT_TRUE(
        MakeMethodEntry(u"procedure Setup; // INHERITED"_s, TVisibility::vPublic).IsInherited);
    // A part of a longer name is enough: "DoInheritedWork" counts as inherited.
    EXPECT_TRUE(MakeMethodEntry(u"procedure DoInheritedWork"_s, TVisibility::vPublic).IsInherited);
    // A text beyond ASCII is lowered as QString lowers it.
    EXPECT_TRUE(MakeMethodEntry(u"procedure ÜberINHERITED"_s, TVisibility::vPublic).IsInherited);
    EXPECT_FALSE(MakeMethodEntry(u"procedure Übernahme"_s, TVisibility::vPublic).IsInherited);
    // Both words stop one letter short of "inherited", so neither the name nor the comment sets
    // the flag.
    EXPECT_FALSE(
        MakeMethodEntry(u"procedure Inherite; // Inherit"_s, TVisibility::vPublic).IsInherited);
}

// A method line and whether the rules take it; a refused line may name its fault in one line.
struct MethodLineCase {
    QString text;
    bool accepted;
    // The exact message, in German as the user sees it. Empty stands for a refusal that names no
    // fault, and the test checks that too.
    QString fault = {};
};

void PrintTo(const MethodLineCase& c, std::ostream* os) {
    *os << c.text.toStdString();
}

// The fault stays empty and is not compared for an accepted line.
MethodLineCase Taken(const QString& text) {
    return {text, true};
}

// Leaving out the second argument is an expectation, not a gap: the rules must then refuse the
// line without writing a message.
MethodLineCase Slip(const QString& text, const QString& fault = {}) {
    return {text, false, fault};
}

class IsMethodDeclarationTest : public testing::TestWithParam<MethodLineCase> {};

TEST_P(IsMethodDeclarationTest, acceptsWhatDelphiCompilesInAClass) {
    const MethodLineCase& c = GetParam();
    // Starts out empty for each case, so a refusal without a message can be told from one that
    // wrote something.
    QString fault;
    EXPECT_EQ(IsMethodDeclaration(c.text, &fault), c.accepted) << c.text.toStdString();
    // The fault is compared only on a refusal; what an accepted line leaves in it is not fixed by
    // this test.
    if (!c.accepted) {
        EXPECT_EQ(fault, c.fault) << c.text.toStdString();
    }
}

// Many of these lines hold a character that would end something if it were not quoted or commented
// out: the ";" in '1;2', the ")" in 'a)b', the apostrophe in { it's }. Splitting the text at
// semicolons or brackets without reading strings and comments first would break them. "(.1,
// 3..5.)" is the other spelling of the set [1, 3..5], so its dots belong partly to the brackets
// and partly to the range. The final semicolon may be missing, and a // comment may stand at the
// end.
INSTANTIATE_TEST_SUITE_P(
    Valid, IsMethodDeclarationTest,
    testing::Values(
        Taken(u"procedure Run"_s), Taken(u"procedure Run;"_s), Taken(u"procedure\tRun;"_s),
        Taken(u"procedure Run();"_s), Taken(u"class  function  Make: TObject;"_s),
        Taken(u"CONSTRUCTOR Create(AOwner: TComponent); override;"_s),
        Taken(u"class destructor Destroy;"_s), Taken(u"class constructor Create; deprecated;"_s),
        Taken(u"function Scale(const A, B: Integer; Factor: Double = 1.5): Double"_s),
        Taken(u"function Pick<TService: class; TDecorator: class, constructor>"
              u"(const A: TService): TDecorator;"_s),
        Taken(u"function Body<T>: TList<T>; overload;"_s),
        Taken(u"procedure Sort<T: record>(var Items: array of T);"_s),
        Taken(u"[Test] [TestCase('A', '1;2')] procedure Check(const S: string);"_s),
        Taken(u"procedure WMPaint(var Message: TWMPaint); message WM_PAINT;"_s),
        Taken(u"procedure CMChanged(var Msg); message $B000 + 1;"_s),
        Taken(u"procedure Old; deprecated 'Bitte New; verwenden';"_s),
        Taken(u"procedure Old2; deprecated; platform; experimental; library;"_s),
        Taken(u"function Max(A, B: Integer): Integer; inline;"_s),
        Taken(u"procedure Loaded; override; // ruft inherited auf (immer"_s),
        Taken(u"procedure Say(const S: string = 'a)b');"_s),
        Taken(u"procedure Say2(const S: string = 'It''s'#13#10);"_s),
        Taken(u"procedure Fill(var Buffer; Count: Integer; const Value);"_s),
        Taken(u"procedure Read(out Data; const [Ref] Key: TGUID; [Ref] const K2: TGUID);"_s),
        Taken(u"procedure Log(const Fmt: string; const Args: array of const);"_s),
        Taken(u"procedure Setup(Flags: TFlags = []; Limit: Int64 = -1; P: Pointer = nil);"_s),
        // Numbers and sets as the lexer reads them.
        Taken(u"procedure Scale(A: Double = 2E-10; B: Double = 1.5e+3; C: Integer = %101);"_s),
        Taken(u"procedure Mask(A: Integer = $FF and not &17; S: TSet = (.1, 3..5.));"_s),
        Taken(u"procedure Sub(A: Integer = - 1; B: Double = -1.5 { sign } );"_s),
        Taken(u"procedure Paint; virtual; abstract;"_s), Taken(u"procedure Draw; dynamic;"_s),
        Taken(u"procedure Loaded; override; final;"_s),
        Taken(u"procedure Changed; reintroduce; overload; virtual;"_s),
        Taken(u"class function Instance: TFoo; static; inline;"_s),
        Taken(u"class procedure Register; virtual; abstract;"_s),
        Taken(u"function Call: HRESULT; stdcall;"_s), Taken(u"procedure Run2; safecall;"_s),
        Taken(u"procedure Invoke; dispid 5;"_s), Taken(u"procedure &Begin;"_s),
        Taken(u"procedure Run { it's }; (* ; *) virtual;"_s),
        Taken(u"[Weak] destructor Destroy; override;"_s)));

// Where a line has several faults, the first one is named: "N: string = 5; B: Boolean = nil"
// reports only the string. Names are compared without case, so "A" and "a" are doubles and "S: s"
// is named like its type; Result and type parameters count as taken names. The order of directives
// matters: "override; final" is valid, "final; override" is not, and "final" alone gets a message
// of its own. A // comment followed by a line break and a directive is refused, though the same
// kind of comment at the end is accepted.
INSTANTIATE_TEST_SUITE_P(
    Slips, IsMethodDeclarationTest,
    testing::Values(
        Slip(u"procedure Run(A: Integer, B: Integer);"_s,
             u"Parameter werden mit \";\" getrennt."_s),
        Slip(u"procedure Run(A Integer);"_s), Slip(u"procedure Run(A: Integer; B: Integer;);"_s),
        Slip(u"procedure Run(var: Integer);"_s),
        Slip(u"procedure Run; overide;"_s, u"Unbekannte Direktive \"overide\"."_s),
        Slip(u"procedure Run; stdcal;"_s, u"Unbekannte Direktive \"stdcal\"."_s),
        Slip(u"procedure Run; virtual; abstrakt;"_s, u"Unbekannte Direktive \"abstrakt\"."_s),
        Slip(u"procedure Run(const A: string = 'x);"_s),
        Slip(u"procedure Run(A: string = \"x\");"_s),
        Slip(u"procedure Run(out A: Integer = 5);"_s,
             u"Standardwerte gibt es nur für Wert- und const-Parameter."_s),
        Slip(u"procedure Run(X, Y: Integer = 5);"_s,
             u"Ein Standardwert gilt nur für einen einzelnen Parameter."_s),
        Slip(u"procedure Run(X: Integer = 5; Y: Integer);"_s,
             u"Nach einem Parameter mit Standardwert brauchen alle einen Standardwert."_s),
        Slip(u"procedure Run(A: Integer = 1 +);"_s), Slip(u"procedure Run(A: Integer = );"_s),
        Slip(u"procedure Run(A: Double = .5);"_s), Slip(u"procedure Run(A: TSet = [1, 2);"_s),
        Slip(u"procedure Run(A: Integer = 12ab);"_s), Slip(u"procedure Run(A: Integer = $G);"_s),
        Slip(u"procedure Run(A: Double = 1e);"_s), Slip(u"procedure Run(A: Integer = %102);"_s),
        Slip(u"procedure Run(A: Integer = 1 { open);"_s),
        Slip(u"procedure Say(S: string = $FF);"_s,
             u"Der Standardwert passt nicht zum Typ \"string\"."_s),
        Slip(u"procedure Say(N: Integer = 1.5);"_s,
             u"Der Standardwert passt nicht zum Typ \"Integer\"."_s),
        Slip(u"procedure Run(A: Integer; a: string);"_s, u"Der Parameter \"a\" steht doppelt."_s),
        Slip(u"function Run(Result: Integer): Integer;"_s,
             u"Der Parameter \"Result\" steht doppelt."_s),
        Slip(u"procedure Run<T>(T: Integer);"_s, u"Der Parameter \"T\" steht doppelt."_s),
        Slip(u"procedure Run(constref A: TGUID);"_s,
             u"Delphi kennt \"constref\" nicht; bitte \"const [Ref]\" schreiben."_s),
        Slip(u"function Count: overload; virtual;"_s), Slip(u"procedure Run(A: read);"_s),
        Slip(u"procedure Run(var M); message 5 = 5;"_s), Slip(u"function Max: Double<T>;"_s),
        Slip(u"destructor Destroy; final; override;"_s,
             u"\"final\" steht nach \"virtual\", \"dynamic\" oder \"override\"."_s),
        Slip(u"procedure Run; abstract; virtual;"_s,
             u"\"abstract\" steht nach \"virtual\", \"dynamic\" oder \"override\"."_s),
        Slip(u"procedure Say(const S: Integer = 'a)b');"_s,
             u"Der Standardwert passt nicht zum Typ \"Integer\"."_s),
        Slip(u"procedure Say(N: string = 5; B: Boolean = nil);"_s,
             u"Der Standardwert passt nicht zum Typ \"string\"."_s),
        Slip(u"procedure Say(const S: s = 'a)b');"_s, u"Der Parameter \"S\" heißt wie ein Typ."_s),
        Slip(u"function Say(Integer: Integer): Boolean;"_s,
             u"Der Parameter \"Integer\" heißt wie ein Typ."_s),
        Slip(u"procedure Run(A);"_s,
             u"Ohne Typ sind nur const-, var- und out-Parameter erlaubt."_s),
        Slip(u"procedure Run(A: array of);"_s), Slip(u"procedure Run(A: array[0..1] of Byte);"_s),
        Slip(u"function Count: Integer; override; virtual;"_s,
             u"\"virtual\" und \"override\" schließen einander aus."_s),
        Slip(u"procedure Run; message;"_s, u"\"message\" braucht eine Konstante."_s),
        Slip(u"procedure Handle(var Msg); message  Integer ;"_s,
             u"\"message\" braucht eine Konstante."_s),
        Slip(u"procedure Run(A: Integer); message 5;"_s,
             u"Eine Nachrichtenmethode (\"message\") ist eine Prozedur mit genau einem "
             u"var-Parameter."_s),
        Slip(u"procedure Run; abstract;"_s,
             u"\"abstract\" nur zusammen mit \"virtual\", \"dynamic\" oder \"override\"."_s),
        Slip(u"procedure Run; final;"_s,
             u"\"final\" nur zusammen mit \"virtual\", \"dynamic\" oder \"override\"."_s),
        Slip(u"procedure Run; static;"_s,
             u"\"static\" nur bei \"class procedure\" und \"class function\"."_s),
        Slip(u"class procedure Run; static; virtual;"_s,
             u"\"virtual\" und \"static\" schließen einander aus."_s),
        Slip(u"procedure Run; virtual; virtual;"_s, u"Die Direktive \"virtual\" steht doppelt."_s),
        Slip(u"procedure Run; stdcall; cdecl;"_s,
             u"\"cdecl\" und \"stdcall\" schließen einander aus."_s),
        Slip(u"procedure Run; virtual; inline;"_s,
             u"Virtuelle Methoden und Nachrichtenmethoden sind nie \"inline\"."_s),
        Slip(u"procedure Run; cdecl; varargs;"_s, u"\"varargs\" gilt nur für externe Routinen."_s),
        Slip(u"procedure Loaded; reintroduce; override;"_s,
             u"\"reintroduce\" und \"override\" schließen einander aus."_s),
        Slip(u"procedure Run<T>; virtual;"_s, u"Generische Methoden können nicht virtuell sein."_s),
        Slip(u"class constructor Create(A: Integer);"_s,
             u"Klassenkonstruktoren und -destruktoren haben keine Parameter."_s),
        Slip(u"procedure Run; deprecated 5;"_s),
        Slip(u"procedure Run; far;"_s, u"Unbekannte Direktive \"far\"."_s),
        Slip(u"procedure Foo; deprecated 'x;abstract;y;"_s), Slip(u"procedure Run; { offen"_s),
        Slip(u"procedure Run; // c\r\nvirtual;"_s), Slip(u"Run;"_s), Slip(u"Run"_s),
        Slip(u"procedure Run(A: Integer;"_s), Slip(u"proc Run;"_s), Slip(u"procedure My Run;"_s),
        Slip(u"procedure 1Run;"_s), Slip(u"procedure begin;"_s), Slip(u"procedure;"_s),
        Slip(u"procedureRun;"_s),
        Slip(u"function Total;"_s, u"Eine function braucht einen Ergebnistyp."_s),
        Slip(u"function Total: ;"_s),
        Slip(u"procedure Run: Integer;"_s, u"Nur eine function hat einen Ergebnistyp."_s),
        Slip(u"constructor Create: TFoo;"_s, u"Nur eine function hat einen Ergebnistyp."_s),
        Slip(u"function Pick<T(const A: T): T;"_s), Slip(u"[Test procedure Run;"_s),
        Slip(u"procedure IFoo.Run;"_s), Slip(u"procedure Run virtual;"_s),
        Slip(u"procedure Run; begin end;"_s, u"Unbekannte Direktive \"begin\"."_s),
        Slip(u"class operator Add(A, B: TFoo): TFoo;"_s), Slip(u"Count: Integer"_s),
        Slip(u"property Count: Integer read FCount;"_s)));

// A declaration and the kind expected for it, always in lower case whatever the capitals of the
// text.
struct MethodTypeCase {
    QString declaration;
    QString methodType;
};

// Adds nothing to the base class; it gives the cases below a suite of their own, apart from the
// declaration checks.
class DetermineMethodTypeTest : public testing::TestWithParam<MethodTypeCase> {};

// The kind as Delphi reads it; a text that is no declaration by the prefix test.
TEST_P(DetermineMethodTypeTest, isTheKindOfTheDeclaration) {
    // Only the kind is checked here. The function gives an answer for any text and does not report
    // whether the declaration is valid.
    EXPECT_EQ(DetermineMethodType(GetParam().declaration), GetParam().methodType);
}

// "class" and attributes in front are skipped, so "class function Make: TFoo" is a function.
// "functional" is no declaration, but it begins with "function" and gets that kind; "Run" begins
// with none of the kinds and falls back to "procedure".
INSTANTIATE_TEST_SUITE_P(
    Cases, DetermineMethodTypeTest,
    testing::Values(MethodTypeCase{u"constructor Create"_s, u"constructor"_s},
                    MethodTypeCase{u"Destructor Destroy; override;"_s, u"destructor"_s},
                    MethodTypeCase{u"FUNCTION Total: Integer"_s, u"function"_s},
                    MethodTypeCase{u"functional"_s, u"function"_s},
                    MethodTypeCase{u"class function Make: TFoo"_s, u"function"_s},
                    MethodTypeCase{u"class constructor Create"_s, u"constructor"_s},
                    MethodTypeCase{u"[Weak] destructor Destroy; override;"_s, u"destructor"_s},
                    MethodTypeCase{u"Run"_s, u"procedure"_s},
                    MethodTypeCase{u"procedure Run"_s, u"procedure"_s}));

// Keyword tests must give the same answer in every locale; in Turkish, linguistic lower-casing
// would turn the capital I into a dotless i.
TEST(EntryRules, keywordTestsDoNotDependOnTheLocale) {
    // A named object, so that it lives until the end of the test; a temporary would be destroyed
    // before the first check ran.
    const TLocaleGuard turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The keyword holds a capital I, the letter on which Turkish rules differ; a word without one
    // would pass even with linguistic lower-casing.
    EXPECT_EQ(DetermineMethodType(u"FUNCTION Total: Integer"_s), u"function"_s);
    EXPECT_EQ(DetermineMethodType(u"DESTRUCTOR DESTROY"_s), u"destructor"_s);
    EXPECT_TRUE(MakeMethodEntry(u"procedure X; // INHERITED"_s, TVisibility::vPublic).IsInherited);
    EXPECT_EQ(LowerInvariant(u"PRIVATE"_s), u"private"_s);
}

// A type that the RTL declares generic only cannot stand without its type arguments, in a
// property's type, an index parameter, a parameter or a result; its non-generic namesakes can.
TEST(EntryRules, aGenericTypeNeedsItsTypeArguments) {
    // Shared by the property and the method check below, since both must name the fault in the
    // same words.
    const QString arrayFault =
        u"\"TArray\" ist generisch und braucht Typargumente, etwa \"TArray<Integer>\"."_s;
    QString fault;
    // The angle bracket stands in a comment, so it does not count as type arguments, and the
    // message names the type without the comment.
    EXPECT_FALSE(ParsePropertyEntry(u"Data: TArray // <Integer"_s, TVisibility::vPublic, &fault));
    EXPECT_EQ(fault, arrayFault);
    // A unit name in front does not hide the generic type: the last part of the qualified name
    // decides.
    EXPECT_FALSE(ParsePropertyEntry(u"Data: System.TArray"_s, TVisibility::vPublic));
    // The property's own type is fine here; the refusal comes from the index parameter, whose type
    // TPair lacks its arguments.
    EXPECT_FALSE(ParsePropertyEntry(u"Map[K: TPair]: Integer"_s, TVisibility::vPublic));
    EXPECT_TRUE(ParsePropertyEntry(u"Data: TArray<Integer>"_s, TVisibility::vPublic));
    // TList also exists without type arguments, so the bare name is accepted.
    EXPECT_TRUE(ParsePropertyEntry(u"Items: TList"_s, TVisibility::vPublic));
    // Emptied before each further check; otherwise the message left by the one before could make
    // the comparison pass without anything being written.
    fault.clear();
    EXPECT_FALSE(IsMethodDeclaration(u"procedure Run(const A: TArray)"_s, &fault));
    EXPECT_EQ(fault, arrayFault);
    fault.clear();
    EXPECT_FALSE(IsMethodDeclaration(u"function Make: TDictionary;"_s, &fault));
    EXPECT_EQ(fault, u"\"TDictionary\" ist generisch und braucht Typargumente, etwa "
                     u"\"TDictionary<Integer>\"."_s);
    // TStack and TList have non-generic namesakes and may stand bare, TList even as a type
    // argument inside the brackets of TDictionary.
    EXPECT_TRUE(IsMethodDeclaration(u"function Make(A: TStack): TDictionary<string, TList>;"_s));
}
