// Classes whose members must compile together, and units that must behave, compiled and run
// with Free Pascal.
#include "PascalCompiler.h"

#include "EntryShortcuts.h"
#include "generator/AddedMemberConflicts.h"
#include "generator/UnitSource.h"

#include "QtPrinting.h"
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

// One class that must pass the entry rules, the conflict check and the compiler as a whole. A case
// belongs here when its members are risky only side by side, such as two properties on one field;
// a class that must be refused belongs to the MemberConflicts tests below.
struct TogetherCase {
    // Serves as test name, file name and, with Unit appended, as Pascal unit name. It must
    // therefore be unique in the list and consist of ASCII letters, digits or underscores, not
    // starting with a digit.
    QString name;
    // The name and the ancestor. The ancestor must really declare what the members override or
    // publish again, or the compile step fails for a reason that has nothing to do with the
    // generator.
    TClassHeading heading;
    TPropertyList properties;
    // Texts may come with or without the closing semicolon; the cases use both forms.
    TMethodList methods;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TogetherCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const TogetherCase& c, std::ostream* os) {
    *os << c.name.toStdString();
}

// Gives an empty array when the file cannot be opened. Here it only feeds failure messages, so a
// unit that was never written shows as an empty text below the compiler's errors.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order of entries inside a case matters: the overload cases put the accessor that fits behind
// one that does not, or in a later section, so that a search that stops at the first name or the
// first section is caught. Keep that order when editing them.
QList<TogetherCase> TogetherCases() {
    // TComponent supplies the virtual members that several cases override: Loaded, Destroy and the
    // constructor that takes an owner. Cases that need another ancestor, such as TStringList for
    // Sorted and CaseSensitive, give their own heading.
    const TClassHeading component{u"TSample"_s, u"TComponent"_s};
    // In the first case Count has no read clause and so gets the field FCount, which Size and
    // Total read too, while Items and Objects share GetItems and SetItems. Each of these may be
    // declared only once in the unit, and with one type, or the compiler reports a duplicate
    // identifier.
    return {
        {u"SharedFieldsAndAccessors"_s,
         component,
         {P(u"Count: Integer"_s, vPublished), P(u"Size: Integer read FCount"_s, vPublic),
          P(u"Total: Integer read FCount write SetCount"_s, vPrivate),
          P(u"Level: Integer read GetLevel"_s, vPublic),
          P(u"Depth: Integer read GetLevel write SetDepth"_s, vProtected),
          P(u"Items[Index: Integer]: TObject"_s, vPublic),
          P(u"Objects[I: Integer]: TObject read GetItems write SetItems"_s, vPrivate)},
         {}},
        // A read or write identifier is a field by Delphi's F habit, and a method where the
        // class declares one of its name.
        {u"FieldsAndMethodsByName"_s,
         component,
         {P(u"Count: Integer read FetchCount"_s, vPublic),
          P(u"Tag2: Integer read fTag2 write fTag2"_s, vPublic),
          P(u"Items[Index: Integer]: TObject read FindItem"_s, vPublic),
          P(u"Width: Integer read FWidth write FWidth"_s, vPublic),
          P(u"Height: Integer read FHeight"_s, vPublic), P(u"i: Integer"_s, vPublic)},
         {M(u"function FetchCount: Integer;"_s, vPrivate),
          M(u"function FHeight: Integer;"_s, vPrivate)}},
        // One of a set of overloads may be published, the others stand elsewhere.
        {u"PublishedOverload"_s,
         component,
         {},
         {M(u"procedure Run; overload;"_s, vPublished),
          M(u"procedure Run(A: Integer); overload;"_s, vPublic),
          M(u"procedure Run(const S: string);"_s, vProtected)}},
        {u"GenericCollections"_s,
         {u"TStore"_s, u"TObject"_s},
         {P(u"Queue: TObjectQueue<TObject>"_s, vPublic),
          P(u"Stack: TObjectStack<TObject>"_s, vPublic),
          P(u"Pair: TPair<string, Integer>"_s, vPublic),
          P(u"Shared: TThreadList<TObject>"_s, vPublic),
          P(u"Source: TEnumerable<Integer>"_s, vPublic),
          P(u"Cursor: TEnumerator<Integer>"_s, vPublic),
          P(u"OnChange: TCollectionNotifyEvent<Integer>"_s, vPublic)},
         {}},
        {u"UserAccessors"_s,
         component,
         {P(u"Count: Integer"_s, vPublic),
          P(u"Name2: string read GetName2 write FName2"_s, vPublic),
          P(u"Cells[ACol, ARow: Integer]: string"_s, vPublic)},
         {M(u"procedure SetCount(const AValue: Integer); virtual;"_s, vProtected),
          M(u"function GetName2: string;"_s, vPrivate),
          M(u"function GetCells(ACol, ARow: Integer): string;"_s, vPrivate)}},
        // Every form of method heading the entry rules take, side by side.
        {u"MethodForms"_s,
         component,
         {},
         {M(u"[Test] [TestCase('A', '1;2')] procedure Check(const S: string);"_s, vPublic),
          M(u"class function Make: TObject; static; inline;"_s, vPublic),
          M(u"class destructor Done;"_s, vPrivate),
          M(u"class constructor Init;"_s, vPrivate),
          M(u"function Pick<TService: class; TDecorator: class, constructor>"
            u"(const A: TService): TDecorator;"_s,
            vPublic),
          M(u"procedure Sort<T: record>(var Items: TArray<T>; const Extra: array of Integer);"_s,
            vPublic),
          M(u"procedure Handle(var Msg); message $B000 + 1;"_s, vProtected),
          M(u"procedure Old; deprecated 'Bitte New; verwenden';"_s, vPublic),
          M(u"procedure Old2; deprecated; platform; experimental; library;"_s, vPublic),
          M(u"function Max(A, B: Integer): Integer; inline;"_s, vPublic),
          M(u"procedure Loaded; override; // ruft inherited auf (immer"_s, vProtected),
          M(u"procedure Say(const S: string = 'It''s'#13#10; N: Integer = $FF + 1);"_s, vPublic),
          M(u"procedure Fill(var Buffer; Count: Integer; const Value);"_s, vPublic),
          M(u"procedure ReadInto(out Data; const Key: TGUID);"_s, vPublic),
          M(u"procedure Log(const Fmt: string; const Args: array of const);"_s, vPublic),
          M(u"procedure Setup(Flags: TShiftState = []; Limit: Int64 = -1; P: Pointer = nil);"_s,
            vPublic),
          M(u"procedure Paint; virtual; abstract;"_s, vPublic),
          M(u"procedure Draw; dynamic;"_s, vPublic),
          M(u"procedure Changed; reintroduce; overload; virtual;"_s, vPublic),
          M(u"procedure Changed(A: Integer); reintroduce; overload; virtual; final;"_s, vPublic),
          M(u"class procedure Register2; virtual; abstract;"_s, vPublic),
          M(u"function Call: HRESULT; stdcall;"_s, vPublic),
          M(u"procedure Invoke; dispid 5;"_s, vPublic),
          M(u"procedure &Begin;"_s, vPublic),
          M(u"procedure Run { it's }; (* ; *) virtual;"_s, vPublic),
          M(u"procedure Tidy // gleich"_s, vPublic),
          M(u"destructor Destroy; override;"_s, vPublic)}},
        // A class constructor and destructor beside the constructor and destructor of their
        // names: no overloads, and each has its body.
        {u"ClassConstructorsBesideConstructors"_s,
         component,
         {P(u"Count: Integer read emCount write emCount"_s, vPublic)},
         {M(u"class constructor Create"_s, vPrivate), M(u"class destructor Destroy"_s, vPrivate),
          M(u"constructor Create(AOwner: TComponent); override"_s, vPublic),
          M(u"destructor Destroy; override"_s, vPublic)}},
        // The clauses beside read and write as components write them; indexed properties
        // share accessors that take the index.
        {u"PropertyClauses"_s,
         component,
         {P(u"Enabled: Boolean default True"_s, vPublished),
          P(u"Color: Integer stored IsColorStored default 5"_s, vPublished),
          P(u"Origin: Byte read FOrigin write FOrigin default 1"_s, vPublished),
          P(u"Left: Integer index 0 read GetCoord write SetCoord stored IsCoordStored default 0"_s,
            vPublished),
          P(u"Top: Integer index 1 read GetCoord write SetCoord nodefault"_s, vPublished),
          P(u"Width: Integer index 2 stored False"_s, vPublic),
          P(u"Items[I: Integer]: TObject read GetItem; default"_s, vPublic)},
         {M(u"function IsColorStored: Boolean;"_s, vPrivate),
          M(u"function IsCoordStored(Index: Integer): Boolean;"_s, vPrivate)}},
        // An ancestor's properties published again, one with other storage clauses.
        {u"PublishedAgain"_s,
         {u"TSortedList"_s, u"TStringList"_s},
         {P(u"property Sorted;"_s, vPublished),
          P(u"property CaseSensitive default False;"_s, vPublished), P(u"OnChange"_s, vPublished),
          P(u"Level: Integer"_s, vPublished)},
         {}},
        {u"ImplementedThroughAProperty"_s,
         {u"TDelegate"_s, u"TInterfacedObject, IInterface"_s},
         {P(u"Inner: IInterface implements IInterface"_s, vPublic)},
         {}},
        // Methods named like accessors but of another shape are no accessors: the fields
        // stand in for them.
        {u"MethodsOfAnotherShapeBesideAccessorNames"_s,
         component,
         {P(u"Name: string"_s, vPublic), P(u"Level: Integer read GetLevel"_s, vPublic)},
         {M(u"function SetName(const Value: string): TObject;"_s, vPublic),
          M(u"function GetLevel(A: Integer): Integer;"_s, vPublic)}},
        // Overloads of an accessor's name: the property names the one that fits, which may
        // stand in a later section than the others, and the compiler takes it only from those
        // declared above the property.
        {u"OverloadedAccessors"_s,
         component,
         {P(u"Count: Int64 read GetCount write FCount"_s, vPrivate),
          P(u"Size: Int64 read FSize write SetSize stored IsSizeStored"_s, vPrivate),
          P(u"Level: Integer read GetLevel"_s, vPrivate)},
         {M(u"function GetCount: Int64;"_s, vProtected),
          M(u"function GetCount(A: Integer): Int64; virtual;"_s, vPrivate),
          M(u"procedure SetSize(const Value: string);"_s, vPrivate),
          M(u"procedure SetSize(const Value: Int64);"_s, vPublic),
          M(u"function IsSizeStored(A: Integer): Boolean;"_s, vPrivate),
          M(u"function IsSizeStored: Boolean;"_s, vPublic),
          M(u"function GetLevel(A: Integer): Integer;"_s, vPrivate),
          M(u"function GetLevel: Integer;"_s, vProtected)}},
    };
}

