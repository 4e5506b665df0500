// Where generated text goes, a line at a time: a file being written, or a piece of text.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <utility>

class TLineSink {
public:
    // The pieces of one line, joined without separator.
    using TPieces = std::initializer_list<QStringView>;

    virtual ~TLineSink() = default;
    // Writes the pieces and the line end.
    virtual void Line(TPieces pieces) = 0;
};

// Collects lines into text, each followed by 'lineEnd'.
class TTextLineSink final : public TLineSink {
public:
    explicit TTextLineSink(QStringView lineEnd) : FLineEnd(lineEnd.toString()) {}

    void Line(TPieces pieces) override {
        for (QStringView piece : pieces)
            FText.append(piece);
        FText.append(FLineEnd);
    }

    QString TakeText() { return std::exchange(FText, {}); }
    // The lines so far without their line ends, a line end within a piece (a description's)
    // breaking one as well.
    QStringList TakeLines() {
        QStringList lines = TakeText().split(FLineEnd);
        lines.removeLast(); // after the last line end
        return lines;
    }

private:
    QString FLineEnd;
    QString FText;
};
