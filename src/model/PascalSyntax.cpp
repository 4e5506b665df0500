#include "model/PascalSyntax.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// ASCII letters lowered; anything else is kept, so that no other word can match a keyword.
char16_t LowerAscii(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QStringView TrimmedView(QStringView text) {
    while (!text.isEmpty() && IsBlankChar(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlankChar(text.back()))
        text.chop(1);
    return text;
}

} // namespace

size_t qHash(TNameKey key, size_t seed) {
    // Case folding keeps the length in code units; surrogates count alike whatever they fold to.
    // Names are mostly ASCII, folded without a table, and short: they are folded into a buffer
    // on the stack and hashed whole, a long one in parts.
    constexpr qsizetype kBuffer = 64;
    std::array<char16_t, kBuffer> folded;
    size_t hash = seed;
    qsizetype start = 0;
    do {
        const QStringView part = key.Name.sliced(start, qMin(kBuffer, key.Name.size() - start));
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QChar c = part.at(i);
            const char16_t u = c.unicode();
            folded[i] = u < 0x80 ? (u >= u'A' && u <= u'Z' ? u + 32 : u)
                                 : (c.isSurrogate() ? 0 : c.toCaseFolded().unicode());
        }
        hash = qHashBits(folded.data(), static_cast<size_t>(part.size()) * sizeof(char16_t), hash);
        start += kBuffer;
    } while (start < key.Name.size());
    return hash;
}

std::uint32_t TWordSet::FirstLetterBit(QChar c) {
    const char16_t lowered = LowerAscii(c);
    return lowered >= u'a' && lowered <= u'z' ? 1u << (lowered - u'a') : 1u << 31;
}

TWordSet::TWordSet(QStringView words) {
    const auto list = words.tokenize(u' ', Qt::SkipEmptyParts);
    for (QStringView word : list) {
        std::ranges::transform(word, std::back_inserter(FText), LowerAscii);
        // A longer word is never looked up in the hash.
        FFirstLetters[qMin(word.size(), kLongest)] |= FirstLetterBit(word.front());
    }
    // The views are taken once the text no longer grows.
    std::size_t start = 0;
    for (QStringView word : list) {
        const auto size = static_cast<std::size_t>(word.size());
        FWords.insert(std::u16string_view(FText).substr(start, size));
        start += size;
    }
}

bool TWordSet::Contains(QStringView word) const {
    if (word.isEmpty() || word.size() > kLongest ||
        !(FFirstLetters[word.size()] & FirstLetterBit(word.front())))
        return false;
    std::array<char16_t, kLongest> lowered{};
    std::ranges::transform(word, lowered.begin(), LowerAscii);
    return FWords.contains(
        std::u16string_view(lowered.data(), static_cast<std::size_t>(word.size())));
}

bool IsReservedWord(QStringView word) {
    static const TWordSet reserved(
        u"and array as asm begin case class const constructor destructor dispinterface div do "
        u"downto else end except exports file finalization finally for function goto if "
        u"implementation in inherited initialization inline interface is label library mod nil "
        u"not object of or packed procedure program property raise record repeat resourcestring "
        u"set shl shr string then threadvar to try type unit until uses var while with xor");
    return reserved.Contains(word);
}

QStringView OwnTypeName(QStringView type) {
    const qsizetype dot = type.lastIndexOf(u'.');
    return dot < 0 ? type : type.sliced(dot + 1);
}

QStringView FirstAncestorName(QStringView ancestry) {
    qsizetype end = 0;
    while (end < ancestry.size() && ancestry.at(end) != u',' && ancestry.at(end) != u'<')
        ++end;
    if (end < ancestry.size() && ancestry.at(end) == u'<')
        return {};
    return OwnTypeName(TrimmedView(ancestry.first(end)));
}

bool IsPredefinedType(QStringView word) {
    static const TWordSet predefined(
        u"Integer Cardinal ShortInt SmallInt LongInt Int64 Byte Word LongWord UInt64 NativeInt "
        u"NativeUInt Int8 Int16 Int32 UInt8 UInt16 UInt32 FixedInt FixedUInt Boolean ByteBool "
        u"WordBool LongBool Char AnsiChar WideChar UCS4Char Real Single Double Extended Comp "
        u"Currency ShortString AnsiString WideString UnicodeString RawByteString UTF8String "
        u"Pointer PChar PAnsiChar PWideChar Variant OleVariant TObject TClass TGUID");
    return predefined.Contains(word);
}

bool IsDirective(QStringView word) {
    static const TWordSet directives(
        u"read write stored default nodefault implements index readonly writeonly dispid virtual "
        u"dynamic abstract override overload reintroduce static final message register pascal "
        u"cdecl stdcall safecall winapi varargs deprecated platform experimental export external "
        u"forward far near assembler absolute out");
    return directives.Contains(word);
}

bool TPascalReader::SkipBlanks() {
    const qsizetype start = FPos;
    for (;;) {
        while (!AtEnd() && IsBlankChar(FText.at(FPos)))
            ++FPos;
        if (!SkipComment())
            break;
    }
    return FPos > start;
}

