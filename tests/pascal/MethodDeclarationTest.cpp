// Reading a method heading: the parts the generator writes a body's header from, parameter
// groups, directives, and the comments and strings the reader steps over.
#include "pascal/MethodDeclaration.h"

#include "entries/EntryRules.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One heading and the parts expected from it. The cases fill the fields by position, so a new
// field or a changed order shifts the values in the whole list below. An empty value means that
// the heading has no such part.
struct HeadingCase {
    QString declaration;
    QString head; // from "class" or the kind to the end of the kind
    // Attributes before the heading are not part of it: "[Weak] destructor Destroy" expects
    // "destructor" alone.
    QString name;
    QString typeParameters;
    // Kept exactly as typed, with blanks and comments: " : Int64" begins with the blank behind the
    // name and ends before the blank in front of the ";".
    QString tail; // from the name's end to the signature's end
    QString resultType;
    QString directives; // the directive words, blank-separated
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HeadingCase. Without it a failing case would be shown as raw bytes instead of its heading.
void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.declaration.toStdString();
}

// Adds no state of its own; it only ties the parameter type to the TEST_P and its instantiation,
// which must both name it.
class ReadMethodDeclarationTest : public testing::TestWithParam<HeadingCase> {};

} // namespace

TEST_P(ReadMethodDeclarationTest, findsEachPartInTheText) {
    const HeadingCase& c = GetParam();
    const auto d = ReadMethodDeclaration(c.declaration);
    // Ends the case here if nothing was read, since the checks that follow dereference d.
    ASSERT_TRUE(d.has_value());
    const QStringView text = c.declaration;
    // Start and KindEnd are offsets into the declaration as it was passed in, not into a trimmed
    // copy. In "  function Total : Int64 ;  " they are 2 and 10, which cuts out "function".
    EXPECT_EQ(text.sliced(d->Start, d->KindEnd - d->Start), c.head);
    EXPECT_EQ(d->Name, c.name);
    QStringList typeParameters;
    for (QStringView name : d->TypeParameters)
        typeParameters.append(name.toString());
    EXPECT_EQ(typeParameters.join(u", "_s), c.typeParameters);
    // NameEnd lies behind the type parameter list where there is one, so "Pick<TService: class;
    // TDecorator: class>(const A: TService): TDecorator" has a tail that begins at "(". In "
    // function Total : Int64 ;  " the tail runs from 16 to 24.
    EXPECT_EQ(text.sliced(d->NameEnd, d->SignatureEnd - d->NameEnd), c.tail);
    EXPECT_EQ(d->ResultType, c.resultType);
    QStringList directives;
    for (const TMethodDirective& directive : d->Directives)
        directives.append(directive.Word.toString());
    // The words keep their typed letter case, as "Override" shows, and a directive's argument is
    // not part of its word: "message WM_PAINT" gives "message" only.
    EXPECT_EQ(directives.join(u' '), c.directives);
}