// Holds no state of its own. The parameter is the whole input, and each run makes its own
// temporary directory, so cases cannot see each other's units.
class MembersTogetherTest : public testing::TestWithParam<TogetherCase> {};

} // namespace

// Works from cheap to expensive: the entry rules, then the conflict check, then a real compile.
// The first two need no compiler, so they guard the cases on machines without Free Pascal too.
TEST_P(MembersTogetherTest, standTogetherAndCompile) {
    const TogetherCase& c = GetParam();
    // A mistyped heading in the list ends the test here with its own text, instead of coming out
    // later as a compiler error in a generated unit. Property texts get no such check.
    for (const TMethodInfo& m : c.methods)
        ASSERT_TRUE(IsMethodDeclaration(m.FullDeclaration)) << m.FullDeclaration.toStdString();
    // EXPECT rather than ASSERT lets the compile go on, so that a false conflict and the
    // compiler's view of the same class are reported together.
    EXPECT_EQ(MemberConflicts(c.properties, c.methods), QStringList());
    // Without a compiler the case counts as passed, not as skipped, because the checks above have
    // already run.
    if (!PascalCompilerAvailable())
        return;
    // The directory and what the compiler leaves in it are removed when this goes out of scope, so
    // the unit's text has to be read for the message before the test returns.
    QTemporaryDir dir;
    // Pascal looks a unit up by its file name, so the file and the unit name passed on the next
    // line must be built alike: MethodForms becomes MethodFormsUnit.pas holding the unit
    // MethodFormsUnit.
    const QString path = dir.filePath(c.name + u"Unit.pas"_s);
    WriteUnitFile(path, c.heading, c.name + u"Unit"_s, {}, c.properties, c.methods);
    // An empty text means that the unit compiled; otherwise it is what the failure message shows,
    // followed by the source it refers to.
    const QString errors = PascalCompileErrors(path, dir.path());
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString() << "\n--- unit:\n"
                                  << ReadAll(path).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Classes, MembersTogetherTest, testing::ValuesIn(TogetherCases()),
                         [](const testing::TestParamInfo<TogetherCase>& info) {
                             // Lets a single class be picked by its name in a test filter instead
                             // of by its index. GoogleTest refuses duplicate names and names with
                             // characters other than ASCII letters, digits and underscores.
                             return info.param.name.toStdString();
                         });