bool TPascalReader::SkipComment() {
    const QChar first = Peek();
    const QChar second = FPos + 1 < FText.size() ? FText.at(FPos + 1) : QChar();
    const QStringView rest = Rest();
    qsizetype end = -1;
    if (first == u'/' && second == u'/') {
        end = 2;
        while (end < rest.size() && rest.at(end) != u'\r' && rest.at(end) != u'\n')
            ++end;
    } else if (first == u'{') {
        end = rest.indexOf(u'}', 1);
        end = end < 0 ? -1 : end + 1;
    } else if (first == u'(' && second == u'*') {
        end = rest.indexOf(u"*)", 2);
        end = end < 0 ? -1 : end + 2;
    }
    if (end < 0)
        return false;
    FPos += end;
    return true;
}

bool TPascalReader::SkipString() {
    qsizetype pos = FPos;
    bool any = false;
    for (;;) {
        if (pos < FText.size() && FText.at(pos) == u'\'') {
            // A quoted part ends on its line.
            qsizetype close = pos + 1;
            while (close < FText.size() && FText.at(close) != u'\'' && FText.at(close) != u'\r' &&
                   FText.at(close) != u'\n')
                ++close;
            if (close >= FText.size() || FText.at(close) != u'\'')
                return false;
            pos = close + 1;
        } else if (pos < FText.size() && FText.at(pos) == u'#') {
            // #13, #$0D
            qsizetype digits = pos + 1;
            const bool hex = digits < FText.size() && FText.at(digits) == u'$';
            if (hex)
                ++digits;
            qsizetype end = digits;
            while (end < FText.size() && (hex ? IsHexDigit(FText.at(end)) : IsDigit(FText.at(end))))
                ++end;
            if (end == digits)
                break;
            pos = end;
        } else {
            break;
        }
        any = true;
    }
    if (!any)
        return false;
    FPos = pos;
    return true;
}

bool TPascalReader::Take(QChar c) {
    const qsizetype start = FPos;
    SkipBlanks();
    if (Peek() == c) {
        ++FPos;
        return true;
    }
    FPos = start;
    return false;
}

bool TPascalReader::TakeWord(QStringView word) {
    const qsizetype start = FPos;
    SkipBlanks();
    const QStringView found = ReadIdentifier();
    if (!found.startsWith(u'&') && EqualsIgnoringCase(found, word))
        return true;
    FPos = start;
    return false;
}

QStringView TPascalReader::ReadIdentifier() {
    const qsizetype start = FPos;
    qsizetype pos = FPos;
    if (pos < FText.size() && FText.at(pos) == u'&')
        ++pos;
    if (pos >= FText.size() || !IsIdentifierStart(FText.at(pos)))
        return {};
    while (pos < FText.size() && IsIdentifierPart(FText.at(pos)))
        ++pos;
    FPos = pos;
    return FText.sliced(start, pos - start);
}

QStringView TPascalReader::ReadName() {
    const qsizetype start = FPos;
    const QStringView name = ReadIdentifier();
    if (!name.startsWith(u'&') && IsReservedWord(name)) {
        FPos = start;
        return {};
    }
    return name;
}

QStringView TPascalReader::ReadTypeName() {
    const qsizetype start = FPos;
    const auto fail = [this, start] {
        FPos = start;
        return QStringView();
    };
    const QStringView first = ReadIdentifier();
    const bool isString = EqualsIgnoringCase(first, u"string");
    if (first.isEmpty() ||
        (!isString && !first.startsWith(u'&') && (IsReservedWord(first) || IsDirective(first))))
        return fail();
    // "System.Classes.TStrings": unit names before the type's own name, blanks allowed.
    while (!isString && Take(u'.')) {
        SkipBlanks();
        if (ReadName().isEmpty())
            return fail();
    }
    const qsizetype end = FPos;
    // Delphi's predefined types take no type arguments.
    if (!isString && !IsPredefinedType(first) && Take(u'<')) {
        do {
            SkipBlanks();
            if (ReadTypeName().isEmpty())
                return fail();
        } while (Take(u','));
        if (!Take(u'>'))
            return fail();
        return FText.sliced(start, FPos - start);
    }
    FPos = end;
    return FText.sliced(start, end - start);
}

bool TPascalReader::SkipAttributes() {
    SkipBlanks();
    while (Peek() == u'[') {
        if (!SkipGroup(u'[', u']'))
            return false;
        SkipBlanks();
    }
    return true;
}

bool TPascalReader::SkipGroup(QChar open, QChar close) {
    if (Peek() != open)
        return false;
    const qsizetype start = FPos;
    int depth = 0;
    while (!AtEnd()) {
        const QChar c = Peek();
        // "(*" opens a comment, not a parenthesis.
        if (SkipComment())
            continue;
        if (c == u'\'' || c == u'#') {
            if (SkipString())
                continue;
            if (c == u'\'')
                break;
        }
        ++FPos;
        if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            return true;
        }
    }
    FPos = start;
    return false;
}
