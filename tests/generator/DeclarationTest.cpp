// Reading a method declaration: header parts, result type and the abstract directive.
#include "generator/Declaration.h"

#include <QString>

#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

struct DeclarationCase {
    QString declaration;
    QString head;
    QString rest;
    QString resultType;
    bool isAbstract;
};

class ReadDeclarationTest : public testing::TestWithParam<DeclarationCase> {};

TEST_P(ReadDeclarationTest, splitsTheSignature) {
    const DeclarationCase& c = GetParam();
    const TDeclarationParts parts = ReadDeclaration(c.declaration);
    EXPECT_EQ(parts.Head, c.head);
    EXPECT_EQ(parts.Rest, c.rest);
    EXPECT_EQ(parts.ResultType, c.resultType);
    EXPECT_EQ(parts.IsAbstract, c.isAbstract);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDeclarationTest,
    testing::Values(
        DeclarationCase{u"function Total: Integer"_s, u"function"_s, u"Total: Integer"_s,
                        u"Integer"_s, false},
        DeclarationCase{u"  function Total : Int64 ;  "_s, u"function"_s, u"Total : Int64"_s,
                        u"Int64"_s, false},
        DeclarationCase{u"function Scale(A: Integer; B: Double): Double; virtual;"_s, u"function"_s,
                        u"Scale(A: Integer; B: Double): Double"_s, u"Double"_s, false},
        DeclarationCase{u"function Get(const S: string = ';)'): TList<Integer>; inline;"_s,
                        u"function"_s, u"Get(const S: string = ';)'): TList<Integer>"_s,
                        u"TList<Integer>"_s, false},
        DeclarationCase{u"class function Make: TFoo; static;"_s, u"class function"_s,
                        u"Make: TFoo"_s, u"TFoo"_s, false},
        DeclarationCase{u"procedure Paint; virtual; ABSTRACT;"_s, u"procedure"_s, u"Paint"_s,
                        QString(), true},
        DeclarationCase{u"procedure Draw(Canvas: TCanvas); virtual; abstractly"_s, u"procedure"_s,
                        u"Draw(Canvas: TCanvas)"_s, QString(), false},
        DeclarationCase{u"function NoResult(A: Integer)"_s, u"function"_s,
                        u"NoResult(A: Integer)"_s, QString(), false},
        DeclarationCase{u"Run; virtual"_s, QString(), QString(), QString(), false},
        DeclarationCase{u"Run"_s, QString(), QString(), QString(), false}));
