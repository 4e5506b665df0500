/*
 * Cuts Pascal text into tokens on demand, keeping no state between calls but the view of the text.
 * ScanInto first has SkipGap step over blanks and comments, then picks the token's kind from its
 * first character or two and leaves finding its end to IdentifierEnd, NumberEnd or StringEnd; what
 * fits none of them becomes a symbol. A reader goes on by scanning from the End of the token
 * before. Words are looked up through KeywordOf, which uses a small filter by length and first
 * letter before the hash table. Malformed input does not stop the scan: it is flagged in the token
 * or taken as a symbol.
 */
#include "pascal/PascalLexer.h"

#include "pascal/AsciiWordRun.h"
#include "pascal/PascalNames.h"

#include <QChar>
#include <QHash>

#include <array>

namespace {

using K = TKeyword;
// The words in any letter case, each with its value.
const QHash<TNameKey, TKeyword>& Keywords() {
    // The words that share OtherReserved cannot be told apart by their value; a reader that needs
    // one of them has to compare its text or give it a value of its own. Such a value must stand
    // before Operator in the enum, as IsReservedKeyword goes by that order.
    static const QHash<TNameKey, TKeyword> words = {
        // Delphi's 64 reserved words
        {{u"and"}, K::OtherReserved},
        {{u"array"}, K::OtherReserved},
        {{u"as"}, K::OtherReserved},
        {{u"asm"}, K::Asm},
        {{u"begin"}, K::Begin},
        {{u"case"}, K::Case},
        {{u"class"}, K::Class},
        {{u"const"}, K::Const},
        {{u"constructor"}, K::Constructor},
        {{u"destructor"}, K::Destructor},
        {{u"dispinterface"}, K::Dispinterface},
        {{u"div"}, K::OtherReserved},
        {{u"do"}, K::OtherReserved},
        {{u"downto"}, K::OtherReserved},
        {{u"else"}, K::OtherReserved},
        {{u"end"}, K::End},
        {{u"except"}, K::OtherReserved},
        {{u"exports"}, K::Exports},
        {{u"file"}, K::OtherReserved},
        {{u"finalization"}, K::Finalization},
        {{u"finally"}, K::OtherReserved},
        {{u"for"}, K::For},
        {{u"function"}, K::Function},
        {{u"goto"}, K::OtherReserved},
        {{u"if"}, K::OtherReserved},
        {{u"implementation"}, K::Implementation},
        {{u"in"}, K::OtherReserved},
        {{u"inherited"}, K::OtherReserved},
        {{u"initialization"}, K::Initialization},
        {{u"inline"}, K::Inline},
        {{u"interface"}, K::Interface},
        {{u"is"}, K::OtherReserved},
        {{u"label"}, K::Label},
        {{u"library"}, K::Library},
        {{u"mod"}, K::OtherReserved},
        {{u"nil"}, K::OtherReserved},
        {{u"not"}, K::OtherReserved},
        {{u"object"}, K::Object},
        {{u"of"}, K::Of},
        {{u"or"}, K::OtherReserved},
        {{u"packed"}, K::Packed},
        {{u"procedure"}, K::Procedure},
        {{u"program"}, K::OtherReserved},
        {{u"property"}, K::Property},
        {{u"raise"}, K::OtherReserved},
        {{u"record"}, K::Record},
        {{u"repeat"}, K::OtherReserved},
        {{u"resourcestring"}, K::Resourcestring},
        {{u"set"}, K::OtherReserved},
        {{u"shl"}, K::OtherReserved},
        {{u"shr"}, K::OtherReserved},
        {{u"string"}, K::String},
        {{u"then"}, K::OtherReserved},
        {{u"threadvar"}, K::Threadvar},
        {{u"to"}, K::To},
        {{u"try"}, K::Try},
        {{u"type"}, K::Type},
        {{u"unit"}, K::Unit},
        {{u"until"}, K::OtherReserved},
        {{u"uses"}, K::Uses},
        {{u"var"}, K::Var},
        {{u"while"}, K::OtherReserved},
        {{u"with"}, K::OtherReserved},
        {{u"xor"}, K::OtherReserved},
        // directives the readers steer by
        {{u"operator"}, K::Operator},
        {{u"strict"}, K::Strict},
        {{u"private"}, K::Private},
        {{u"protected"}, K::Protected},
        {{u"public"}, K::Public},
        {{u"published"}, K::Published},
        {{u"automated"}, K::Automated},
        {{u"helper"}, K::Helper},
        {{u"sealed"}, K::Sealed},
        {{u"abstract"}, K::Abstract},
        {{u"default"}, K::Default},
        {{u"forward"}, K::Forward},
        {{u"external"}, K::External},
    };
    return words;
}

// What each ASCII character can be in an identifier; asked for every character of a unit.
enum TCharClass : std::uint8_t { kLetter = 1, kDigit = 2, kUnderscore = 4 };
// Worked out at compile time. The table has 128 entries, so a code unit must be known to be below
// 0x80 before it is used as an index.
constexpr std::array<std::uint8_t, 128> kAsciiClasses = [] {
    // Characters not set below keep 0, so a test for nonzero means "may stand in an identifier".
    std::array<std::uint8_t, 128> classes{};
    for (int c = 'a'; c <= 'z'; ++c)
        classes[std::size_t(c)] = kLetter;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[std::size_t(c)] = kLetter;
    for (int c = '0'; c <= '9'; ++c)
        classes[std::size_t(c)] = kDigit;
    classes['_'] = kUnderscore;
    return classes;
}();

inline bool IsAsciiLetter(char16_t c) {
    return c < 0x80 && (kAsciiClasses[c] & kLetter) != 0;
}

inline bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

inline bool IsHexDigit(char16_t c) {
    // Setting bit 0x20 turns "F" (0x46) into "f" (0x66) and leaves the higher bits alone, so no
    // character beyond ASCII falls into the range.
    return IsDigit(c) || ((c | 0x20) >= u'a' && (c | 0x20) <= u'f');
}

inline bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool IsLetterCode(char32_t code) {
    return QChar::isLetter(code);
}

bool IsPartCode(char32_t code) {
    if (QChar::isLetterOrNumber(code))
        return true;
    const QChar::Category category = QChar::category(code);
    // Marks follow a letter when an accent is written as a character of its own; they go on with
    // an identifier but cannot begin one, as IsLetterCode refuses them.
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
}

// The code point at 'at' and how many code units it takes; a lone surrogate is no character.
qsizetype CodePointAt(QStringView text, qsizetype at, char32_t& code) {
    // 'at' must lie inside the text; the callers check that first.
    const char16_t c = text.at(at).unicode();
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() &&
        QChar::isLowSurrogate(text.at(at + 1).unicode())) {
        code = QChar::surrogateToUcs4(c, text.at(at + 1).unicode());
        return 2;
    }
    code = c;
    // With a length of 0 'code' still holds the surrogate, so callers look at the length before
    // they use it.
    return QChar::isSurrogate(c) ? 0 : 1;
}

