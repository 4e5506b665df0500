#include "files/Utf8LineWriter.h"

namespace {

constexpr qsizetype kBufferSize = 256 * 1024;

} // namespace

TUtf8LineWriter::TUtf8LineWriter(QIODevice& device)
    : FDevice(device), FBuffer(kBufferSize, Qt::Uninitialized) {
    FDevice.write(QByteArrayLiteral("\xEF\xBB\xBF"));
}

TUtf8LineWriter::~TUtf8LineWriter() {
    Flush();
}

void TUtf8LineWriter::Line(TPieces pieces) {
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    // One UTF-16 code unit takes at most three bytes in UTF-8.
    const qsizetype needed = 3 * size + 2;
    if (FUsed + needed > FBuffer.size()) {
        Flush();
        if (needed > FBuffer.size())
            FBuffer.resize(needed);
    }
    char* out = FBuffer.data() + FUsed;
    for (QStringView piece : pieces)
        out = Encode(out, piece);
    *out++ = '\r';
    *out++ = '\n';
    FUsed = out - FBuffer.data();
}

char* TUtf8LineWriter::Encode(char* out, QStringView piece) {
    const char16_t* unit = piece.utf16();
    const char16_t* const end = unit + piece.size();
    while (unit != end && *unit < 0x80)
        *out++ = static_cast<char>(*unit++);
    if (unit != end)
        out = FEncoder.appendToBuffer(out, QStringView(unit, end));
    return out;
}

void TUtf8LineWriter::Flush() {
    FDevice.write(FBuffer.constData(), FUsed);
    FUsed = 0;
}
