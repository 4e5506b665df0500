#include "pascal/UnitReader.h"

#include "errors/QuorbelError.h"
#include "pascal/UnitParser.h"
#include "pascal/UnitScanner.h"

#include <algorithm>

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
                .arg(LineAndColumn(unit.Content.Text(), parser.TooDeepAt()).first)
                .arg(kDeepestNesting));
    return std::nullopt;
}

bool BeginsLikeUnit(QStringView text) {
    const TToken first = TUnitScanner(text).Scan(0);
    return first.Is(TKeyword::Unit);
}

QString OneLineText(QStringView source) {
    const TUnitScanner scanner(source);
    // One blank stands for a gap of one character at least: the line is never longer than
    // the source, and is written into one buffer of that size.
    QString line(source.size(), Qt::Uninitialized);
    QChar* const start = line.data();
    QChar* out = start;
    bool afterOpening = false;
    for (TToken token = scanner.Scan(0); token.Kind != TTokenKind::End;
         token = scanner.Scan(token.End)) {
        // No blank inside brackets or before a separator: "Run(const A: Integer;", as typed
        // on one line, of a parameter list spread over several.
        const bool tight =
            afterOpening || token.Is(u')') || token.Is(u']') || token.Is(u';') || token.Is(u',');
        if (token.Start > token.GapStart && out != start && !tight)
            *out++ = u' ';
        afterOpening = token.Is(u'(') || token.Is(u'[');
        const qsizetype length = token.End - token.Start;
        std::copy_n(source.data() + token.Start, length, out);
        out += length;
    }
    line.truncate(out - start);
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