// Where the number that begins at 'at' ends: "123", "$FF", "%101", "&17", "1.5e-3", "2E-10"; the
// digits and letters of one are taken together, as a slip like "12ab" is one token.
qsizetype NumberEnd(const char16_t* t, qsizetype size, qsizetype at) {
    // Takes letters, digits and "_" alike, and stops at the first character beyond ASCII.
    const auto letters = [&](qsizetype i) {
        while (i < size && t[i] < 0x80 && kAsciiClasses[t[i]] != 0)
            ++i;
        return i;
    };
    // The first character, a digit or one of "$", "%" and "&", was checked by the caller and is
    // taken unseen.
    qsizetype i = letters(at + 1);
    // After a prefix there is neither fraction nor exponent: "$1E+5" ends after "$1E", where "E"
    // is a hex digit and "+" an operator. In "1.5e-3" the first run ends at 1, the fraction takes
    // "5e" up to 4, and the sign, with "e" before it and a digit after it, carries the end to 6.
    if (!IsDigit(t[at]))
        return i;
    // A fraction, but not the ".." of a range.
    if (i + 1 < size && t[i] == u'.' && IsDigit(t[i + 1]))
        i = letters(i + 2);
    // The sign of an exponent.
    if (i + 1 < size && (t[i - 1] | 0x20) == u'e' && (t[i] == u'+' || t[i] == u'-') &&
        IsDigit(t[i + 1]))
        i = letters(i + 2);
    return i;
}

