// Reading a method declaration: header parts, type parameters, result type, directives and
// parameter names.
#include "generator/Declaration.h"

#include <QString>

#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// One declaration and the parts ReadDeclaration must find in it. Rows fill the fields by position,
// so a row that sets isOverride has to spell out isAbstract before it, and a new field belongs at
// the end.
struct DeclarationCase {
    QString declaration;
    QString head;
    QString name;
    // The names alone, joined by a comma and a space, with the constraints dropped: "K, V: record;
    // C: IComparer<K>, constructor" gives "K, V, C".
    QString typeParameters;
    // Parameters and result as written, from behind the name or type parameters up to the
    // semicolon that ends the signature. Space in front stays, space behind goes: " : Int64 ;  "
    // gives " : Int64". A semicolon in parentheses or in a string does not end it.
    QString tail;
    QString resultType;
    // The directive counts as a whole word in any letter case: ABSTRACT sets the flag, abstractly
    // does not.
    bool isAbstract = false;
    bool isOverride = false;
};

class ReadDeclarationTest : public testing::TestWithParam<DeclarationCase> {};

TEST_P(ReadDeclarationTest, splitsTheSignature) {
    const DeclarationCase& c = GetParam();
    const TDeclarationParts parts = ReadDeclaration(c.declaration);
    EXPECT_EQ(parts.Head, c.head);
    EXPECT_EQ(parts.Name, c.name);
    EXPECT_EQ(parts.TypeParameters, c.typeParameters);
    EXPECT_EQ(parts.Tail, c.tail);
    EXPECT_EQ(parts.ResultType, c.resultType);
    EXPECT_EQ(parts.IsAbstract, c.isAbstract);
    EXPECT_EQ(parts.IsOverride, c.isOverride);
}

// No name generator is given, so gtest numbers the rows from 0, and a row put in the middle shifts
// the names of those after it. Text without a leading keyword, such as "Run; virtual", must leave
// the text parts empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDeclarationTest,
    testing::Values(
        DeclarationCase{u"function Total: Integer"_s, u"function"_s, u"Total"_s, QString(),
                        u": Integer"_s, u"Integer"_s},
        DeclarationCase{u"  function Total : Int64 ;  "_s, u"function"_s, u"Total"_s, QString(),
                        u" : Int64"_s, u"Int64"_s},
        DeclarationCase{u"function Scale(A: Integer; B: Double): Double; virtual;"_s, u"function"_s,
                        u"Scale"_s, QString(), u"(A: Integer; B: Double): Double"_s, u"Double"_s},
        DeclarationCase{u"function Get(const S: string = ';)'): TList<Integer>; inline;"_s,
                        u"function"_s, u"Get"_s, QString(),
                        u"(const S: string = ';)'): TList<Integer>"_s, u"TList<Integer>"_s},
        DeclarationCase{u"class function Make: TFoo; static;"_s, u"class function"_s, u"Make"_s,
                        QString(), u": TFoo"_s, u"TFoo"_s},
        DeclarationCase{u"procedure Paint; virtual; ABSTRACT;"_s, u"procedure"_s, u"Paint"_s,
                        QString(), QString(), QString(), true},
        DeclarationCase{u"procedure Draw(Canvas: TCanvas); virtual; abstractly"_s, u"procedure"_s,
                        u"Draw"_s, QString(), u"(Canvas: TCanvas)"_s, QString()},
        DeclarationCase{u"function NoResult(A: Integer)"_s, u"function"_s, u"NoResult"_s, QString(),
                        u"(A: Integer)"_s, QString()},
        DeclarationCase{u"procedure Loaded; Override; // Kommentar"_s, u"procedure"_s, u"Loaded"_s,
                        QString(), QString(), QString(), false, true},
        // The ";" between constrained type parameters does not end the signature, and the
        // colon of a constraint is no result type.
        DeclarationCase{u"function Body<T: class>: T; overload;"_s, u"function"_s, u"Body"_s,
                        u"T"_s, u": T"_s, u"T"_s},
        DeclarationCase{
            u"function Pick<TService: class; TDecorator: class>(const A: TService): TDecorator;"_s,
            u"function"_s, u"Pick"_s, u"TService, TDecorator"_s,
            u"(const A: TService): TDecorator"_s, u"TDecorator"_s},
        DeclarationCase{
            u"procedure Sort <K, V: record; C: IComparer<K>, constructor> (var A: TArray<K>)"_s,
            u"procedure"_s, u"Sort"_s, u"K, V, C"_s, u" (var A: TArray<K>)"_s, QString()},
        DeclarationCase{u"Run; virtual"_s, QString(), QString(), QString(), QString(), QString()},
        DeclarationCase{u"Run"_s, QString(), QString(), QString(), QString(), QString()}));

// The input is a tail in the form ReadDeclaration gives. Modifiers are skipped in any letter case,
// yet "constant" is a name, as it merely begins like one.
TEST(ParameterNames, namesEveryParameterInOrder) {
    const QList<std::pair<QString, QStringList>> cases = {
        {u": Integer"_s, {}},
        {u"()"_s, {}},
        {u"(Obj: TObject): Boolean"_s, {u"Obj"_s}},
        {u"(const Section, Ident: string; Default: Longint): Longint"_s,
         {u"Section"_s, u"Ident"_s, u"Default"_s}},
        {u" (constref IID: TGUID; out Obj): HResult"_s, {u"IID"_s, u"Obj"_s}},
        {u"(var Message; CONST [ref] Item: TItem; Sep: string = ';:)'; constant: Integer)"_s,
         {u"Message"_s, u"Item"_s, u"Sep"_s, u"constant"_s}}};
    for (const auto& [tail, names] : cases) {
        QStringList found;
        // Read as views, which own no characters, so the names are copied into strings before the
        // comparison.
        for (QStringView name : ParameterNames(tail))
            found.append(name.toString());
        EXPECT_EQ(found, names) << tail.toStdString();
    }
}
