/*
 * Builds the table of class models from which units are generated, compared with golden files and
 * compiled. A row gives the case name, class heading, unit name, description, properties and
 * methods, in the order of the TGeneratorCase fields. The entries are written as Pascal text and
 * turned into model entries by P and M, so a row goes through the model's own entry functions
 * instead of filling their fields by hand. The case name serves twice, as golden file name and as
 * gtest name, so it must be unique and hold only letters and digits.
 */
#include "GeneratorCases.h"

#include "model/EntryRules.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto vPrivate = TVisibility::vPrivate;
constexpr auto vProtected = TVisibility::vProtected;
constexpr auto vPublic = TVisibility::vPublic;
constexpr auto vPublished = TVisibility::vPublished;

// The result is dereferenced without a check, so the text must be a property that
// ParsePropertyEntry accepts.
TPropertyInfo P(const QString& text, TVisibility v) {
    return *ParsePropertyEntry(text, v);
}
// MakeMethodEntry hands back the entry directly, so there is nothing to unwrap here as there is in
// P.
TMethodInfo M(const QString& text, TVisibility v) {
    return MakeMethodEntry(text, v);
}

} // namespace

// A new row also needs its golden, or the comparison runs against an empty text. Empty braces
// stand for no properties or no methods. The last two rows aim at the description: a "}" would end
// a Pascal brace comment early and "{$I" would start an include directive, while the control
// characters and mixed line ends test how the text is carried into the source.
QList<TGeneratorCase> GeneratorCases() {
    return {
        {u"WorkedExample"_s,
         u"TCounter"_s,
         u"CounterUnit"_s,
         u"Zählt Dinge."_s,
         {P(u"Count: Integer"_s, vPublic)},
         {M(u"function Total: Integer"_s, vPublic)}},
        {u"EmptyModel"_s, u"TEmpty"_s, u"EmptyUnit"_s, QString(), {}, {}},
        {u"TwoSettersOneSection"_s,
         u"TPair"_s,
         u"PairUnit"_s,
         QString(),
         {P(u"Left: Integer"_s, vPublic), P(u"Right: string"_s, vPublic)},
         {M(u"procedure Swap"_s, vPublic)}},
        {u"PublishedSimpleTypes"_s,
         u"TLabelled"_s,
         u"LabelledUnit"_s,
         QString(),
         {P(u"Caption: string"_s, vPublished), P(u"Count: Integer"_s, vPublished),
          P(u"Enabled: Boolean"_s, vPublished)},
         {}},
        {u"AllFourSections"_s,
         u"TSections"_s,
         u"SectionsUnit"_s,
         u"Alle vier Abschnitte"_s,
         {P(u"Hidden: Integer"_s, vPrivate), P(u"Inner: Double"_s, vProtected),
          P(u"Open: string"_s, vPublic), P(u"Shown: Boolean"_s, vPublished)},
         {M(u"procedure DoHidden"_s, vPrivate), M(u"procedure DoInner; virtual;"_s, vProtected),
          M(u"function Calc(A: Integer): Integer"_s, vPublic),
          M(u"procedure Click"_s, vPublished)}},
        {u"ConstructorOverride"_s,
         u"TOwned"_s,
         u"OwnedUnit"_s,
         QString(),
         {},
         {M(u"constructor Create(AOwner: TComponent); override;"_s, vPublic)}},
        {u"DestructorOverride"_s,
         u"TCleaner"_s,
         u"CleanerUnit"_s,
         QString(),
         {},
         {M(u"destructor Destroy; override;"_s, vPublic)}},
        {u"FunctionWithParameters"_s,
         u"TCalc"_s,
         u"CalcUnit"_s,
         QString(),
         {},
         {M(u"function Scale(const A, B: Integer; Factor: Double): Double"_s, vPublic)}},
        {u"StaticClassFunction"_s,
         u"TFoo"_s,
         u"FooUnit"_s,
         QString(),
         {},
         {M(u"class function Make: TFoo; static;"_s, vPublic)}},
        {u"OverloadedMethods"_s,
         u"TAdder"_s,
         u"AdderUnit"_s,
         QString(),
         {},
         {M(u"procedure Add(Value: Integer); overload;"_s, vPublic),
          M(u"procedure Add(const Value: string); overload;"_s, vPublic)}},
        {u"VirtualAbstract"_s,
         u"TShape"_s,
         u"ShapeUnit"_s,
         QString(),
         {},
         {M(u"procedure Paint; virtual; abstract;"_s, vProtected)}},
        {u"ClosingSemicolon"_s,
         u"TRunner"_s,
         u"RunnerUnit"_s,
         QString(),
         {},
         {M(u"procedure Run;"_s, vPublic)}},
        {u"InheritedProcedure"_s,
         u"TLoader"_s,
         u"LoaderUnit"_s,
         QString(),
         {},
         {M(u"procedure Loaded; override; // ruft inherited auf"_s, vProtected)}},
        {u"DescriptionWithBraces"_s,
         u"TNotes"_s,
         u"NotesUnit"_s,
         u"Zählt {alle} Dinge } und mehr.\r\nÄußerst wichtig: }{$I nicht.inc}\r\n  Ende {"_s,
         {P(u"Text: string"_s, vPublic)},
         {}},
        {u"DescriptionWithControlCharacters"_s,
         u"TRaw"_s,
         u"RawUnit"_s,
         u"$I x.inc"_s + QChar(0x1A) + u"nach Strg+Z"_s + QChar(0) + u"\tTab\rCR\nLF\r\n(* *) //"_s,
         {},
         {M(u"procedure Run"_s, vPublic)}},
    };
}