// The symbol of two characters that 'first' and 'second' make, 0 when they make none.
char16_t PairSymbol(char16_t first, char16_t second) {
    // "(." and ".)" yield the plain brackets, so readers that ask for "[" or "]" accept both
    // spellings without a case of their own.
    switch (first) {
    case u':':
        return second == u'=' ? kAssignSymbol : 0;
    case u'.':
        return second == u'.' ? kRangeSymbol : second == u')' ? u']' : 0;
    case u'(':
        return second == u'.' ? u'[' : 0;
    case u'<':
        return second == u'=' ? kLessEqualSymbol : second == u'>' ? kNotEqualSymbol : 0;
    case u'>':
        return second == u'=' ? kGreaterEqualSymbol : 0;
    default:
        return 0;
    }
}

} // namespace

namespace {

// For each length, the first letters that keywords of that length begin with, one bit a letter:
// drawn from the keywords, so that most names, which begin otherwise, need no lookup.
constexpr qsizetype kLongestKeyword = 14; // "resourcestring"
using TFirstLetters = std::array<std::uint32_t, kLongestKeyword + 1>;

const TFirstLetters& KeywordFirstLetters() {
    // Bit 0 is "a": "begin" sets bit 1 in the entry for length 5. The lengths index the array
    // directly, so a keyword longer than kLongestKeyword would write past its end; raise the
    // constant with the table.
    static const TFirstLetters letters = [] {
        TFirstLetters byLength{};
        for (auto word = Keywords().cbegin(); word != Keywords().cend(); ++word) {
            const QStringView name = word.key().Name;
            byLength[std::size_t(name.size())] |= 1u << ((name.front().unicode() | 0x20) - u'a');
        }
        return byLength;
    }();
    return letters;
}

} // namespace

TKeyword KeywordOf(QStringView word) {
    // No keyword has a single letter, and the upper bound also keeps the index into the filter in
    // range.
    if (word.size() < 2 || word.size() > kLongestKeyword)
        return TKeyword::None;
    // The range test keeps the shift below within 0 to 25 and turns away "&word", as "&" is no
    // letter. "Value" stops at the filter, since no keyword of five letters begins with "v";
    // "Count" passes it because of "class" and "const", and fails in the table.
    const char16_t first = word.front().unicode() | 0x20;
    if (first < u'a' || first > u'z' ||
        (KeywordFirstLetters()[std::size_t(word.size())] & (1u << (first - u'a'))) == 0 ||
        !IsAsciiWord(word))
        return TKeyword::None;
    return Keywords().value({word}, TKeyword::None);
}

bool IsIdentifierPart(QChar c) {
    const char16_t u = c.unicode();
    // A single unit cannot tell what a surrogate pair stands for, so either half gives false;
    // IdentifierPartLength is the one to ask for such characters.
    return u < 0x80 ? kAsciiClasses[u] != 0 : !c.isSurrogate() && IsPartCode(u);
}

qsizetype IdentifierStartLength(QStringView text, qsizetype at) {
    // An index at or past the end is allowed, so callers may ask about the character after "&"
    // without a check.
    if (at >= text.size())
        return 0;
    const char16_t u = text.at(at).unicode();
    if (u < 0x80)
        return (kAsciiClasses[u] & (kLetter | kUnderscore)) != 0 ? 1 : 0;
    char32_t code = 0;
    const qsizetype length = CodePointAt(text, at, code);
    return length > 0 && IsLetterCode(code) ? length : 0;
}

