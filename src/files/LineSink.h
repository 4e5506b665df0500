// Where generated text goes, a line at a time: a file being written, or a piece of text.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <utility>

class TLineSink {
public:
    // The pieces of one line, joined without separator.
    using TPieces = std::initializer_list<QStringView>;

    // Writes one block of lines into 'sink'.
    using TWriteBlock = std::function<void(TLineSink& sink, qsizetype block)>;

    virtual ~TLineSink() = default;
    // Writes the pieces and the line end.
    virtual void Line(TPieces pieces) = 0;
    // Writes 'count' blocks of lines in their order, block b by write(sink, b). A sink may make
    // blocks on threads of their own, each into a sink of its own: 'write' may then run on
    // several threads at once, and only reads what the blocks share.
    virtual void Blocks(qsizetype count, const TWriteBlock& write) {
        for (qsizetype block = 0; block < count; ++block)
            write(*this, block);
    }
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
