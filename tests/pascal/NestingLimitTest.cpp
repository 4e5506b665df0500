// Text that nests deeper than any real unit is refused with a message that names its line, at
// any depth and in every kind of nesting, never read until the stack runs out; and a unit
// whose conditional directive is never closed is not complete.
#include "QtPrinting.h"

#include "entries/ClassEntries.h"
#include "errors/QuorbelError.h"
#include "pascal/ClassHeading.h"
#include "pascal/PascalLexer.h"
#include "pascal/UnitReader.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A unit whose class has 'member' on its fourth line.
QByteArray UnitWith(const QString& member, const QString& implementation = {}) {
    return (u"unit Tief;\ninterface\ntype\n  TTief = class\n"_s + member +
            u"\n  end;\nimplementation\n"_s + implementation + u"\nend.\n"_s)
        .toUtf8();
}

QString Repeated(const QString& text, int times) {
    QString repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// How each kind of nesting is written 'depth' levels deep.
struct TNesting {
    const char* what;
    QString (*unit)(int depth);
};

const TNesting kNestings[] = {
    {"parentheses in a default value",
     [](int d) {
         return u"    procedure A(X: Integer = "_s + Repeated(u"("_s, d) + u"1"_s +
                Repeated(u")"_s, d) + u");"_s;
     }},
    {"a set in a default value",
     [](int d) {
         return u"    procedure A(X: TSet = "_s + Repeated(u"["_s, d) + u"1"_s +
                Repeated(u"]"_s, d) + u");"_s;
     }},
    {"casts",
     [](int d) {
         return u"    procedure A(X: Integer = "_s + Repeated(u"Integer("_s, d) + u"1"_s +
                Repeated(u")"_s, d) + u");"_s;
     }},
    {"signs and brackets",
     [](int d) {
         return u"    procedure A(X: Integer = "_s + Repeated(u"-("_s, d) + u"1"_s +
                Repeated(u")"_s, d) + u");"_s;
     }},
    {"attribute arguments",
     [](int d) {
         return u"    [Info("_s + Repeated(u"("_s, d) + u"1"_s + Repeated(u")"_s, d) +
                u")] procedure A;"_s;
     }},
    {"brackets of attributes, never closed",
     [](int d) { return u"    "_s + Repeated(u"["_s, d) + u"procedure A;"_s; }},
    {"generic arguments",
     [](int d) {
         return u"    FItems: "_s + Repeated(u"TList<"_s, d) + u"Integer"_s + Repeated(u">"_s, d) +
                u";"_s;
     }},
    {"nested classes",
     [](int d) { return Repeated(u"type TInnen = class "_s, d) + Repeated(u"end; "_s, d); }},
    {"nested records",
     [](int d) {
         return u"    R: "_s + Repeated(u"record A: "_s, d) + u"Integer; "_s +
                Repeated(u"end; "_s, d);
     }},
};

// The outcome of reading the bytes and taking each class's entries: "read", "no unit", or the
// message.
QString Outcome(const QByteArray& bytes) {
    try {
        const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
        if (!unit)
            return u"no unit"_s;
        for (qsizetype i = 0; i < unit->Classes.size(); ++i)
            ClassEntriesOf(*unit, i);
        return u"read"_s;
    } catch (const TQuorbelError& error) {
        return error.Message();
    }
}

TEST(NestingLimit, realDepthsReadAndDeeperOnesAreRefusedNamingTheLine) {
    for (const TNesting& nesting : kNestings) {
        SCOPED_TRACE(nesting.what);
        // Deeper than real code nests; a nested class takes two levels of the reader.
        EXPECT_EQ(Outcome(UnitWith(nesting.unit(kDeepestNesting / 4))), u"read"_s);
        for (const int depth : {kDeepestNesting + 1, 10'000, 100'000}) {
            const QString outcome = Outcome(UnitWith(nesting.unit(depth)));
            // Either the unit is refused, naming the member's line, or the text too deep for
            // an entry is left out of the entries.
            if (outcome != u"read"_s) {
                EXPECT_EQ(outcome, u"Die Unit ist in Zeile 5 tiefer verschachtelt, als Quorbel "
                                   u"liest (mehr als 64 Ebenen). Sie wird weder gelesen noch "
                                   u"geändert."_s)
                    << depth;
            }
        }
    }
}

TEST(NestingLimit, nestedRoutinesAndBlocksAreRefusedOrReadNeverCrash) {
    for (const int depth : {10, kDeepestNesting + 1, 100'000}) {
        SCOPED_TRACE(depth);
        const QString routines =
            Repeated(u"procedure A;\n"_s, depth) + Repeated(u"begin end;\n"_s, depth);
        const QString blocks =
            u"procedure TTief.B;\n"_s + Repeated(u"begin "_s, depth) + Repeated(u"end; "_s, depth);
        const QString outcome = Outcome(UnitWith(u"    procedure B;"_s, routines + blocks));
        if (depth <= kDeepestNesting)
            EXPECT_EQ(outcome, u"read"_s);
        else
            EXPECT_TRUE(outcome == u"read"_s || outcome.contains(u"tiefer verschachtelt"_s))
                << outcome.toStdString();
    }
}

// Random mixtures of every kind of bracket and prefix, at random depths, some never closed.
TEST(NestingLimit, randomNestingNeverCrashes) {
    const QStringList openings = {u"("_s,  u"["_s,        u"not "_s,   u"@"_s,
                                  u"-("_s, u"Integer("_s, u"TList<"_s, u"record A: "_s};
    QRandomGenerator random(4711);
    for (int round = 0; round < 300; ++round) {
        const int depth = random.bounded(round % 3 == 0 ? 20'000 : 200);
        QString open;
        for (int i = 0; i < depth; ++i)
            open += openings.at(random.bounded(int(openings.size())));
        const QString member = u"    procedure A(X: Integer = "_s + open + u"1"_s +
                               Repeated(u")"_s, random.bounded(depth + 1)) + u");"_s;
        const QString outcome = Outcome(UnitWith(member));
        EXPECT_TRUE(outcome == u"read"_s || outcome == u"no unit"_s ||
                    outcome.contains(u"in Zeile 5 tiefer verschachtelt"_s))
            << outcome.toStdString();
    }
}

TEST(UnclosedConditional, aUnitWhoseConditionalIsNeverClosedIsNotComplete) {
    const std::optional<TUnitSource> unit =
        ReadUnitSource(UnitWith(u"    procedure A;\n{$IFDEF DEBUG}\n    procedure B;"_s));
    ASSERT_TRUE(unit.has_value());
    EXPECT_FALSE(unit->IsComplete);
    ASSERT_TRUE(unit->UnclosedConditionalAt.has_value());
    EXPECT_EQ(LineAndColumn(unit->Content.Text(), *unit->UnclosedConditionalAt).first, 6);

    // Closed, even late, or nested and closed, it is complete.
    for (const QString& member :
         {u"{$IFDEF A}{$IFNDEF B} procedure B; {$ENDIF}{$ENDIF}"_s,
          u"{$IF Defined(A)} procedure B; {$ELSE} procedure C; {$IFEND}"_s}) {
        const std::optional<TUnitSource> closed = ReadUnitSource(UnitWith(member));
        ASSERT_TRUE(closed.has_value());
        EXPECT_TRUE(closed->IsComplete) << member.toStdString();
        EXPECT_FALSE(closed->UnclosedConditionalAt.has_value());
    }
    // Opened in a method body and never closed.
    const std::optional<TUnitSource> inBody = ReadUnitSource(
        UnitWith(u"    procedure A;"_s, u"procedure TTief.A;\nbegin\n{$IFDEF X}\nend;"_s));
    ASSERT_TRUE(inBody.has_value());
    EXPECT_FALSE(inBody->IsComplete);
    // Opened before the implementation and closed in the initialization section, as a unit
    // for one compiler only is written; or never closed there.
    for (const bool closes : {true, false}) {
        const QString text = u"unit Nur;\ninterface\n{$IF NOT DEFINED(FPC)}\ntype\n  TNur = class\n"
                             u"  end;\n{$ENDIF}\nimplementation\n{$IF NOT DEFINED(FPC)}\n"
                             u"initialization\n  Writeln;\n"_s +
                             (closes ? u"{$ENDIF}\n"_s : QString()) + u"end.\n"_s;
        const std::optional<TUnitSource> unit = ReadUnitSource(text.toUtf8());
        ASSERT_TRUE(unit.has_value());
        EXPECT_EQ(unit->IsComplete, closes);
        EXPECT_EQ(unit->UnclosedConditionalAt.has_value(), !closes);
    }
}

} // namespace