qsizetype IdentifierPartLength(QStringView text, qsizetype at) {
    if (at >= text.size())
        return 0;
    const char16_t u = text.at(at).unicode();
    if (u < 0x80)
        return kAsciiClasses[u] != 0 ? 1 : 0;
    char32_t code = 0;
    const qsizetype length = CodePointAt(text, at, code);
    return length > 0 && IsPartCode(code) ? length : 0;
}

TComment TPascalLexer::CommentAt(qsizetype at) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    TComment comment;
    // An End equal to 'at' is the sign for "no comment here"; SkipGap and the reader depend on it
    // to stop.
    comment.End = at;
    if (at >= size)
        return comment;
    const char16_t next = at + 1 < size ? t[at + 1] : 0;
    if (t[at] == u'{') {
        const qsizetype close = FText.indexOf(u'}', at + 1);
        comment.End = close < 0 ? size : close + 1;
        comment.Closed = close >= 0;
        comment.IsDirective = next == u'$';
    } else if (t[at] == u'(' && next == u'*') {
        // The search starts behind the opening mark, so the star of "(*)" does not close the
        // comment it opens.
        const qsizetype close = FText.indexOf(u"*)", at + 2);
        comment.End = close < 0 ? size : close + 2;
        comment.Closed = close >= 0;
        comment.IsDirective = at + 2 < size && t[at + 2] == u'$';
    } else if (t[at] == u'/' && next == u'/') {
        qsizetype i = at + 2;
        while (i < size && !IsLineEnd(t[i]))
            ++i;
        // The line break itself stays outside the comment. Running into the end of the text is no
        // fault here, so Closed keeps its default of true.
        comment.End = i;
        comment.IsLine = true;
    }
    return comment;
}

qsizetype TPascalLexer::StringEnd(qsizetype at, bool* closed) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    qsizetype i = at;
    bool allClosed = true;
    // Quoted parts and character codes that touch form one literal: 'a'#13#10'b' is read in four
    // rounds.
    while (i < size) {
        if (t[i] == u'\'') {
            // A quoted part ends on its line; "''" is a quote in it.
            ++i;
            bool partClosed = false;
            while (i < size && !IsLineEnd(t[i])) {
                if (t[i] == u'\'') {
                    // In 'It''s' the quotes at 3 and 4 are stepped over as a pair, and the one at
                    // 6 closes the part, which gives 7.
                    if (i + 1 < size && t[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    partClosed = true;
                    break;
                }
                ++i;
            }
            // One unclosed part marks the whole literal. Its scan stopped at a line end or the end
            // of the text, so the outer loop ends there as well.
            allClosed = allClosed && partClosed;
        } else if (t[i] == u'#') {
            // #13, #$0D
            qsizetype digits = i + 1;
            const bool hex = digits < size && t[digits] == u'$';
            if (hex)
                ++digits;
            qsizetype end = digits;
            while (end < size && (hex ? IsHexDigit(t[end]) : IsDigit(t[end])))
                ++end;
            // A "#" or "#$" without digits is not part of the literal: the end stays before it,
            // and at the very start that means "no string here".
            if (end == digits)
                break;
            i = end;
        } else {
            break;
        }
    }
    if (closed)
        *closed = allClosed;
    return i;
}

qsizetype TPascalLexer::IdentifierEnd(qsizetype at) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    qsizetype i = at < size && t[at] == u'&' ? at + 1 : at;
    // The failing paths give back 'at' and not 'i', so a "&" with no identifier behind it, as in
    // "&17", is not consumed.
    if (i >= size)
        return at;
    if (t[i] < 0x80) {
        if ((kAsciiClasses[t[i]] & (kLetter | kUnderscore)) == 0)
            return at;
        ++i;
    } else {
        const qsizetype length = IdentifierStartLength(FText, i);
        if (length == 0)
            return at;
        i += length;
    }
    // Most identifiers are ASCII all through.
    for (;;) {
        // Each round takes a run of ASCII and then one character beyond it. If the run stops at an
        // ASCII character, that character cannot belong to the identifier.
        i = AsciiWordRunEnd(t, i, size);
        if (i >= size || t[i] < 0x80)
            return i;
        const qsizetype length = IdentifierPartLength(FText, i);
        if (length == 0)
            return i;
        i += length;
    }
}