// Each entry becomes a test of its own, so one heading that fails does not keep the others from
// running.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMethodDeclarationTest,
    testing::Values(
        HeadingCase{u"function Total: Integer"_s,
                    u"function"_s,
                    u"Total"_s,
                    {},
                    u": Integer"_s,
                    u"Integer"_s,
                    {}},
        HeadingCase{u"  function Total : Int64 ;  "_s,
                    u"function"_s,
                    u"Total"_s,
                    {},
                    u" : Int64"_s,
                    u"Int64"_s,
                    {}},
        HeadingCase{u"function Get(const S: string = ';)'): TList<Integer>; inline;"_s,
                    u"function"_s,
                    u"Get"_s,
                    {},
                    u"(const S: string = ';)'): TList<Integer>"_s,
                    u"TList<Integer>"_s,
                    u"inline"_s},
        HeadingCase{u"class function Make: TFoo; static;"_s,
                    u"class function"_s,
                    u"Make"_s,
                    {},
                    u": TFoo"_s,
                    u"TFoo"_s,
                    u"static"_s},
        HeadingCase{u"[Weak] destructor Destroy; override;"_s,
                    u"destructor"_s,
                    u"Destroy"_s,
                    {},
                    {},
                    {},
                    u"override"_s},
        HeadingCase{u"procedure Loaded; Override; // Kommentar"_s,
                    u"procedure"_s,
                    u"Loaded"_s,
                    {},
                    {},
                    {},
                    u"Override"_s},
        // The ";" between constrained type parameters does not end the signature, and the
        // colon of a constraint is no result type.
        HeadingCase{u"function Pick<TService: class; TDecorator: class>(const A: TService): "
                    u"TDecorator;"_s,
                    u"function"_s,
                    u"Pick"_s,
                    u"TService, TDecorator"_s,
                    u"(const A: TService): TDecorator"_s,
                    u"TDecorator"_s,
                    {}},
        HeadingCase{u"procedure Sort <K, V: record; C: IComparer<K>, constructor> "
                    u"(var A: TArray<K>)"_s,
                    u"procedure"_s,
                    u"Sort"_s,
                    u"K, V, C"_s,
                    u" (var A: TArray<K>)"_s,
                    {},
                    {}},
        // Comments and strings hold no ";" that ends anything, and no quote that opens one.
        HeadingCase{u"procedure Old; deprecated 'x;abstract;y';"_s,
                    u"procedure"_s,
                    u"Old"_s,
                    {},
                    {},
                    {},
                    u"deprecated"_s},
        HeadingCase{u"procedure Run { it's; virtual } (A: Integer); (* ; *) virtual;"_s,
                    u"procedure"_s,
                    u"Run"_s,
                    {},
                    u" { it's; virtual } (A: Integer)"_s,
                    {},
                    u"virtual"_s},
        HeadingCase{u"procedure WMPaint(var Message: TWMPaint); message WM_PAINT;"_s,
                    u"procedure"_s,
                    u"WMPaint"_s,
                    {},
                    u"(var Message: TWMPaint)"_s,
                    {},
                    u"message"_s}));

TEST(ReadMethodDeclaration, readsTheParameterGroupsAsDeclared) {
    // Five groups that declare six parameters: the first group names two, "Buffer" and "Obj" have
    // no type, and only the last has a default value.
    const QString text = u"procedure Log(const Section, Ident: string; var Buffer; "
                         u"out Obj; Values: array of const; Tag: Integer = $FF + 1)"_s;
    const auto d = ReadMethodDeclaration(text);
    ASSERT_TRUE(d.has_value());
    // Stops the test before the at() calls below, which would go out of range with fewer groups.
    ASSERT_EQ(d->Parameters.size(), 5);
    EXPECT_EQ(d->Parameters.at(0).Modifier, u"const"_s);
    EXPECT_EQ(d->Parameters.at(0).Names, (QList<QStringView>{u"Section", u"Ident"}));
    EXPECT_EQ(d->Parameters.at(0).Type, u"string"_s);
    EXPECT_TRUE(d->Parameters.at(1).Type.isEmpty());
    EXPECT_EQ(d->Parameters.at(3).Type, u"array of const"_s);
    // The default value is the source text, not its result: "$FF + 1" is not worked out to 256.
    EXPECT_EQ(d->Parameters.at(4).DefaultValue, u"$FF + 1"_s);
    QStringList names;
    // ParameterList gives one entry for each name where Parameters gives one for each group, so
    // "const Section, Ident: string" counts twice and the order of declaration is kept.
    for (const TParameter& parameter : d->ParameterList())
        names.append(parameter.Name.toString());
    EXPECT_EQ(names, (QStringList{u"Section"_s, u"Ident"_s, u"Buffer"_s, u"Obj"_s, u"Values"_s,
                                  u"Tag"_s}));
}