// Of overloads of an accessor's name the property reads or writes the one that fits, not a
// field in its place.
TEST(MembersTogether, propertyNamesTheOverloadThatFits) {
    // Both accessors are named outright, so the text alone does not decide anything: the result
    // depends on matching the parameters and types of the methods below.
    const TPropertyList properties = {P(u"Level: Integer read GetLevel write SetLevel"_s, vPublic)};
    // In each pair the overload that does not fit stands first and is private: GetLevel(A:
    // Integer) wants an argument and SetLevel(const S: string) another type. Taking the first
    // method of the name, or looking only at private ones, would miss the ones that fit.
    const TMethodList methods = {M(u"function GetLevel(A: Integer): Integer;"_s, vPrivate),
                                 M(u"procedure SetLevel(const S: string);"_s, vPrivate),
                                 M(u"procedure SetLevel(Value: Integer);"_s, vProtected),
                                 M(u"function GetLevel: Integer;"_s, vPublic)};
    // Asks for the entries as they go into the unit, after the accessors have been resolved, so no
    // file and no compiler are needed to see the choice.
    const TWrittenEntries written = WrittenEntries(properties, methods);
    // Has to be an ASSERT, since first() must not be called on an empty list.
    ASSERT_EQ(written.Properties.size(), 1);
    // A fall back to a field would show as FLevel here, by the same rule that gives Count the
    // field FCount.
    EXPECT_EQ(written.Properties.first().ReadIdentifier, u"GetLevel"_s);
    EXPECT_EQ(written.Properties.first().WriteIdentifier, u"SetLevel"_s);
}

