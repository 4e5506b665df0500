/*
 * Splits Delphi source text into tokens and finds where statement blocks end, working on a view
 * whose characters must outlive the scanner. The scanning methods are const and keep no position,
 * so a caller reads on by passing the End of one token to the next scan. One routine measures
 * comments, and the token scan, the directive search and the block search all step over them with
 * it. The block search builds no tokens and has its own shorter handling of quotes and numbers, so
 * a change to those rules has to be made in both paths.
 */
#include "unit/UnitScanner.h"

#include <QVarLengthArray>

#include <array>

namespace {

struct TKeywordSpelling {
    const char* Word;
    TKeyword Keyword;
};

// Spellings must be lower case: the table takes Word[0] - 'a' as a bit number, and KeywordOf
// compares them with a lowered copy of the word.
constexpr TKeywordSpelling kKeywords[] = {
    {"unit", TKeyword::Unit},
    {"interface", TKeyword::Interface},
    {"implementation", TKeyword::Implementation},
    {"initialization", TKeyword::Initialization},
    {"finalization", TKeyword::Finalization},
    {"uses", TKeyword::Uses},
    {"type", TKeyword::Type},
    {"const", TKeyword::Const},
    {"var", TKeyword::Var},
    {"threadvar", TKeyword::Threadvar},
    {"resourcestring", TKeyword::Resourcestring},
    {"label", TKeyword::Label},
    {"exports", TKeyword::Exports},
    {"procedure", TKeyword::Procedure},
    {"function", TKeyword::Function},
    {"constructor", TKeyword::Constructor},
    {"destructor", TKeyword::Destructor},
    {"class", TKeyword::Class},
    {"record", TKeyword::Record},
    {"object", TKeyword::Object},
    {"packed", TKeyword::Packed},
    {"dispinterface", TKeyword::Dispinterface},
    {"begin", TKeyword::Begin},
    {"end", TKeyword::End},
    {"case", TKeyword::Case},
    {"try", TKeyword::Try},
    {"asm", TKeyword::Asm},
    {"of", TKeyword::Of},
    {"property", TKeyword::Property},
    {"library", TKeyword::Library},
    {"operator", TKeyword::Operator},
    {"strict", TKeyword::Strict},
    {"private", TKeyword::Private},
    {"protected", TKeyword::Protected},
    {"public", TKeyword::Public},
    {"published", TKeyword::Published},
    {"automated", TKeyword::Automated},
    {"helper", TKeyword::Helper},
    {"sealed", TKeyword::Sealed},
    {"abstract", TKeyword::Abstract},
    {"default", TKeyword::Default},
    {"forward", TKeyword::Forward},
    {"external", TKeyword::External},
};

// The length of "implementation", "initialization" and "resourcestring". It sizes the table's rows
// and the buffer in KeywordOf, so a longer keyword needs a larger value here.
constexpr std::size_t kLongestKeyword = 14;

// The keywords by length, each list ending at a null word, and the letters they begin with:
// most words of a unit are names that neither length and first letter let through.
struct TKeywordTable {
    // Six letters is the fullest row, with seven words from "record" to "sealed", which leaves one
    // null. A row of eight would have no null, and lookup would then stop at the end of the array.
    std::array<std::array<const TKeywordSpelling*, 8>, kLongestKeyword + 1> ByLength{};
    // Bit 0 stands for 'a'. For length 4 the bits of 'u', 't' and 'c' are set, from "unit",
    // "uses", "type" and "case".
    std::array<std::uint32_t, kLongestKeyword + 1> FirstLetters{};
    constexpr TKeywordTable() {
        for (const TKeywordSpelling& k : kKeywords) {
            const std::size_t length = std::char_traits<char>::length(k.Word);
            auto& slot = ByLength[length];
            std::size_t i = 0;
            // Finds the first free slot. The table is built at compile time, so a ninth word of
            // one length, which would index past the row, fails to compile instead of corrupting
            // memory.
            while (slot[i] != nullptr)
                ++i;
            slot[i] = &k;
            FirstLetters[length] |= 1U << (k.Word[0] - 'a');
        }
    }
};
constexpr TKeywordTable kKeywordTable;

// Rejects by length, then by first letter, and only then lowers the word and compares it with the
// keywords of its length. "Text" passes both filters because of "type", and fails in the
// comparison.
TKeyword KeywordOf(const char16_t* word, qsizetype length) {
    if (length < 2 || length > qsizetype(kLongestKeyword))
        return TKeyword::None;
    // Setting bit 0x20 turns 'A' to 'Z' into 'a' to 'z'. No character other than an ASCII letter
    // lands in that range, so the test below is exact.
    const char16_t first = word[0] | 0x20;
    if (first < u'a' || first > u'z' ||
        (kKeywordTable.FirstLetters[std::size_t(length)] & (1U << (first - u'a'))) == 0)
        return TKeyword::None;
    // Has no terminating null. The comparison is bounded by length, which is also the exact length
    // of every spelling in the row.
    char lowered[kLongestKeyword];
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = word[i];
        if (c >= u'A' && c <= u'Z')
            lowered[i] = char(c + 32);
        else if (c >= u'a' && c <= u'z')
            lowered[i] = char(c);
        else
            return TKeyword::None;
    }
    for (const TKeywordSpelling* k : kKeywordTable.ByLength[std::size_t(length)]) {
        if (k == nullptr)
            break;
        qsizetype same = 0;
        while (same < length && k->Word[same] == lowered[same])
            ++same;
        if (same == length)
            return k->Keyword;
    }
    return TKeyword::None;
}

