#include "model/PascalSyntax.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Delphi's reserved words, sorted. Directives such as "read", "default" or "override" are
// not among them: they may name members.
constexpr std::u16string_view kReservedWords[] = {
    u"and",
    u"array",
    u"as",
    u"asm",
    u"begin",
    u"case",
    u"class",
    u"const",
    u"constructor",
    u"destructor",
    u"dispinterface",
    u"div",
    u"do",
    u"downto",
    u"else",
    u"end",
    u"except",
    u"exports",
    u"file",
    u"finalization",
    u"finally",
    u"for",
    u"function",
    u"goto",
    u"if",
    u"implementation",
    u"in",
    u"inherited",
    u"initialization",
    u"inline",
    u"interface",
    u"is",
    u"label",
    u"library",
    u"mod",
    u"nil",
    u"not",
    u"object",
    u"of",
    u"or",
    u"packed",
    u"procedure",
    u"program",
    u"property",
    u"raise",
    u"record",
    u"repeat",
    u"resourcestring",
    u"set",
    u"shl",
    u"shr",
    u"string",
    u"then",
    u"threadvar",
    u"to",
    u"try",
    u"type",
    u"unit",
    u"until",
    u"uses",
    u"var",
    u"while",
    u"with",
    u"xor",
};
static_assert(std::ranges::is_sorted(kReservedWords));

bool IsIdentifierStart(QChar c) {
    return c == u'_' || c.isLetter();
}

bool IsIdentifierPart(QChar c) {
    return c == u'_' || c.isLetterOrNumber();
}

// ASCII letters lowered; anything else is kept, so that no other word can match a keyword.
char16_t LowerAscii(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
}

} // namespace

bool IsReservedWord(QStringView word) {
    constexpr qsizetype kLongest = 14; // "initialization", "resourcestring"
    if (word.isEmpty() || word.size() > kLongest)
        return false;
    std::array<char16_t, kLongest> lowered{};
    std::ranges::transform(word, lowered.begin(), LowerAscii);
    const std::u16string_view key(lowered.data(), static_cast<std::size_t>(word.size()));
    return std::ranges::binary_search(kReservedWords, key);
}

bool TPascalReader::SkipBlanks() {
    const qsizetype start = FPos;
    while (!AtEnd() && IsBlankChar(FText.at(FPos)))
        ++FPos;
    return FPos > start;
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
    if (!found.startsWith(u'&') && found.compare(word, Qt::CaseInsensitive) == 0)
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
    const bool isString = first.compare(u"string", Qt::CaseInsensitive) == 0;
    if (first.isEmpty() || (!isString && !first.startsWith(u'&') && IsReservedWord(first)))
        return fail();
    // "System.Classes.TStrings": unit names before the type's own name.
    while (!isString && Peek() == u'.') {
        ++FPos;
        if (ReadName().isEmpty())
            return fail();
    }
    const qsizetype end = FPos;
    if (!isString && Take(u'<')) {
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

bool TPascalReader::SkipGroup(QChar open, QChar close) {
    if (Peek() != open)
        return false;
    int depth = 0;
    bool inQuotes = false;
    for (qsizetype pos = FPos; pos < FText.size(); ++pos) {
        const QChar c = FText.at(pos);
        if (c == u'\'') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            FPos = pos + 1;
            return true;
        }
    }
    return false;
}