void TPascalLexer::ScanInto(qsizetype from, TToken& token) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    // The flags of the old token must go, as SkipGap adds to them. 'from' is a copy, so a caller
    // may pass the End of the very token that is overwritten.
    token = TToken();
    token.GapStart = from;
    qsizetype i = SkipGap(token);
    token.Start = i;
    // The kind stays End, and scanning again from End gives End again, so a reader may ask past
    // the last token.
    if (i >= size) {
        token.End = size;
        return;
    }
    const char16_t c = t[i];
    // Most words are ASCII all through.
    if (c < 0x80 ? (kAsciiClasses[c] & (kLetter | kUnderscore)) != 0
                 : IdentifierStartLength(FText, i) > 0) {
        i = IdentifierEnd(i);
        token.Kind = TTokenKind::Word;
        token.Keyword = KeywordOf(FText.sliced(token.Start, i - token.Start));
        token.End = i;
        return;
    }
    // Keyword stays None, which is what makes "&begin" a name. A digit after "&" fails this test
    // and goes on to the octal numbers below.
    if (c == u'&' && IdentifierStartLength(FText, i + 1) > 0) {
        token.Kind = TTokenKind::Word;
        token.End = IdentifierEnd(i);
        return;
    }
    // The prefix needs just one fitting digit behind it. "%2" and "&9" become number tokens too,
    // and IsWellFormedNumber turns them down later.
    if (IsDigit(c) || ((c == u'$' || c == u'%' || c == u'&') && i + 1 < size &&
                       (IsDigit(t[i + 1]) || (c == u'$' && IsHexDigit(t[i + 1]))))) {
        token.Kind = TTokenKind::Number;
        token.End = NumberEnd(t, size, i);
        return;
    }
    if (c == u'\'' || (c == u'#' && i + 1 < size && (IsDigit(t[i + 1]) || t[i + 1] == u'$'))) {
        bool closed = true;
        const qsizetype end = StringEnd(i, &closed);
        // "#$" followed by no hex digit gives an end equal to 'i' and falls through to the symbol
        // "#".
        if (end > i) {
            token.Kind = TTokenKind::String;
            token.Unclosed = !closed;
            token.End = end;
            return;
        }
    }
    token.Kind = TTokenKind::Symbol;
    token.Symbol = c;
    // A token other than End is at least one unit long, so loops that scan from End to End finish.
    token.End = i + 1;
    const char16_t pair = PairSymbol(c, i + 1 < size ? t[i + 1] : 0);
    if (pair != 0) {
        token.Symbol = pair;
        ++token.End;
    }
}

qsizetype TPascalLexer::SkipGap(TToken& token) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    qsizetype i = token.GapStart;
    while (i < size) {
        const char16_t c = t[i];
        // Line breaks, tabs and the other control characters count as blanks.
        if (c <= u' ') {
            ++i;
            continue;
        }
        if (c != u'{' && c != u'(' && c != u'/')
            break;
        const TComment comment = CommentAt(i);
        // A lone "(" or "/" opens no comment and is the token itself.
        if (comment.End == i)
            break;
        // The flags gather over all comments in the gap. An unclosed one reaches the end of the
        // text, so the token that carries its flag is of kind End.
        token.GapHasDirective = token.GapHasDirective || comment.IsDirective;
        token.Unclosed = token.Unclosed || !comment.Closed;
        i = comment.End;
    }
    return i;
}