// What cannot stand together is named; each of these would not compile in Delphi.
TEST(MemberConflicts, nameWhatCannotStandTogether) {
    // The texts are shown to the user and are compared word for word, so a change of wording in
    // the conflict check has to be repeated here. In the first case Count brings in FCount as an
    // Integer, and Caption then reads the same FCount as a string.
    const struct {
        TPropertyList properties;
        TMethodList methods;
        // The only message expected for the class. A case must contain exactly one conflict, as
        // the comparison below takes the whole list.
        QString conflict;
    } cases[] = {
        {{P(u"Count: Integer"_s, vPublic), P(u"Caption: string read FCount"_s, vPublic)},
         {},
         u"\"FCount\" wird in der Klasse für verschiedene Typen gebraucht."_s},
        {{P(u"Count: Integer read GetCount"_s, vPublic),
          P(u"Items[Index: Integer]: Integer read GetCount"_s, vPublic)},
         {},
         u"\"GetCount\" wird in der Klasse für verschiedene Typen gebraucht."_s},
        {{P(u"Count: Integer read Total"_s, vPublic), P(u"Size: Integer write Total"_s, vPublic)},
         {},
         u"\"Total\" wird in der Klasse für verschiedene Typen gebraucht."_s},
        {{P(u"Count: Integer"_s, vPublic)},
         {M(u"procedure FCount;"_s, vPrivate)},
         u"\"FCount\" ist in der Klasse schon als Methode deklariert."_s},
        {{},
         {M(u"procedure Run; overload;"_s, vPublished),
          M(u"procedure RUN(A: Integer); overload;"_s, vPublished)},
         u"Von überladenen Methoden darf nur eine published sein: \"RUN\"."_s},
        // The user's accessors of another type (the property's type changed): the property
        // does not move to a field past their code.
        {{P(u"Value: string read GetValue write SetValue"_s, vPublic)},
         {M(u"function GetValue: Integer;"_s, vPrivate),
          M(u"procedure SetValue(const AValue: Integer);"_s, vPrivate)},
         u"Die Methoden \"GetValue\", \"SetValue\" passen nicht zur Property \"Value\" "
         u"(Parameter oder Typ)."_s},
        {{P(u"Value: string"_s, vPublic)},
         {M(u"procedure SetValue(Value: Integer);"_s, vPrivate)},
         u"Die Methode \"SetValue\" passt nicht zur Property \"Value\" (Parameter oder Typ)."_s},
        // An array property has no field to fall back on.
        {{P(u"Items[Index: Int64]: Int64 read GetItems"_s, vPublic)},
         {M(u"function GetItems(Index: Integer): Integer;"_s, vPrivate)},
         u"Die Methode \"GetItems\" passt nicht zur Property \"Items\" (Parameter oder Typ); "
         u"ohne sie lässt sich die Property nicht deklarieren."_s},
        {{P(u"Items[Index: Int64]: Int64 read GetItems write SetItems"_s, vPublic)},
         {M(u"function GetItems(Index: Integer): Integer;"_s, vPrivate),
          M(u"procedure SetItems(Index: Integer; Value: Integer);"_s, vPrivate)},
         u"Die Methoden \"GetItems\", \"SetItems\" passen nicht zur Property \"Items\" "
         u"(Parameter oder Typ); ohne sie lässt sich die Property nicht deklarieren."_s},
    };
    // Comparing with a list of one also catches a conflict that is reported twice and a second
    // message that follows from the first.
    for (const auto& c : cases)
        EXPECT_EQ(MemberConflicts(c.properties, c.methods), QStringList{c.conflict});
}

// Delphi declares every name of a class once, letter case aside ("Duplicate identifier");
// only methods share one, as overloads. The conflict names the member that has the name first.
TEST(MemberConflicts, everyNameStandsOnce) {
    // The name is spelled as in the member that comes too late, the holder is the full text of the
    // member that came first: COUNT: string after Count: Integer gives "COUNT" and "Count:
    // Integer". Properties count as earlier than methods, whatever their sections.
    const auto taken = [](const QString& name, const QString& holder) {
        return u"Der Name \"%1\" ist in der Klasse schon vergeben (%2)."_s.arg(name, holder);
    };
    // A name can be taken without being written out. Count brings FCount with it, and Items[Index:
    // Integer] brings SetItems, so a property called FCount or SetItems collides with a member
    // that never mentions that name in its text. The pair Count and FCount stands here in both
    // orders, because the holder named in the message changes with the order.
    const struct {
        TPropertyList properties;
        TMethodList methods;
        // Unlike the test above, later messages are allowed, since one doubled name can lead to
        // more than one conflict.
        QString conflict; // the first one named
    } cases[] = {
        {{P(u"Count: Integer"_s, vPublic), P(u"Count: Integer"_s, vPrivate)},
         {},
         taken(u"Count"_s, u"Count: Integer"_s)},
        {{P(u"Count: Integer"_s, vPublic), P(u"COUNT: string"_s, vPublished)},
         {},
         taken(u"COUNT"_s, u"Count: Integer"_s)},
        {{P(u"Count: Integer"_s, vPublic)},
         {M(u"procedure count;"_s, vPrivate)},
         taken(u"count"_s, u"Count: Integer"_s)},
        {{P(u"Count: Integer"_s, vPublic), P(u"FCount: Integer"_s, vPublic)},
         {},
         taken(u"FCount"_s, u"Count: Integer"_s)},
        {{P(u"FCount: Integer"_s, vPublic), P(u"Count: Integer"_s, vPublic)},
         {},
         taken(u"FCount"_s, u"FCount: Integer"_s)},
        {{P(u"Items[Index: Integer]: TObject"_s, vPublic), P(u"SetItems: Integer"_s, vPublic)},
         {},
         taken(u"SetItems"_s, u"Items[Index: Integer]: TObject"_s)},
        {{P(u"Count: Integer read GetCount"_s, vPublic), P(u"GetCount: Integer"_s, vPrivate)},
         {M(u"function GetCount: Integer;"_s, vPrivate)},
         taken(u"GetCount"_s, u"GetCount: Integer"_s)},
        {{P(u"Size: Integer read Count"_s, vPublic), P(u"Count: Integer"_s, vPublic)},
         {},
         taken(u"Count"_s, u"Size: Integer read Count"_s)},
        {{P(u"Items[I: Integer]: TObject; default"_s, vPublic),
          P(u"Lines[I: Integer]: string; default"_s, vPublic)},
         {},
         u"Die Klasse hat schon eine Standard-Property mit denselben Index-Typen (Items[I: "
         u"Integer]: TObject; default); mehrere Standard-Properties müssen sich in den Typen "
         u"ihrer Index-Parameter unterscheiden."_s},
        {{P(u"Items[I: Integer; const K: string]: TObject; default"_s, vPublic),
          P(u"Lines[A: Longint; B: System.UnicodeString]: string; default"_s, vPublic)},
         {},
         u"Die Klasse hat schon eine Standard-Property mit denselben Index-Typen (Items[I: "
         u"Integer; const K: string]: TObject; default); mehrere Standard-Properties müssen sich "
         u"in den Typen ihrer Index-Parameter unterscheiden."_s},
        {{},
         {M(u"procedure Run;"_s, vPrivate), M(u"procedure run;"_s, vPublic)},
         u"\"run\" ist schon mit denselben Parametertypen deklariert; überladene Methoden "
         u"brauchen verschiedene Parameter."_s},
    };
    for (const auto& c : cases) {
        // value(0) gives an empty string for an empty list, so a missed conflict fails the
        // comparison instead of reading past the end. The joined list in the message shows what
        // was reported in its place.
        const QStringList conflicts = MemberConflicts(c.properties, c.methods);
        EXPECT_EQ(conflicts.value(0), c.conflict) << conflicts.join(u" | "_s).toStdString();
    }
    // What may share a name: overloads, and properties that read one field or accessor.
    EXPECT_EQ(MemberConflicts(
                  {P(u"Count: Integer"_s, vPublic),
                   P(u"Size: Integer read FCount write SetCount"_s, vPublic)},
                  {M(u"procedure Run;"_s, vPublic), M(u"procedure Run(A: Integer);"_s, vPrivate)}),
              QStringList());
    // Default properties that their index types tell apart, as Delphi overloads them.
    EXPECT_EQ(MemberConflicts({P(u"Items[I: Integer]: TObject; default"_s, vPublic),
                               P(u"ByName[const Name: string]: TObject; default"_s, vPublic),
                               P(u"Cells[X, Y: Integer]: TObject; default"_s, vPublic),
                               P(u"Wide[I: Int64]: TObject; default"_s, vPublic)},
                              {}),
              QStringList());
}

