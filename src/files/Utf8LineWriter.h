// Writing text lines to a device as UTF-8 with CR LF, as they are made.
#pragma once

#include "files/LineSink.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringEncoder>
#include <QStringView>

// Encodes lines into a device through a buffer of fixed size, after a UTF-8 byte-order mark: a
// file of many megabytes is never held in memory whole. The device reports its own errors; the
// last bytes are written when the writer goes.
class TUtf8LineWriter final : public TLineSink {
public:
    explicit TUtf8LineWriter(QIODevice& device);
    ~TUtf8LineWriter();
    TUtf8LineWriter(const TUtf8LineWriter&) = delete;
    TUtf8LineWriter& operator=(const TUtf8LineWriter&) = delete;

    // Writes the pieces and CR LF.
    void Line(TPieces pieces) override;

private:
    // Text is mostly ASCII, which is narrowed a code unit at a time; the encoder takes the rest.
    char* Encode(char* out, QStringView piece);
    void Flush();

    QIODevice& FDevice;
    QByteArray FBuffer;
    qsizetype FUsed = 0;
    QStringEncoder FEncoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};
