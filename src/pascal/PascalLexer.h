// The one tokenizer of Object Pascal: what a word, a number, a string, a comment and a compiler
// directive are, which words are reserved and which are directives. The entry rules, the unit
// reader and the update read Pascal through it and by no rules of their own.
#pragma once

#include <QStringView>

#include <cstdint>

enum class TTokenKind : std::uint8_t { End, Word, Number, String, Symbol };

// Real code nests a few levels: types in types, routines in routines, brackets in brackets,
// operators in a constant. A reader stops at a text that nests deeper, rather than read it on
// the stack until the stack runs out.
inline constexpr int kDeepestNesting = 64;

// The words readers steer by. Words escaped with "&" are never keywords.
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
    String,
    Inline,
    To,
    For,
    OtherReserved, // the rest of Delphi's reserved words: "and", "nil", "while", ...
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

// The keyword that 'word' is, in any letter case; None for any other word and for "&word".
TKeyword KeywordOf(QStringView word);

// Whether 'word' is one of Delphi's reserved words, in any letter case; such a word names
// something only when "&" stands before it.
inline bool IsReservedWord(QStringView word) {
    return IsReservedKeyword(KeywordOf(word));
}

// Where a directive may stand. A word may be a directive in several places.
enum TDirectivePlace : std::uint8_t {
    kMethodDirective = 1,   // after a method's or routine's heading: "virtual", "cdecl"
    kPropertyDirective = 2, // in a property declaration: "read", "stored"
    kHintDirective = 4,     // "deprecated", "platform", "experimental", "library"
    kOldDirective = 8,      // kept for old code only: "far", "near", "export", "assembler"
    kRoutineDirective = 16, // after a routine's heading only: "external", "forward", ...
    kOtherDirective = 32,   // "absolute", "out"
};

// Where 'word' is one of Delphi's directives, in any letter case: a mask of TDirectivePlace, 0
// for any other word. Directives may name members, but a type of such a name is a slip.
std::uint8_t DirectivePlaces(QStringView word);

inline bool IsDirective(QStringView word) {
    return DirectivePlaces(word) != 0;
}

// Whether a word may end a method's or routine's heading after its ";" ("overload;",
// "external 'lib' name 'x';"), old directives included.
inline bool IsMethodDirective(QStringView word) {
    return (DirectivePlaces(word) &
            (kMethodDirective | kHintDirective | kOldDirective | kRoutineDirective)) != 0;
}

// Identifiers: Unicode letters and "_" begin one; letters, digits, "_" and combining marks go on.
// A character beyond the Basic Multilingual Plane counts by its code point.
bool IsIdentifierPart(QChar c);
// How many code units of 'text' at 'at' one identifier character takes (2 for a surrogate
// pair), 0 when none stands there.
qsizetype IdentifierStartLength(QStringView text, qsizetype at);
qsizetype IdentifierPartLength(QStringView text, qsizetype at);

// Whether a number token is one Delphi reads: "12", "1.5", "2E10", "1.5e-3", "$FF", "%101",
// "&17"; not "12ab", "$G" or "1e". And whether it is a real number ("1.5", "2E10").
bool IsWellFormedNumber(QStringView number);
bool IsRealNumber(QStringView number);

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
    // A string whose quoted part ends at its line's end, or a comment in the gap that runs to
    // the end of the text: the compiler refuses both.
    bool Unclosed = false;

    bool Is(char16_t symbol) const { return Kind == TTokenKind::Symbol && Symbol == symbol; }
    bool Is(TKeyword keyword) const { return Keyword == keyword; }
    bool IsName() const { return Kind == TTokenKind::Word && !IsReservedKeyword(Keyword); }
};

// A comment at a place: "{ }", "(* *)", "//" to the line's end; "{$...}" and "(*$...*)" are
// compiler directives. An unclosed comment runs to the end of the text.
struct TComment {
    qsizetype End = 0; // past its closing mark; the place itself when no comment begins there
    bool IsDirective = false;
    bool IsLine = false;
    bool Closed = true;
};

class TPascalLexer {
public:
    explicit TPascalLexer(QStringView text) : FText(text) {}

    QStringView Text() const { return FText; }
    // The token that begins at or after 'from', with the blanks and comments before it stepped
    // over.
    TToken Scan(qsizetype from) const {
        TToken token;
        ScanInto(from, token);
        return token;
    }
    // Scan into a token kept by the caller: a reader that steps through a unit token by token
    // overwrites its current one in place.
    void ScanInto(qsizetype from, TToken& token) const;
    TComment CommentAt(qsizetype at) const;
    // Where the comment at 'at' ends (past its closing mark); 'at' when none begins there.
    qsizetype CommentEnd(qsizetype at) const { return CommentAt(at).End; }
    // Where the string literal at 'at' ends: quoted parts, "'It''s'", and character codes, "#13",
    // "#$0D"; 'at' when none begins there. 'closed' is false when a quoted part ends at its
    // line's end or the text's.
    qsizetype StringEnd(qsizetype at, bool* closed = nullptr) const;
    // Where the identifier at 'at', with a leading "&", ends; 'at' when none begins there.
    qsizetype IdentifierEnd(qsizetype at) const;

private:
    // Steps over the blanks and comments from the token's GapStart on, noting directives and
    // an unclosed comment in the token; where the token begins.
    qsizetype SkipGap(TToken& token) const;

    QStringView FText;
};
