#include "pascal/UnitReader.h"

#include "errors/QuorbelError.h"
#include "pascal/UnitParser.h"
#include "pascal/UnitScanner.h"

using namespace Qt::StringLiterals;

std::optional<TUnitSource> ReadUnitSource(QByteArrayView bytes) {
    std::optional<TUnitText> text = TUnitText::Decode(bytes);
    if (!text)
        return std::nullopt;
    TUnitSource unit(std::move(*text));
    TUnitParser parser(unit);
    if (parser.Read())
        return unit;
    if (parser.TooDeepAt() >= 0)
        throw TQuorbelError(
            u"Die Unit ist in Zeile %1 tiefer verschachtelt, als Quorbel liest (mehr als %2 "
            u"Ebenen). Sie wird weder gelesen noch geändert."_s
                .arg(LineAndColumn(unit.Source.Text(), parser.TooDeepAt()).first)
                .arg(kDeepestNesting));
    return std::nullopt;
}

bool BeginsLikeUnit(QStringView text) {
    const TToken first = TUnitScanner(text).Scan(0);
    return first.Is(TKeyword::Unit);
}

namespace {

// Whether the text is one line as OneLineText gives it already: single blanks between tokens
// and none where it leaves them out, no comment, no string (which may hold any of these).
bool IsOneLine(QStringView source) {
    const qsizetype size = source.size();
    if (size == 0 || source.front() == u' ' || source.back() == u' ')
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = source[i].unicode();
        const char16_t next = i + 1 < size ? source[i + 1].unicode() : 0;
        // Line breaks, tabs and other control characters stand between tokens.
        if (c < u' ')
            return false;
        switch (c) {
        case u'{':
        case u'}':
        case u'\'':
        case u'#':
            return false;
        case u' ':
            if (next == u' ' || next == u')' || next == u']' || next == u';' || next == u',')
                return false;
            break;
        case u'(':
            if (next == u'*' || next == u' ')
                return false;
            break;
        case u'[':
            if (next == u' ')
                return false;
            break;
        case u'/':
            if (next == u'/')
                return false;
            break;
        default:
            // Other blanks and line breaks of Unicode.
            if (c >= 0x80 && QChar(c).isSpace())
                return false;
        }
    }
    return true;
}

} // namespace

QString OneLineText(QStringView source) {
    if (IsOneLine(source))
        return source.toString();
    const TUnitScanner scanner(source);
    QString line;
    line.reserve(source.size());
    bool afterOpening = false;
    for (TToken token = scanner.Scan(0); token.Kind != TTokenKind::End;
         token = scanner.Scan(token.End)) {
        // No blank inside brackets or before a separator: "Run(const A: Integer;", as typed
        // on one line, of a parameter list spread over several.
        const bool tight =
            afterOpening || token.Is(u')') || token.Is(u']') || token.Is(u';') || token.Is(u',');
        if (token.Start > token.GapStart && !line.isEmpty() && !tight)
            line.append(u' ');
        afterOpening = token.Is(u'(') || token.Is(u'[');
        line.append(source.sliced(token.Start, token.End - token.Start));
    }
    return line;
}

std::pair<qsizetype, qsizetype> LineAndColumn(QStringView text, qsizetype at) {
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < at && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, at - lineStart + 1};
}