// What Add takes from lines whose names collide (in any letter case, as fields, accessors,
// properties and methods) gives a class that compiles: no name stands twice in it.
TEST(AddedMemberConflicts, whatAddTakesCompiles) {
    // Picked to collide in each way a name can be taken: Count against COUNT, the property FCount
    // against the field of Count, getitems against the getter of Items, and GetCount as a property
    // against the accessor that Total reads. Texts without such a partner would only thin out the
    // test.
    const QStringList propertyTexts = {u"Count: Integer"_s,
                                       u"COUNT: string"_s,
                                       u"FCount: Integer"_s,
                                       u"Size: Integer read FCount"_s,
                                       u"GetCount: Integer"_s,
                                       u"Total: Integer read GetCount"_s,
                                       u"SetCount: string"_s,
                                       u"Items[I: Integer]: string"_s,
                                       u"getitems: Integer"_s,
                                       u"Run: Integer"_s,
                                       u"Level: Integer write SetCount"_s};
    // These collide with the properties above as well as with each other: Run and RUN(A: Integer)
    // may stand together as overloads, but not beside the property Run, and fcount meets the field
    // of Count.
    const QStringList methodTexts = {u"procedure Run;"_s,
                                     u"procedure RUN(A: Integer);"_s,
                                     u"function Count: Integer;"_s,
                                     u"function GetCount: Integer;"_s,
                                     u"procedure fcount;"_s,
                                     u"procedure SetItems(I: Integer; const S: string);"_s,
                                     u"function Size(A: string): Integer;"_s};
    // The fixed seed makes every run of a build draw the same classes, so a failure can be
    // repeated. Adding a text to either list or changing the order of the draws gives other
    // classes throughout.
    QRandomGenerator random(34);
    QTemporaryDir dir;
    // The position in this list is the key under which errors come back, so a path must be
    // appended for each unit, in the order of writing.
    QStringList paths;
    QStringList classes;
    // The units are only written in this loop and are compiled together after it, which spares a
    // compiler start for each of the thirty classes.
    for (int c = 0; c < 30; ++c) {
        TPropertyList properties;
        TMethodList methods;
        // Eight tries, not eight members: a refused entry is dropped, and the class stays as it
        // was for the next try.
        for (int n = 0; n < 8; ++n) {
            // Draws 0 to 3 and so relies on the four visibilities having exactly these values. The
            // visibility is drawn before the kind of entry is chosen, so both branches use it.
            const auto visibility = static_cast<TVisibility>(random.bounded(4));
            if (random.bounded(2) == 0) {
                const TPropertyInfo p =
                    P(propertyTexts.at(random.bounded(propertyTexts.size())), visibility);
                // The entry is checked against the class as built so far and must not be in the
                // lists yet, or it would collide with itself. The null pointer says that no method
                // is added. With Count: Integer taken, COUNT: string is refused for its name and
                // FCount: Integer for the field.
                if (AddConflicts(properties, methods, &p, nullptr).Property.isEmpty())
                    properties.append(p);
            } else {
                const TMethodInfo m =
                    M(methodTexts.at(random.bounded(methodTexts.size())), visibility);
                // Same step for a method, whose conflicts come back in the other member of the
                // result.
                if (AddConflicts(properties, methods, nullptr, &m).Method.isEmpty())
                    methods.append(m);
            }
        }
        // Entries accepted one at a time must also pass when the finished class is looked at as a
        // whole. A difference ends the test before a unit is written, since the compiler's errors
        // would then only repeat it.
        ASSERT_EQ(MemberConflicts(properties, methods), QStringList());
        // The units are called Taken0 to Taken29 and can lie in one directory; the class inside
        // may be TTaken in each, because it is local to its unit.
        const QString name = u"Taken%1"_s.arg(c);
        paths.append(dir.filePath(name + u".pas"_s));
        WriteUnitFile(paths.constLast(), {u"TTaken"_s, u"TObject"_s}, name, {}, properties,
                      methods);
    }
    // What is lost without a compiler is only the proof that the units compile; the comparison
    // inside the loop has been made for each class.
    if (!PascalCompilerAvailable())
        return;
    // Holds an entry only for a unit that failed, keyed by its index in the paths, so an empty map
    // is success.
    const QMap<qsizetype, QString> failures = PascalUnitErrors(paths, dir.path());
    // ADD_FAILURE does not end the test, so each unit that fails is reported with its own source.
    for (auto failure = failures.cbegin(); failure != failures.cend(); ++failure)
        ADD_FAILURE() << failure.value().toStdString() << "\n--- unit:\n"
                      << ReadAll(paths.value(failure.key())).toStdString();
}

