// The tokens of a Delphi unit: words, numbers, strings and symbols, with the blanks, comments
// and compiler directives between them stepped over.
#pragma once

#include <QList>
#include <QStringView>

#include <cstdint>

enum class TTokenKind : std::uint8_t { End, Word, Number, String, Symbol };

// The words the unit reader steers by. Words escaped with "&" are never keywords.
enum class TKeyword : std::uint8_t {
    None,
    // reserved words
    Unit,
    Interface,
    Implementation,
    Initialization,
    Finalization,
    Uses,
    Type,
    Const,
    Var,
    Threadvar,
    Resourcestring,
    Label,
    Exports,
    Procedure,
    Function,
    Constructor,
    Destructor,
    Class,
    Record,
    Object,
    Packed,
    Dispinterface,
    Begin,
    End,
    Case,
    Try,
    Asm,
    Of,
    Property,
    Library,
    // directives: words with a meaning in some places only
    Operator,
    Strict,
    Private,
    Protected,
    Public,
    Published,
    Automated,
    Helper,
    Sealed,
    Abstract,
    Default,
    Forward,
    External,
};

// Whether the word is reserved: it cannot name anything without "&".
inline bool IsReservedKeyword(TKeyword keyword) {
    return keyword != TKeyword::None && keyword < TKeyword::Operator;
}

// The symbols of two characters; "(." and ".)" stand for "[" and "]".
inline constexpr char16_t kAssignSymbol = 0xE000;       // :=
inline constexpr char16_t kRangeSymbol = 0xE001;        // ..
inline constexpr char16_t kLessEqualSymbol = 0xE002;    // <=
inline constexpr char16_t kGreaterEqualSymbol = 0xE003; // >=
inline constexpr char16_t kNotEqualSymbol = 0xE004;     // <>

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    TKeyword Keyword = TKeyword::None;
    char16_t Symbol = 0;
    qsizetype Start = 0;
    qsizetype End = 0;
    // Where the blanks and comments before the token begin: the end of the token before.
    qsizetype GapStart = 0;
    // Whether a compiler directive stands in that gap.
    bool GapHasDirective = false;

    bool Is(char16_t symbol) const { return Kind == TTokenKind::Symbol && Symbol == symbol; }
    bool Is(TKeyword keyword) const { return Keyword == keyword; }
    bool IsName() const { return Kind == TTokenKind::Word && !IsReservedKeyword(Keyword); }
};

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

class TUnitScanner {
public:
    explicit TUnitScanner(QStringView text) : FText(text) {}

    QStringView Text() const { return FText; }
    // The token that begins at or after 'from'.
    TToken Scan(qsizetype from) const;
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

    // Where the comment at 'at' ends (past its closing mark); 'at' when none begins there.
    qsizetype CommentEnd(qsizetype at) const;

    // A statement block that begins at 'from' with "begin" or "asm": where its matching "end"
    // ends, or the text's size when it has none. Only the words that open and close blocks are
    // looked at, so that a routine's body is stepped over at the speed of reading its
    // characters. 'directives' gets the compiler directives in the block.
    qsizetype BlockEnd(qsizetype from, QList<TDirective>& directives) const;

private:
    qsizetype NextDirective(qsizetype from, qsizetype to, TDirective& directive) const;
    TDirective ReadDirective(qsizetype start, qsizetype end) const;

    QStringView FText;
};
