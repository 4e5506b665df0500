#include "pascal/ClassComment.h"

#include "pascal/PascalSyntax.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kBannerRule = QString(65, u'=');

QList<QStringView> SplitLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' || text.at(i) == u'\n') {
            lines.append(text.sliced(start, i - start));
            if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    lines.append(text.sliced(start));
    return lines;
}

qsizetype Indentation(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
        ++i;
    return i;
}

QStringView RightTrimmed(QStringView line) {
    while (!line.isEmpty() && IsBlankChar(line.back()))
        line.chop(1);
    return line;
}

bool IsBlankLine(QStringView line) {
    return RightTrimmed(line).isEmpty();
}

// Lines without the indentation they all share, blank ones not counted, and without blanks at
// their ends.
QString WithoutCommonIndentation(QList<QStringView> lines) {
    qsizetype common = -1;
    for (QStringView line : lines) {
        if (!IsBlankLine(line))
            common = common < 0 ? Indentation(line) : std::min(common, Indentation(line));
    }
    QStringList result;
    for (QStringView line : lines)
        result.append(IsBlankLine(line) ? QString() : RightTrimmed(line.sliced(common)).toString());
    return result.join(u"\r\n"_s);
}

// The generator's banner: the rule, the description's lines each indented by four blanks, the
// rule again.
std::optional<QString> BannerText(QStringView comment) {
    const QString opening = u'{' + kBannerRule;
    const QString closing = kBannerRule + u'}';
    if (!comment.startsWith(opening) || !comment.endsWith(closing) ||
        comment.size() < opening.size() + closing.size())
        return std::nullopt;
    QList<QStringView> lines = SplitLines(comment);
    if (lines.size() < 3 || lines.constFirst() != opening || lines.constLast().trimmed() != closing)
        return std::nullopt;
    QStringList body;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QStringView line = lines.at(i);
        line = line.sliced(std::min<qsizetype>(4, Indentation(line)));
        body.append(line.toString());
    }
    return body.join(u"\r\n"_s);
}

} // namespace

TCommentPlace CommentAbove(const TUnitScanner& scanner, qsizetype gapStart,
                           qsizetype declarationStart) {
    struct TCommentAbove {
        qsizetype Start;
        qsizetype End;
        bool IsDirective;
        bool IsLine;
    };
    const QStringView text = scanner.Text();
    QList<TCommentAbove> comments;
    for (qsizetype i = gapStart; i < declarationStart;) {
        const TComment comment = scanner.CommentAt(i);
        if (comment.End == i) {
            ++i;
            continue;
        }
        comments.append(
            {i, std::min(comment.End, declarationStart), comment.IsDirective, comment.IsLine});
        i = comment.End;
    }
    // Only blanks and at most one line break between two places.
    const auto adjacent = [&text](qsizetype from, qsizetype to) {
        int breaks = 0;
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = text.at(i);
            if (c == u'\n' || (c == u'\r' && (i + 1 >= to || text.at(i + 1) != u'\n')))
                ++breaks;
        }
        return breaks <= 1;
    };
    const auto beginsLine = [&text, gapStart](qsizetype at) {
        for (qsizetype i = at - 1; i >= gapStart; --i) {
            if (text.at(i) == u'\n' || text.at(i) == u'\r')
                return true;
            if (!IsBlankChar(text.at(i)))
                return false;
        }
        return gapStart == 0;
    };
    qsizetype next = declarationStart;
    for (qsizetype i = comments.size() - 1; i >= 0; --i) {
        const TCommentAbove& c = comments.at(i);
        if (!adjacent(c.End, next))
            return {};
        if (c.IsDirective) {
            next = c.Start;
            continue;
        }
        qsizetype first = i;
        while (c.IsLine && first > 0 && comments.at(first - 1).IsLine &&
               adjacent(comments.at(first - 1).End, comments.at(first).Start) &&
               beginsLine(comments.at(first - 1).Start))
            --first;
        const qsizetype start = comments.at(first).Start;
        if (!beginsLine(start))
            return {};
        return {start, c.End};
    }
    return {};
}

QString CommentText(QStringView comment) {
    if (const std::optional<QString> banner = BannerText(comment))
        return *banner;
    if (comment.startsWith(u"//")) {
        QList<QStringView> lines;
        for (QStringView line : SplitLines(comment)) {
            line = line.trimmed();
            while (line.startsWith(u'/'))
                line = line.sliced(1);
            lines.append(line);
        }
        return WithoutCommonIndentation(lines);
    }
    const bool isBrace = comment.startsWith(u'{');
    QStringView body = comment.sliced(isBrace ? 1 : 2);
    if (body.endsWith(isBrace ? u"}" : u"*)"))
        body.chop(isBrace ? 1 : 2);
    QList<QStringView> lines = SplitLines(body);
    // Text on the line of the opening mark stands after it; the other lines keep their
    // indentation to one another.
    const QString first = lines.takeFirst().trimmed().toString();
    while (!lines.isEmpty() && IsBlankLine(lines.constLast()))
        lines.removeLast();
    if (first.isEmpty()) {
        while (!lines.isEmpty() && IsBlankLine(lines.constFirst()))
            lines.removeFirst();
        return WithoutCommonIndentation(lines);
    }
    return lines.isEmpty() ? first : first + u"\r\n"_s + WithoutCommonIndentation(lines);
}

std::optional<QString> CommentInItsForm(QStringView comment, const QString& description,
                                        const QString& indentation, const QString& lineEnd) {
    if (BannerText(comment) || description.contains(QChar(0x1A)))
        return std::nullopt;
    const QStringList lines = description.split(u"\r\n"_s);
    QString text;
    if (comment.startsWith(u"//")) {
        // The marks as the first line has them: "///" or "//", with a blank after them or not.
        qsizetype marks = 0;
        while (marks < comment.size() && comment.at(marks) == u'/')
            ++marks;
        // A line that begins with a slash or a blank would run into the marks: then the marks
        // take a blank after them.
        const bool spaced = (marks < comment.size() && comment.at(marks) == u' ') ||
                            std::ranges::any_of(lines, [](const QString& line) {
                                return line.startsWith(u'/') || line.startsWith(u' ');
                            });
        const QString mark = QString(marks, u'/');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                text += lineEnd + indentation;
            text += mark;
            if (!lines.at(i).isEmpty())
                text += (spaced ? u" "_s : QString()) + lines.at(i);
        }
        return text;
    }
    const bool isBrace = comment.startsWith(u'{');
    const QString open = isBrace ? u"{"_s : u"(*"_s;
    const QString close = isBrace ? u"}"_s : u"*)"_s;
    if (description.contains(close))
        return std::nullopt;
    if (lines.size() == 1)
        return open + u' ' + lines.constFirst() + u' ' + close;
    text = open;
    for (const QString& line : lines)
        text += lineEnd + (line.isEmpty() ? QString() : indentation + u"  "_s + line);
    return text + lineEnd + indentation + close;
}