// The newest entry is the one in conflict: the message names the member the class had.
TEST(AddedMemberConflicts, nameTheMemberThatHasTheName) {
    // The two members the class has before anything is added. They do not conflict with each
    // other, so what is reported below comes from the new entry.
    const TPropertyList properties = {P(u"Balance: Currency"_s, vPublic)};
    const TMethodList methods = {M(u"procedure Book(A: Currency);"_s, vPublic)};
    const TPropertyInfo sameName = P(u"balance: Integer"_s, vPrivate);
    // The message takes its spelling "balance" from the new entry and "Balance: Currency" from the
    // old one, which shows that the two are not swapped. With no conflict, value(0) is empty and
    // the comparison fails.
    EXPECT_EQ(AddConflicts(properties, methods, &sameName, nullptr).Property.value(0),
              u"Der Name \"balance\" ist in der Klasse schon vergeben (Balance: Currency)."_s);
    // A property never shares a name with a method, even though the method takes a parameter. The
    // holder is quoted with its closing semicolon, just as the method was entered.
    const TPropertyInfo likeMethod = P(u"Book: Integer"_s, vPrivate);
    EXPECT_EQ(AddConflicts(properties, methods, &likeMethod, nullptr).Property.value(0),
              u"Der Name \"Book\" ist in der Klasse schon vergeben "
              u"(procedure Book(A: Currency);)."_s);
    // The opposite direction: methods may overload methods, but a property of that name still
    // blocks them.
    const TMethodInfo likeProperty = M(u"function Balance: Currency;"_s, vPublic);
    EXPECT_EQ(AddConflicts(properties, methods, nullptr, &likeProperty).Method.value(0),
              u"Der Name \"Balance\" ist in der Klasse schon vergeben (Balance: Currency)."_s);
    // A third member of a name that two have is still refused.
    const TPropertyList twice = {P(u"Balance: Currency"_s, vPublic),
                                 P(u"Balance: Currency"_s, vPrivate)};
    // The class passed in is already in conflict over the name. A check that only asked whether
    // the class has a conflict it did not have before could take the third for old news.
    const TPropertyInfo third = P(u"Balance: Currency"_s, vProtected);
    EXPECT_FALSE(AddConflicts(twice, {}, &third, nullptr).Property.isEmpty());
    // Accepted because its empty parameter list differs from (A: Currency). The text needs no
    // overload directive for that.
    const TMethodInfo overload = M(u"procedure Book;"_s, vPublic);
    EXPECT_TRUE(AddConflicts(properties, methods, nullptr, &overload).Method.isEmpty());
}

// Overloads are told apart by their number of type parameters and their parameters' modifiers
// and types, as Delphi identifies types: names, default values, letter case and the result do
// not count (Delphi's E2252).
TEST(MemberConflicts, overloadsWithTheSameParameterTypesCannotStandTogether) {
    // The message names Run, so each pair expected to conflict must call its second method Run, in
    // this spelling. Pairs with other names, such as Resolve and Body, can stand only among those
    // without a conflict.
    const QString identical = u"\"Run\" ist schon mit denselben Parametertypen deklariert; "
                              u"überladene Methoden brauchen verschiedene Parameter."_s;
    const struct {
        QString first, second;
        // True where both headings come down to the same list of modifiers and types. "A, B:
        // Integer" and "X: Integer; Y: Integer" both give Integer twice and conflict; const or var
        // before one of two equal types is already a difference.
        bool conflicts;
    } cases[] = {
        {u"procedure Run(A: Integer)"_s, u"procedure Run(B: Integer)"_s, true},
        {u"procedure Run(A: Integer)"_s, u"procedure Run(A: integer = 1)"_s, true},
        {u"procedure Run(A, B: Integer)"_s, u"procedure Run(X: Integer; Y: Integer)"_s, true},
        {u"procedure Run(const A: TArray<string>)"_s,
         u"function Run(const A: TArray< string >): Boolean"_s, true},
        {u"procedure Run"_s, u"class procedure Run; static"_s, true},
        {u"procedure Run(A: Integer)"_s, u"procedure Run(const A: Integer)"_s, false},
        {u"procedure Run(A: Integer)"_s, u"procedure Run(var A: Integer)"_s, false},
        {u"procedure Run(A: Integer)"_s, u"procedure Run(A: Int64)"_s, false},
        // Declared apart, only a call without B would be ambiguous.
        {u"procedure Run(A: Integer)"_s, u"procedure Run(A: Integer; B: string = '')"_s, false},
        {u"class constructor Run"_s, u"constructor Run"_s, false},
        // Delphi's type identity: the System unit's aliases and "System." are one type.
        {u"procedure Run(A: Longint)"_s, u"procedure Run(B: Integer)"_s, true},
        {u"procedure Run(out A: string)"_s, u"procedure Run(out A: UnicodeString)"_s, true},
        {u"procedure Run(A: System.Integer)"_s, u"procedure Run(A: integer)"_s, true},
        {u"procedure Run(A: TArray<LongWord>)"_s, u"procedure Run(A: TArray<Cardinal>)"_s, true},
        {u"procedure Run(A: PChar)"_s, u"procedure Run(A: PWideChar)"_s, true},
        {u"procedure Run(A: Integer)"_s, u"procedure Run(A: NativeInt)"_s, false},
        // The number of type parameters tells generic methods apart.
        {u"function Resolve<T>(const Name: string): T"_s,
         u"function Resolve(const Name: string): TValue"_s, false},
        {u"function Body: string"_s, u"function Body<T: class>: T"_s, false},
        {u"function Run<T>(A: T): T"_s, u"function Run<U>(B: U): U"_s, true},
    };
    for (const auto& c : cases) {
        // The two stand in different sections on purpose: overloads belong to the class, so a
        // different visibility does not excuse equal parameters.
        const TMethodList methods = {M(c.first, vPublic), M(c.second, vProtected)};
        EXPECT_EQ(MemberConflicts({}, methods),
                  c.conflicts ? QStringList{identical} : QStringList())
            << c.first.toStdString() << " / " << c.second.toStdString();
    }
}