// What each ASCII character can be in a word; the scanner asks for every character.
enum TCharClass : std::uint8_t { kLetter = 1, kDigit = 2, kUnderscore = 4 };
// Zero means the character cannot be in a word, which lets IsWordPart test for any class at once.
constexpr std::array<std::uint8_t, 128> kAsciiClasses = [] {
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

// A high surrogate is accepted without decoding its pair, so a character beyond the 16-bit range
// can begin a word whether or not it is a letter.
bool IsWordStartBeyondAscii(char16_t c) {
    return QChar(c).isLetter() || (c >= 0xD800 && c < 0xDC00);
}

// Both surrogate halves count, so a pair is not split between two tokens, and non-spacing marks
// keep a letter written with a combining accent in one word.
bool IsWordPartBeyondAscii(char16_t c) {
    return QChar(c).isLetterOrNumber() || QChar(c).isSurrogate() ||
           QChar(c).category() == QChar::Mark_NonSpacing;
}

inline bool IsWordStart(char16_t c) {
    return c < 0x80 ? (kAsciiClasses[c] & (kLetter | kUnderscore)) != 0 : IsWordStartBeyondAscii(c);
}

inline bool IsWordPart(char16_t c) {
    return c < 0x80 ? kAsciiClasses[c] != 0 : IsWordPartBeyondAscii(c);
}

inline bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

// A comment is never empty, so a result equal to 'at' can only mean that none begins there;
// callers test for exactly that. An unclosed "{" or "(*" runs to the end of the text.
qsizetype TUnitScanner::CommentEnd(qsizetype at) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    if (at >= size)
        return at;
    if (t[at] == u'{') {
        const qsizetype close = FText.indexOf(u'}', at + 1);
        return close < 0 ? size : close + 1;
    }
    if (t[at] == u'(' && at + 1 < size && t[at + 1] == u'*') {
        // The search starts after both opening characters, so the star in "(*)" does not also
        // serve as part of the closing mark.
        const qsizetype close = FText.indexOf(u"*)", at + 2);
        return close < 0 ? size : close + 2;
    }
    if (t[at] == u'/' && at + 1 < size && t[at + 1] == u'/') {
        qsizetype i = at + 2;
        while (i < size && !IsLineEnd(t[i]))
            ++i;
        // The line end itself is left outside the comment.
        return i;
    }
    return at;
}

