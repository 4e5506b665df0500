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

void TUtf8LineWriter::Grow(qsizetype needed) {
    Flush();
    if (needed > FBuffer.size())
        FBuffer.resize(needed);
}

void TUtf8LineWriter::Flush() {
    FDevice.write(FBuffer.constData(), FUsed);
    FUsed = 0;
}