namespace {

// Assign over ancestors that copy and ancestors that raise: an object of its own class is
// copied, the ancestor's part too where it copies; a user's setter keeps what is written.
constexpr char kAssignProgram[] = R"(program AssignBehaviour;
uses
  SysUtils, Classes, OverPersistent, OverComponent, OverAction, OverStrings, OverCollection;
var
  P1, P2: TOverPersistent;
  C1, C2: TOverComponent;
  A1, A2: TOverAction;
  S1, S2: TOverStrings;
  L1, L2: TOverCollection;
begin
  P1 := TOverPersistent.Create; P2 := TOverPersistent.Create;
  P1.Level := 7; P2.Assign(P1);
  if P2.Level <> 7 then WriteLn('TPersistent: not copied');
  C1 := TOverComponent.Create(nil); C2 := TOverComponent.Create(nil);
  C1.Level := 7; C2.Assign(C1);
  if C2.Level <> 7 then WriteLn('TComponent: not copied');
  A1 := TOverAction.Create(nil); A2 := TOverAction.Create(nil);
  A1.Level := 7; A2.Assign(A1);
  if A2.Level <> 7 then WriteLn('TBasicAction: not copied');
  S1 := TOverStrings.Create; S2 := TOverStrings.Create;
  S1.Level := 7; S1.Add('eins'); S2.Assign(S1);
  if (S2.Level <> 7) or (S2.Count <> 1) then WriteLn('TStringList: not copied');
  L1 := TOverCollection.Create(TCollectionItem); L2 := TOverCollection.Create(TCollectionItem);
  L1.Level := 7; L2.Add; L2.Assign(L1);
  if (L2.Level <> 7) or (L2.Count <> 0) then WriteLn('TCollection: not copied');
  WriteLn('fertig');
end.
)";

} // namespace

// Compiling is not enough here: an inherited call in Assign compiles over TPersistent too, but
// raises an exception when it runs. So the generated units are linked into a small program and
// judged by what it prints.
TEST(UnitBehaviour, assignCallsItsAncestorOnlyWhereThatCopies) {
    // Reported as skipped, because without a compiler nothing at all of this test would have run.
    if (!PascalCompilerAvailable())
        GTEST_SKIP() << "this build runs no Pascal";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The names are bound to the program text above: Persistent gives the unit OverPersistent and
    // the class TOverPersistent, which the program uses literally. A new ancestor needs an entry
    // here and its own unit, variables and check there.
    const std::pair<const char16_t*, const char16_t*> ancestors[] = {
        {u"Persistent", u"TPersistent"},
        {u"Component", u"TComponent"},
        {u"Action", u"TBasicAction"},
        {u"Strings", u"TStringList"},
        {u"Collection", u"TCollection"}};
    for (const auto& [name, ancestor] : ancestors) {
        const QString unit = u"Over"_s + QString::fromUtf16(name);
        // Level is the value that has to travel. Its setter is entered as a user's method, so the
        // copy is seen to work with an accessor that the property did not bring along, and Assign
        // has to be generated with a body that fits the ancestor.
        WriteUnitFile(dir.filePath(unit + u".pas"_s),
                      {u"TOver"_s + QString::fromUtf16(name), QString::fromUtf16(ancestor)}, unit,
                      {}, {P(u"Level: Integer"_s, vPublic)},
                      {M(u"procedure Assign(Source: TPersistent); override;"_s, vPublic),
                       M(u"procedure SetLevel(const Value: Integer);"_s, vPrivate)});
    }
    // Written beside the units, so that the compiler finds them when it resolves the uses clause.
    QFile program(dir.filePath(u"AssignBehaviour.pas"_s));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(kAssignProgram);
    // Flushes the buffered text to disk. The compiler is another process and could otherwise read
    // an empty or cut off program while the file is still open here.
    program.close();
    // Each failed check prints a line of its own, and the last statement prints the expected word.
    // Equality therefore means both that no check complained and that no exception ended the
    // program early. Trimming removes the line end.
    EXPECT_EQ(PascalProgramOutput(program.fileName(), dir.path()).trimmed(), u"fertig"_s);
}