TEST(ReadMethodDeclaration, placesTheEndOfTheCodeBeforeAClosingComment) {
    const QString text = u"procedure Run; virtual { neu } // Kommentar"_s;
    const auto d = ReadMethodDeclaration(text);
    ASSERT_TRUE(d.has_value());
    // The end lies right behind the last word of code, here at 22. The two comments and the blanks
    // around them are left outside, so text put in at CodeEnd would not land in a comment.
    EXPECT_EQ(QStringView(text).first(d->CodeEnd), u"procedure Run; virtual"_s);
}

// A project file may hold line breaks in a declaration; the unit writes it on one line.
TEST(ReadMethodDeclaration, takesLineBreaksOnlyWhereTheyCanBecomeBlanks) {
    // On one line the "//" comment would swallow "virtual;". In the next check nothing follows the
    // comment but the break itself, so nothing can be lost.
    EXPECT_FALSE(ReadMethodDeclaration(u"procedure Run; // c\r\nvirtual;"_s).has_value());
    EXPECT_TRUE(ReadMethodDeclaration(u"procedure Run; virtual; // c\r\n"_s).has_value());
    // A string literal cannot run over a line's end, and a blank in place of the break would
    // change its value. Between parameters or inside a brace comment, as in the next check, a
    // blank changes nothing.
    EXPECT_FALSE(ReadMethodDeclaration(u"procedure Run(S: string = 'a\r\nb');"_s).has_value());
    EXPECT_TRUE(ReadMethodDeclaration(u"procedure Run(A: Integer;\r\n  B: { x\r\n } string);"_s)
                    .has_value());
}

TEST(ReadParameterText, readsAStoredIndexList) {
    // The text comes without the brackets around it, unlike the parameter list in a method
    // heading.
    const QList<TParameterGroup> groups =
        ReadParameterText(u"ACol, ARow: Integer; const S: string"_s);
    // Two groups and three parameters: "ACol, ARow" is one group and becomes two entries when
    // flattened.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(FlatParameters(groups).size(), 3);
    EXPECT_TRUE(ReadParameterText(u""_s).isEmpty());
    // A ";" with no group behind it makes the whole text unreadable, and the group before it is
    // not returned either. The result is empty, as for empty text, so the list alone does not tell
    // the two apart.
    EXPECT_TRUE(ReadParameterText(u"A: Integer;"_s).isEmpty());
}

// A default value or a directive's argument nested deeper than any code is no declaration,
// however deep: it is refused, never read until the stack runs out.
TEST(ReadMethodDeclaration, aValueNestedDeeperThanAnyCodeIsRefused) {
    // Puts 'depth' openings and closings around a 1: "(" and ")" at depth 2 give "procedure A(X:
    // Integer = ((1))".
    const auto nested = [](const QString& open, const QString& close, int depth) {
        return u"procedure A(X: Integer = "_s + open.repeated(depth) + u"1"_s +
               close.repeated(depth) + u")"_s;
    };
    // Each pair nests through another form of expression. "@" has nothing to close it, so its
    // depth comes from repeated prefixes alone, and "not (" adds a prefix and a bracket on each
    // level.
    for (const auto& [open, close] :
         {std::pair{u"("_s, u")"_s}, std::pair{u"["_s, u"]"_s}, std::pair{u"not ("_s, u")"_s},
          std::pair{u"@"_s, u""_s}, std::pair{u"Integer("_s, u")"_s}}) {
        SCOPED_TRACE(open.toStdString());
        // The limit must leave room for ordinary code, so ten levels are still read.
        EXPECT_TRUE(ReadMethodDeclaration(nested(open, close, 10)).has_value());
        // The first depth checks the limit just past its edge, the second that the refusal comes
        // early enough to spare the stack.
        for (const int depth : {kDeepestNesting + 1, 100'000})
            EXPECT_FALSE(IsMethodDeclaration(nested(open, close, depth))) << depth;
    }
    // A directive's argument is an expression too and has to keep to the same limit as a default
    // value.
    EXPECT_FALSE(IsMethodDeclaration(u"procedure WMPaint(var M: TMessage); message "_s +
                                     u"("_s.repeated(100'000) + u"1"_s + u")"_s.repeated(100'000)));
}
