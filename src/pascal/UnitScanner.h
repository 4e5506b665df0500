// The tokens of a Delphi unit with what the unit reader needs beyond them: the compiler
// directives in the gaps, and the end of a statement block found quickly.
#pragma once

#include "pascal/PascalLexer.h"

#include <QList>
#include <QStringView>

#include <cstdint>

// A compiler directive, "{$IFDEF X}" or "(*$M+*)", as far as the unit reader needs it.
struct TDirective {
    enum class TKind : std::uint8_t {
        Other,
        OpenConditional,    // IF, IFDEF, IFNDEF, IFOPT
        ElseConditional,    // ELSE, ELSEIF
        CloseConditional,   // ENDIF, IFEND
        TypeInformationOn,  // M+, TYPEINFO ON
        TypeInformationOff, // M-, TYPEINFO OFF
        Include,            // I file, INCLUDE file: never followed
    };
    TKind Kind = TKind::Other;
    qsizetype Start = 0;
    qsizetype End = 0;
};

class TUnitScanner : public TPascalLexer {
public:
    explicit TUnitScanner(QStringView text) : TPascalLexer(text) {}

    // Calls 'visit' with each directive between 'from' and 'to' (a gap that Scan stepped over).
    template <typename TVisit>
    void VisitDirectives(qsizetype from, qsizetype to, TVisit visit) const {
        while (from < to) {
            TDirective directive;
            from = NextDirective(from, to, directive);
            if (directive.End > directive.Start)
                visit(directive);
        }
    }

    // A statement block that begins at 'from' with "begin" or "asm": where its matching "end"
    // ends, or the text's size when it has none. Only the words that open and close blocks are
    // looked at, so that a routine's body is stepped over at the speed of reading its
    // characters. 'directives' gets the compiler directives in the block.
    qsizetype BlockEnd(qsizetype from, QList<TDirective>& directives) const;

    // Which branch of a conditional block the depth of a statement block follows.
    enum class TBranchTaken : std::uint8_t { First, Last };

private:
    qsizetype BlockEnd(qsizetype from, QList<TDirective>& directives, TBranchTaken taken) const;
    qsizetype NextDirective(qsizetype from, qsizetype to, TDirective& directive) const;
    TDirective ReadDirective(qsizetype start, qsizetype end) const;
};