// Add looks only at the entries that share a name with the added one; it must find what a look
// at the whole class finds. Random classes from a small stock of names that collide often.
TEST(AddedMemberConflicts, findWhatTheWholeClassShows) {
    // Beyond doubled names this stock holds pairs that clash only in type: Count: Integer and
    // Size: string read FCount want one field with two types. Two default properties with
    // different index types are in it as well, which may stand together.
    const QStringList propertyTexts = {u"Count: Integer"_s,
                                       u"Count: string"_s,
                                       u"Size: Integer read FCount"_s,
                                       u"Size: string read FCount"_s,
                                       u"Total: Integer read GetCount"_s,
                                       u"Items[I: Integer]: Integer read GetCount"_s,
                                       u"Level: Integer write SetCount"_s,
                                       u"Name2: string read GetName2 write SetName2"_s,
                                       u"Run2: Integer"_s,
                                       u"Tag: TTag"_s,
                                       u"Tags[T: TTag]: string"_s,
                                       u"FCount: Integer"_s,
                                       u"count: Integer"_s,
                                       u"SetCount: Integer"_s,
                                       u"Run: Integer"_s,
                                       u"Lines[I: Integer]: string; default"_s,
                                       u"Names[N: string]: Integer; default"_s};
    // The method TTag bears the name of a type that Tag and Tags use, and Integer2 returns that
    // type, so a search by name also meets words that are types and not members. Run(B: integer =
    // 2) repeats the parameter types of Run(A: Integer).
    const QStringList methodTexts = {u"procedure Run;"_s,
                                     u"procedure Run(A: Integer); overload;"_s,
                                     u"function FCount: Integer;"_s,
                                     u"function GetCount: Integer;"_s,
                                     u"procedure SetCount(const Value: string);"_s,
                                     u"function GetName2: Integer;"_s,
                                     u"procedure TTag;"_s,
                                     u"procedure Count;"_s,
                                     u"function Integer2: TTag;"_s,
                                     u"function Run(B: integer = 2): Boolean;"_s};
    // Seeded with a constant, so the round number in a failure message leads back to the same
    // class in the same build.
    QRandomGenerator random(22);
    // Captures the generator by reference; a copy would replay the same numbers and leave the main
    // sequence where it was.
    const auto visibility = [&random] { return static_cast<TVisibility>(random.bounded(4)); };
    for (int round = 0; round < 2000; ++round) {
        TPropertyList properties;
        TMethodList methods;
        // Up to four properties and, below, up to four methods, taken without any check. The class
        // may thus be empty or already in conflict, which classes built through AddConflicts would
        // never show.
        for (int n = random.bounded(5); n > 0; --n)
            properties.append(
                P(propertyTexts.at(random.bounded(propertyTexts.size())), visibility()));
        for (int n = random.bounded(5); n > 0; --n)
            methods.append(M(methodTexts.at(random.bounded(methodTexts.size())), visibility()));
        // Decides only which of the two entries the first comparison adds. Both are drawn in every
        // round, as the second half needs them together.
        const bool addsProperty = random.bounded(2) == 0;
        const TPropertyInfo property =
            P(propertyTexts.at(random.bounded(propertyTexts.size())), visibility());
        const TMethodInfo method =
            M(methodTexts.at(random.bounded(methodTexts.size())), visibility());

        // Not const, because the removal below uses it up: each old conflict can cancel one equal
        // message and no more.
        QStringList whole = MemberConflicts(properties, methods);
        TPropertyList withProperty = properties;
        TMethodList withMethod = methods;
        (addsProperty ? void(withProperty.append(property)) : void(withMethod.append(method)));
        // Everything wrong with the class after the addition, less what was wrong before. If the
        // class had the message X once and now gives X, X and Y, the first X is cancelled, and X
        // and Y remain as brought in.
        QStringList added = MemberConflicts(withProperty, withMethod);
        // A conflict that the class had counts as brought in as often as it is new.
        added.removeIf([&whole](const QString& c) { return whole.removeOne(c); });
        // Gets the class without the new entry, and exactly one pointer that is not null.
        const QStringList found =
            AddedMemberConflicts(properties, methods, addsProperty ? &property : nullptr,
                                 addsProperty ? nullptr : &method);
        // Compares only whether there is a conflict, not the messages or their number. That is
        // what decides whether an entry is taken.
        ASSERT_EQ(found.isEmpty(), added.isEmpty())
            << "round " << round << ": " << added.join(u" | "_s).toStdString() << " / "
            << found.join(u" | "_s).toStdString();

        // Both at once, as Add checks them: the property first, then the method beside it
        // where the property was taken.
        const TAddConflicts both = AddConflicts(properties, methods, &property, &method);
        // The property's verdict must not depend on the method offered with it, so the combined
        // call has to give exactly this list, messages included.
        const QStringList propertyAlone =
            AddedMemberConflicts(properties, methods, &property, nullptr);
        ASSERT_EQ(both.Property, propertyAlone) << "round " << round;
        // The class the method has to be judged against. A refused property stays out of it: if
        // Count: Integer is refused, procedure Count must not be turned down because of that
        // property, only because of members the class really has.
        TPropertyList afterProperty = properties;
        if (propertyAlone.isEmpty())
            afterProperty.append(property);
        // Here the full lists are compared, since both sides are meant to be the same check made
        // on the same class.
        ASSERT_EQ(both.Method, AddedMemberConflicts(afterProperty, methods, nullptr, &method))
            << "round " << round;
    }
}
