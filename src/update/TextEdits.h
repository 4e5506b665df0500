// Changes to the text of a unit file, made to its bytes: what no change touches stays byte for
// byte as it was, and what changes is written in the file's own encoding and line ends.
#pragma once

#include "pascal/UnitText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>

// The lines of a unit's text, as changes to it are placed: where a line starts and ends, its
// indentation, what follows a place on its line.
class TUnitLines {
public:
    explicit TUnitLines(const TUnitText& source);

    const QString& Text() const { return FSource.Text(); }
    // "\r\n", "\n" or "\r": the first line break of the file; CR LF for a file without one.
    const QString& LineEnd() const { return FLineEnd; }

    // The blanks that begin the line holding 'at'.
    QString IndentationAt(qsizetype at) const;
    qsizetype LineStart(qsizetype at) const;
    // Where the next line begins, when only blanks and comments follow 'at' on its line.
    std::optional<qsizetype> LineEndAfter(qsizetype at) const;
    // The comments after 'at' on its line, with the blanks before them (" // why"), where
    // nothing else follows there; empty when there are none.
    QString CommentsAfter(qsizetype at) const;
    bool OnlyBlanksBefore(qsizetype at) const;
    // Where the line at 'at' ends when it is blank; 'at' otherwise.
    qsizetype BlankLineEnd(qsizetype at) const;

protected:
    const TUnitText& FSource;

private:
    QString FLineEnd;
};

class TTextEdits : public TUnitLines {
public:
    explicit TTextEdits(const TUnitText& source) : TUnitLines(source) {}

    // Replaces the text from 'begin' to 'end'; an insertion where both are equal. Insertions
    // at one place stand in the order they were made. A change that overlaps one made before
    // is refused here, so that a wrong plan never reaches the file: throws TQuorbelError.
    void Replace(qsizetype begin, qsizetype end, const QString& text);

    // Whole lines, each given without its line end.
    // Inserts them below the line that holds 'at': after its line end where only blanks and
    // comments follow 'at' on that line, otherwise at 'at' itself.
    void InsertLinesAfter(qsizetype at, const QStringList& lines);
    // Inserts them above the line that holds 'at' where only blanks stand before 'at' on it,
    // otherwise on lines of their own before 'at'.
    void InsertLinesBefore(qsizetype at, const QStringList& lines);
    // Removes the text from 'begin' to 'end' and, where nothing else stands on them, the
    // lines it stands on with the comments after it.
    void RemoveLines(qsizetype begin, qsizetype end);

    // The file with all changes. Throws TQuorbelError when the file's encoding cannot hold a
    // character of a change.
    QByteArray Apply(QByteArrayView bytes) const;

private:
    void Insert(qsizetype at, const QString& text) { Replace(at, at, text); }
    struct TEdit {
        qsizetype Begin;
        qsizetype End;
        QString Text;
        qsizetype Order;
    };
    bool Overlaps(qsizetype begin, qsizetype end) const;

    QList<TEdit> FEdits;
    // The text that changes replace (begin to end; they never overlap), and where text is
    // inserted.
    std::map<qsizetype, qsizetype> FReplaced;
    std::set<qsizetype> FInsertions;
};
