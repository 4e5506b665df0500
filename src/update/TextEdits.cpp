#include "update/TextEdits.h"

#include "errors/QuorbelError.h"
#include "pascal/UnitScanner.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

bool IsSpace(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

TUnitLines::TUnitLines(const TUnitText& source) : FSource(source), FLineEnd(u"\r\n"_s) {
    const QString& text = source.Text();
    const auto found = std::find_if(text.begin(), text.end(), IsLineBreak);
    if (found != text.end()) {
        const qsizetype lineBreak = found - text.begin();
        if (text.at(lineBreak) == u'\n')
            FLineEnd = u"\n"_s;
        else if (lineBreak + 1 >= text.size() || text.at(lineBreak + 1) != u'\n')
            FLineEnd = u"\r"_s;
    }
}

void TTextEdits::Replace(qsizetype begin, qsizetype end, const QString& text) {
    if (Overlaps(begin, end))
        throw TQuorbelError(u"Die Unit konnte nicht sicher geändert werden und wurde nicht "
                            u"geschrieben."_s);
    if (begin == end)
        FInsertions.insert(begin);
    else
        FReplaced.emplace(begin, end);
    FEdits.append({begin, end, text, FEdits.size()});
}

// Insertions at one place never overlap, nor does one at either end of a replaced text.
bool TTextEdits::Overlaps(qsizetype begin, qsizetype end) const {
    // The replaced text that begins last before 'end' is the one that may reach into it.
    auto next = FReplaced.lower_bound(end);
    if (next != FReplaced.cbegin() && std::prev(next)->second > begin &&
        std::prev(next)->first < end)
        return true;
    if (begin == end)
        return false;
    const auto inserted = FInsertions.upper_bound(begin);
    return inserted != FInsertions.cend() && *inserted < end;
}

qsizetype TUnitLines::LineStart(qsizetype at) const {
    const QString& text = Text();
    while (at > 0 && !IsLineBreak(text.at(at - 1)))
        --at;
    return at;
}

bool TUnitLines::OnlyBlanksBefore(qsizetype at) const {
    const QString& text = Text();
    for (qsizetype i = LineStart(at); i < at; ++i) {
        if (!IsSpace(text.at(i)))
            return false;
    }
    return true;
}

QString TUnitLines::IndentationAt(qsizetype at) const {
    const QString& text = Text();
    const qsizetype start = LineStart(at);
    qsizetype end = start;
    while (end < text.size() && IsSpace(text.at(end)))
        ++end;
    return text.sliced(start, end - start);
}

std::optional<qsizetype> TUnitLines::LineEndAfter(qsizetype at) const {
    const QString& text = Text();
    const TUnitScanner scanner(text);
    qsizetype i = at;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\r')
            return i + 1 < text.size() && text.at(i + 1) == u'\n' ? i + 2 : i + 1;
        if (c == u'\n')
            return i + 1;
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        const qsizetype commentEnd = scanner.CommentEnd(i);
        // A comment that runs on to further lines belongs to them as well.
        if (commentEnd == i ||
            std::any_of(text.begin() + i, text.begin() + commentEnd, IsLineBreak))
            return std::nullopt;
        i = commentEnd;
    }
    return text.size();
}

QString TUnitLines::CommentsAfter(qsizetype at) const {
    const std::optional<qsizetype> next = LineEndAfter(at);
    if (!next)
        return {};
    qsizetype end = *next;
    while (end > at && (IsLineBreak(Text().at(end - 1)) || IsSpace(Text().at(end - 1))))
        --end;
    return Text().sliced(at, end - at);
}

qsizetype TUnitLines::BlankLineEnd(qsizetype at) const {
    const QString& text = Text();
    qsizetype i = at;
    while (i < text.size() && IsSpace(text.at(i)))
        ++i;
    if (i < text.size() && IsLineBreak(text.at(i))) {
        const bool pair = text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
        return i + (pair ? 2 : 1);
    }
    return at;
}

void TTextEdits::InsertLinesAfter(qsizetype at, const QStringList& lines) {
    if (lines.isEmpty())
        return;
    if (const std::optional<qsizetype> next = LineEndAfter(at)) {
        // The last line of a file may lack its line end.
        const bool lacksLineEnd =
            *next == Text().size() && *next > 0 && !IsLineBreak(Text().at(*next - 1));
        QString block = lacksLineEnd ? LineEnd() : QString();
        for (const QString& line : lines)
            block.append(line).append(LineEnd());
        if (lacksLineEnd)
            block.chop(LineEnd().size());
        Insert(*next, block);
        return;
    }
    QString block;
    for (const QString& line : lines)
        block.append(LineEnd()).append(line);
    Insert(at, block);
}

void TTextEdits::InsertLinesBefore(qsizetype at, const QStringList& lines) {
    if (lines.isEmpty())
        return;
    QString block;
    for (const QString& line : lines)
        block.append(line).append(LineEnd());
    if (OnlyBlanksBefore(at)) {
        Insert(LineStart(at), block);
        return;
    }
    Insert(at, LineEnd() + block + IndentationAt(at));
}

void TTextEdits::RemoveLines(qsizetype begin, qsizetype end) {
    if (OnlyBlanksBefore(begin)) {
        if (const std::optional<qsizetype> next = LineEndAfter(end)) {
            Replace(LineStart(begin), *next, {});
            return;
        }
    }
    const QString& text = Text();
    while (end < text.size() && IsSpace(text.at(end)))
        ++end;
    Replace(begin, end, {});
}

QByteArray TTextEdits::Apply(QByteArrayView bytes) const {
    QList<TEdit> edits = FEdits;
    std::ranges::stable_sort(edits, [](const TEdit& a, const TEdit& b) {
        return a.Begin != b.Begin ? a.Begin < b.Begin : a.End < b.End;
    });
    QByteArray result;
    result.reserve(bytes.size() + 4096);
    qsizetype copiedTo = 0;
    for (const TEdit& edit : edits) {
        const qsizetype begin = FSource.ByteOffset(edit.Begin);
        result.append(bytes.sliced(copiedTo, begin - copiedTo));
        QChar unencodable;
        const std::optional<QByteArray> encoded = FSource.Encode(edit.Text, &unencodable);
        if (!encoded)
            throw TQuorbelError(
                u"Das Zeichen \"%1\" (U+%2) lässt sich in der Kodierung der Unit (Windows-1252) "
                u"nicht speichern. Die Unit wurde nicht geändert."_s.arg(
                    unencodable,
                    QString::number(unencodable.unicode(), 16).toUpper().rightJustified(4, u'0')));
        result.append(*encoded);
        copiedTo = std::max(copiedTo, FSource.ByteOffset(edit.End));
    }
    result.append(bytes.sliced(copiedTo));
    return result;
}