TToken TUnitScanner::Scan(qsizetype from) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    TToken token;
    token.GapStart = from;
    qsizetype i = from;
    // Blanks and comments.
    while (i < size) {
        const char16_t c = t[i];
        // Control characters count as blanks too, line ends among them.
        if (c <= u' ') {
            ++i;
            continue;
        }
        if (c != u'{' && c != u'(' && c != u'/')
            break;
        const qsizetype end = CommentEnd(i);
        // A lone "(" or "/" is no comment: it ends the gap and becomes the token.
        if (end == i)
            break;
        // The "$" must follow the opening mark directly: "{$" or "(*$". A "//" comment never holds
        // a directive.
        const qsizetype markLength = c == u'{' ? 1 : 2;
        if (c != u'/' && i + markLength < size && t[i + markLength] == u'$')
            token.GapHasDirective = true;
        i = end;
    }
    token.Start = i;
    if (i >= size) {
        token.End = size;
        return token;
    }
    const char16_t c = t[i];
    if (IsWordStart(c) || (c == u'&' && i + 1 < size && IsWordStart(t[i + 1]))) {
        // Start stays on the "&" while the word proper begins after it. For "&begin" the token
        // covers six characters and Keyword stays None, so IsName accepts it.
        const qsizetype wordStart = c == u'&' ? i + 1 : i;
        i = wordStart + 1;
        while (i < size && IsWordPart(t[i]))
            ++i;
        token.Kind = TTokenKind::Word;
        if (c != u'&')
            token.Keyword = KeywordOf(t + wordStart, i - wordStart);
        token.End = i;
        return token;
    }
    if (IsDigit(c) || ((c == u'$' || c == u'%' || c == u'&') && i + 1 < size &&
                       (IsDigit(t[i + 1]) || (c == u'$' && IsAsciiLetter(t[i + 1]))))) {
        // Takes the prefix or first digit, then ASCII letters, digits and underscores, which
        // covers hexadecimal digits as in "$FF".
        ++i;
        while (i < size && (IsWordPart(t[i]) && t[i] < 0x80))
            ++i;
        // A fraction, but not the ".." of a range.
        if (i + 1 < size && t[i] == u'.' && IsDigit(t[i + 1])) {
            // The dot and the digit after it are already checked. A sign is taken only straight
            // after an "e", so "1.5e-3" is one number, while "1.5-3" stops before the minus.
            i += 2;
            while (i < size &&
                   (IsDigit(t[i]) || IsAsciiLetter(t[i]) ||
                    ((t[i] == u'+' || t[i] == u'-') && (t[i - 1] == u'e' || t[i - 1] == u'E'))))
                ++i;
        }
        token.Kind = TTokenKind::Number;
        token.End = i;
        return token;
    }
    if (c == u'\'' || c == u'#') {
        // Quoted parts and character codes, "'It''s'#13#10"; a quoted part ends on its line.
        while (i < size) {
            if (t[i] == u'\'') {
                ++i;
                while (i < size && !IsLineEnd(t[i])) {
                    if (t[i] == u'\'') {
                        if (i + 1 < size && t[i + 1] == u'\'') {
                            // A doubled quote is a quote inside the text, so both characters are
                            // skipped and the part stays open.
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    ++i;
                }
            } else if (t[i] == u'#') {
                ++i;
                if (i < size && t[i] == u'$')
                    ++i;
                while (i < size && t[i] < 0x80 && (IsDigit(t[i]) || IsAsciiLetter(t[i])))
                    ++i;
            } else {
                // An unclosed quoted part also arrives here, since it stops at a line end, which
                // neither continues nor belongs to the string.
                break;
            }
        }
        token.Kind = TTokenKind::String;
        token.End = i;
        return token;
    }
    token.Kind = TTokenKind::Symbol;
    token.Symbol = c;
    token.End = i + 1;
    // Zero at the end of the text matches no second character below, so the last symbol stays
    // single.
    const char16_t next = i + 1 < size ? t[i + 1] : 0;
    // Replaces the symbol and widens the token to two characters. "(." is reported as "[", so a
    // caller that tests for "[" matches both spellings.
    const auto pair = [&token](char16_t symbol) {
        token.Symbol = symbol;
        ++token.End;
    };
    if (c == u':' && next == u'=')
        pair(kAssignSymbol);
    else if (c == u'.' && next == u'.')
        pair(kRangeSymbol);
    else if (c == u'.' && next == u')')
        pair(u']');
    else if (c == u'(' && next == u'.')
        pair(u'[');
    else if (c == u'<' && next == u'=')
        pair(kLessEqualSymbol);
    else if (c == u'<' && next == u'>')
        pair(kNotEqualSymbol);
    else if (c == u'>' && next == u'=')
        pair(kGreaterEqualSymbol);
    return token;
}

// Returns the position after the directive found, or 'to' with 'directive' untouched;
// VisitDirectives tells the two apart by End > Start. Quotes are not recognised, so the range must
// be a gap: "{$" inside a string would be taken for a directive.
qsizetype TUnitScanner::NextDirective(qsizetype from, qsizetype to, TDirective& directive) const {
    const char16_t* t = FText.utf16();
    qsizetype i = from;
    while (i < to) {
        const qsizetype end = CommentEnd(i);
        if (end == i) {
            ++i;
            continue;
        }
        const qsizetype markLength = t[i] == u'{' ? 1 : 2;
        if (t[i] != u'/' && i + markLength < to && t[i + markLength] == u'$') {
            directive = ReadDirective(i, end);
            return end;
        }
        i = end;
    }
    return to;
}

TDirective TUnitScanner::ReadDirective(qsizetype start, qsizetype end) const {
    TDirective directive;
    directive.Start = start;
    directive.End = end;
    const char16_t* t = FText.utf16();
    // Steps over "{$" or "(*$" to the name.
    qsizetype i = start + (t[start] == u'{' ? 2 : 3);
    const qsizetype nameStart = i;
    while (i < end && (IsAsciiLetter(t[i]) || IsDigit(t[i]) || t[i] == u'_'))
        ++i;
    const QStringView name = FText.sliced(nameStart, i - nameStart);
    const QChar after = i < end ? QChar(t[i]) : QChar();
    const auto is = [&name](QStringView word) {
        return name.compare(word, Qt::CaseInsensitive) == 0;
    };
    using TKind = TDirective::TKind;
    if (is(u"IF") || is(u"IFDEF") || is(u"IFNDEF") || is(u"IFOPT"))
        directive.Kind = TKind::OpenConditional;
    else if (is(u"ELSE") || is(u"ELSEIF"))
        directive.Kind = TKind::ElseConditional;
    else if (is(u"ENDIF") || is(u"IFEND"))
        directive.Kind = TKind::CloseConditional;
    else if (is(u"M") && after == u'+')
        directive.Kind = TKind::TypeInformationOn;
    else if (is(u"M") && after == u'-')
        directive.Kind = TKind::TypeInformationOff;
    else if (is(u"TYPEINFO")) {
        // The value still carries the closing mark, as in "ON}", so it is matched by its
        // beginning.
        const QStringView value = FText.sliced(i, end - i).trimmed();
        if (value.startsWith(u"ON", Qt::CaseInsensitive))
            directive.Kind = TKind::TypeInformationOn;
        else if (value.startsWith(u"OFF", Qt::CaseInsensitive))
            directive.Kind = TKind::TypeInformationOff;
    } else if ((is(u"I") || is(u"INCLUDE")) && after.unicode() <= u' ' && !after.isNull()) {
        directive.Kind = TKind::Include;
    }
    return directive;
}

// Keeps a count of open blocks and returns just past the word that brings it to zero. 'from' must
// stand at an opening word, because a short word that opens nothing would end the search at once.
// Directives are appended to the list, which is not cleared.
qsizetype TUnitScanner::BlockEnd(qsizetype from, QList<TDirective>& directives) const {
    const qsizetype size = FText.size();
    const char16_t* t = FText.utf16();
    const auto lower = [](char16_t c) { return char16_t(c | 0x20); };
    // "begin", "case", "try" and "asm" open a block, "end" closes one.
    const auto blockWord = [&](qsizetype start, qsizetype length) {
        const char16_t a = lower(t[start]);
        const auto is = [&](const char* word) {
            for (qsizetype k = 1; k < length; ++k) {
                if (lower(t[start + k]) != char16_t(word[k]))
                    return false;
            }
            return true;
        };
        switch (length) {
        case 3:
            if (a == u'e' && is("end"))
                return -1;
            return (a == u't' && is("try")) || (a == u'a' && is("asm")) ? 1 : 0;
        case 4:
            return a == u'c' && is("case") ? 1 : 0;
        case 5:
            return a == u'b' && is("begin") ? 1 : 0;
        default:
            return 0;
        }
    };
    int depth = 0;
    // The compiler reads one branch of a conditional block: each branch starts at the depth the
    // block had where the conditional opened, and after it the block has the depth the first
    // branch left ("{$IFDEF X} try ... {$ELSE} try ... {$ENDIF} ... finally ... end"). A
    // conditional opened before the block opened outside it ("{$IFNDEF X} var ... begin ...
    // {$ELSE} begin {$ENDIF} end;").
    struct TBranches {
        int DepthAtOpen;
        // -1 until an else branch is met. Depth itself does not go below zero while the search
        // runs, so the mark cannot be mistaken for a real depth.
        int DepthAfterFirst;
    };
    QVarLengthArray<TBranches, 8> conditionals;
    const auto follow = [&](const TDirective& directive) {
        using TKind = TDirective::TKind;
        if (directive.Kind == TKind::OpenConditional) {
            conditionals.append({depth, -1});
        } else if (directive.Kind == TKind::ElseConditional) {
            // An else whose conditional opened before 'from' gets an entry with depth 0, the depth
            // outside the block. In the second example above, "begin" gives 1, the else stores 1
            // and goes back to 0, the other "begin" gives 1 again, and "end" closes the block.
            if (conditionals.isEmpty())
                conditionals.append({0, -1});
            TBranches& branches = conditionals.last();
            if (branches.DepthAfterFirst < 0)
                branches.DepthAfterFirst = depth;
            // From depth 1, "try" in the first branch gives 2; the else stores 2 and returns to 1,
            // so the second "try" gives 2 and not 3. With ELSEIF the stored depth remains that of
            // the first branch.
            depth = branches.DepthAtOpen;
        } else if (directive.Kind == TKind::CloseConditional && !conditionals.isEmpty()) {
            // Without an else branch there is nothing to restore, and the words inside the
            // conditional simply count.
            if (conditionals.last().DepthAfterFirst >= 0)
                depth = conditionals.last().DepthAfterFirst;
            conditionals.removeLast();
        }
    };
    qsizetype i = from;
    while (i < size) {
        const char16_t c = t[i];
        if (c <= u' ') {
            ++i;
        } else if (c == u'{' || c == u'(' || c == u'/') {
            const qsizetype end = CommentEnd(i);
            if (end == i) {
                ++i;
                continue;
            }
            const qsizetype markLength = c == u'{' ? 1 : 2;
            if (c != u'/' && i + markLength < size && t[i + markLength] == u'$') {
                directives.append(ReadDirective(i, end));
                follow(directives.last());
            }
            i = end;
        } else if (c == u'\'') {
            // A quoted part ends on its line.
            ++i;
            // A doubled quote needs no case here: 'It''s' reads as two quoted parts side by side
            // and ends at the same place. Skipping them keeps an "end" in a string from closing a
            // block.
            while (i < size && t[i] != u'\'' && !IsLineEnd(t[i]))
                ++i;
            if (i < size && t[i] == u'\'')
                ++i;
        } else if (IsWordStart(c)) {
            const qsizetype start = i++;
            while (i < size && IsWordPart(t[i]))
                ++i;
            // "&end" is a name.
            if (i - start > 5 || (start > 0 && t[start - 1] == u'&'))
                continue;
            // At most five letters reach this point, the length of "begin", the longest word that
            // changes the depth.
            depth += blockWord(start, i - start);
            if (depth <= 0)
                return i;
        } else if (IsDigit(c)) {
            // Letters joined to the digits go with the number, so the "e5" of "1e5" is not read as
            // a word.
            while (i < size && t[i] < 0x80 && (IsDigit(t[i]) || IsAsciiLetter(t[i])))
                ++i;
        } else {
            ++i;
        }
    }
    return size;
}
