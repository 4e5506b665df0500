#include "update/LineDiff.h"

#include <QHash>

#include <dtl/dtl.hpp>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The lines of a text, each with its line end.
QList<QStringView> SplitLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lines.append(text.sliced(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

QString WithoutLineEnd(QStringView line) {
    while (!line.isEmpty() && (line.back() == u'\n' || line.back() == u'\r'))
        line.chop(1);
    return line.toString();
}

// One step from the old text to the new: a line kept, removed or added; its index in the old
// and in the new lines, -1 on the side it is not on.
struct TStep {
    TDiffLine::TKind Kind;
    qsizetype OldIndex;
    qsizetype NewIndex;
};

// A run of added (or removed) lines whose first line is also the line after it can as well be
// taken one line further down. It is, as far as it goes: a new method then reads from its
// heading to the blank line after it, not from the "end;" of the method above.
void SlideRunsDown(std::vector<TStep>& steps, const QList<QStringView>& before,
                   const QList<QStringView>& after) {
    using TKind = TDiffLine::TKind;
    std::size_t i = 0;
    while (i < steps.size()) {
        const TKind kind = steps[i].Kind;
        std::size_t end = i + 1;
        while (end < steps.size() && steps[end].Kind == kind)
            ++end;
        if (kind != TKind::Same) {
            const bool added = kind == TKind::Added;
            const QList<QStringView>& lines = added ? after : before;
            qsizetype TStep::*const own = added ? &TStep::NewIndex : &TStep::OldIndex;
            qsizetype TStep::*const other = added ? &TStep::OldIndex : &TStep::NewIndex;
            while (end < steps.size() && steps[end].Kind == TKind::Same &&
                   lines.at(steps[i].*own) == lines.at(steps[end].*own)) {
                steps[i].Kind = TKind::Same;
                steps[i].*other = steps[end].*other;
                steps[end].Kind = kind;
                steps[end].*other = -1;
                ++i;
                ++end;
            }
        }
        i = end;
    }
}

// The shortest way from the old lines to the new. Lines are compared as numbers, one for each
// distinct line; the lines both texts begin and end with are not handed to the diff at all.
std::vector<TStep> Steps(const QList<QStringView>& before, const QList<QStringView>& after) {
    QHash<QStringView, int> ids;
    ids.reserve(before.size() + after.size());
    const auto numbered = [&ids](const QList<QStringView>& lines, qsizetype from, qsizetype to) {
        std::vector<int> numbers;
        numbers.reserve(static_cast<std::size_t>(to - from));
        for (qsizetype i = from; i < to; ++i) {
            auto id = ids.constFind(lines.at(i));
            if (id == ids.cend())
                id = ids.insert(lines.at(i), int(ids.size()));
            numbers.push_back(id.value());
        }
        return numbers;
    };
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;

    using TKind = TDiffLine::TKind;
    std::vector<TStep> steps;
    steps.reserve(static_cast<std::size_t>(std::max(before.size(), after.size())));
    for (qsizetype i = 0; i < head; ++i)
        steps.push_back({TKind::Same, i, i});
    const std::vector<int> oldMiddle = numbered(before, head, before.size() - tail);
    const std::vector<int> newMiddle = numbered(after, head, after.size() - tail);
    if (oldMiddle.empty() || newMiddle.empty()) {
        for (qsizetype i = head; i < before.size() - tail; ++i)
            steps.push_back({TKind::Removed, i, -1});
        for (qsizetype i = head; i < after.size() - tail; ++i)
            steps.push_back({TKind::Added, -1, i});
    } else {
        dtl::Diff<int> diff(oldMiddle, newMiddle, true);
        diff.compose();
        // The diff counts the lines it was given from 1.
        for (const auto& [line, info] : diff.getSes().getSequence()) {
            const qsizetype oldIndex = info.beforeIdx > 0 ? head + info.beforeIdx - 1 : -1;
            const qsizetype newIndex = info.afterIdx > 0 ? head + info.afterIdx - 1 : -1;
            const TKind kind = info.type == dtl::SES_DELETE ? TKind::Removed
                               : info.type == dtl::SES_ADD  ? TKind::Added
                                                            : TKind::Same;
            steps.push_back({kind, oldIndex, newIndex});
        }
    }
    for (qsizetype i = tail; i > 0; --i)
        steps.push_back({TKind::Same, before.size() - i, after.size() - i});
    SlideRunsDown(steps, before, after);
    return steps;
}

} // namespace

QList<TDiffHunk> DiffLines(QStringView before, QStringView after, qsizetype context) {
    const QList<QStringView> oldLines = SplitLines(before);
    const QList<QStringView> newLines = SplitLines(after);
    const std::vector<TStep> steps = Steps(oldLines, newLines);
    const auto changed = [&steps](std::size_t i) {
        return steps[i].Kind != TDiffLine::TKind::Same;
    };

    QList<TDiffHunk> hunks;
    std::size_t next = 0;
    while (next < steps.size()) {
        while (next < steps.size() && !changed(next))
            ++next;
        if (next == steps.size())
            break;
        // The hunk runs from 'context' lines above its first change to 'context' lines below
        // its last, where no change follows within twice that.
        const std::size_t first = next >= std::size_t(context) ? next - std::size_t(context) : 0;
        std::size_t last = next;
        std::size_t sameRun = 0;
        for (std::size_t i = next; i < steps.size() && sameRun < std::size_t(2 * context + 1);
             ++i) {
            sameRun = changed(i) ? 0 : sameRun + 1;
            if (changed(i))
                last = i;
        }
        const std::size_t end = std::min(steps.size(), last + 1 + std::size_t(context));

        TDiffHunk hunk;
        qsizetype oldFirst = -1;
        qsizetype newFirst = -1;
        for (std::size_t i = first; i < end; ++i) {
            const TStep& step = steps[i];
            TDiffLine line{step.Kind, step.OldIndex + 1, step.NewIndex + 1, {}};
            if (step.OldIndex >= 0) {
                line.Text = WithoutLineEnd(oldLines.at(step.OldIndex));
                oldFirst = oldFirst < 0 ? step.OldIndex : oldFirst;
                ++hunk.OldCount;
            }
            if (step.NewIndex >= 0) {
                if (step.OldIndex < 0)
                    line.Text = WithoutLineEnd(newLines.at(step.NewIndex));
                newFirst = newFirst < 0 ? step.NewIndex : newFirst;
                ++hunk.NewCount;
            }
            hunk.Lines.append(std::move(line));
        }
        // An empty side begins after the lines of that side that come before the hunk.
        const auto linesBefore = [&steps, first](qsizetype TStep::*index) {
            for (std::size_t i = first; i-- > 0;) {
                if (steps[i].*index >= 0)
                    return steps[i].*index + 1;
            }
            return qsizetype(0);
        };
        hunk.OldStart = hunk.OldCount == 0 ? linesBefore(&TStep::OldIndex) : oldFirst + 1;
        hunk.NewStart = hunk.NewCount == 0 ? linesBefore(&TStep::NewIndex) : newFirst + 1;
        hunks.append(std::move(hunk));
        next = end;
    }
    return hunks;
}

QStringList DiffRows(const QList<TDiffHunk>& hunks) {
    qsizetype highest = 0;
    for (const TDiffHunk& hunk : hunks)
        highest = std::max({highest, hunk.OldStart + hunk.OldCount, hunk.NewStart + hunk.NewCount});
    const int width = int(QString::number(highest).size());
    const auto number = [width](qsizetype n) {
        return n > 0 ? u"%1"_s.arg(n, width) : QString(width, u' ');
    };
    QStringList rows;
    for (const TDiffHunk& hunk : hunks) {
        rows.append(u"@@ -%1,%2 +%3,%4 @@"_s.arg(hunk.OldStart)
                        .arg(hunk.OldCount)
                        .arg(hunk.NewStart)
                        .arg(hunk.NewCount));
        for (const TDiffLine& line : hunk.Lines) {
            const QChar mark = line.Kind == TDiffLine::TKind::Removed ? u'-'
                               : line.Kind == TDiffLine::TKind::Added ? u'+'
                                                                      : u' ';
            rows.append(mark + u' ' + number(line.OldNumber) + u' ' + number(line.NewNumber) +
                        u"  "_s + line.Text);
        }
    }
    return rows;
}
