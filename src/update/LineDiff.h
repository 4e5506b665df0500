// The lines that differ between two texts, grouped into hunks with a few lines of context around
// them, as a unified diff shows them: what a change to a unit does, shown before it is written.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct TDiffLine {
    enum class TKind : std::uint8_t { Same, Removed, Added };
    TKind Kind = TKind::Same;
    // The line's number in the text before and after the change, counted from 1; 0 on the side
    // it is not on.
    qsizetype OldNumber = 0;
    qsizetype NewNumber = 0;
    // Without its line end.
    QString Text;

    friend bool operator==(const TDiffLine&, const TDiffLine&) = default;
};

// "@@ -OldStart,OldCount +NewStart,NewCount @@": where a range is empty, its start is the line
// before it (0 at the beginning).
struct TDiffHunk {
    qsizetype OldStart = 0;
    qsizetype OldCount = 0;
    qsizetype NewStart = 0;
    qsizetype NewCount = 0;
    QList<TDiffLine> Lines;
};

// The hunks in which 'after' differs from 'before'. A line ends with CR LF, LF or CR, and two
// lines are the same only with the same line end. Changes fewer than 2 * 'context' lines apart
// share a hunk; removed lines of a change stand before its added ones. Empty when the texts are
// equal.
QList<TDiffHunk> DiffLines(QStringView before, QStringView after, qsizetype context = 3);

// The hunks as lines of text: a hunk's heading as in a unified diff, then each line behind its
// mark ("-" removed, "+" added, " " the same) and its numbers before and after the change.
QStringList DiffRows(const QList<TDiffHunk>& hunks);
