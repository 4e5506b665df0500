#include "files/Utf8LineWriter.h"

#include "model/ParallelBlocks.h"

#include <algorithm>

namespace {

constexpr qsizetype kBufferSize = 256 * 1024;
// A block's bytes are held whole, in a buffer that grows as they come.
constexpr qsizetype kBlockBufferSize = 64 * 1024;

} // namespace

TUtf8LineWriter::TUtf8LineWriter(QIODevice& device)
    : FDevice(&device), FBuffer(kBufferSize, Qt::Uninitialized) {
    FDevice->write(QByteArrayLiteral("\xEF\xBB\xBF"));
}

TUtf8LineWriter::TUtf8LineWriter()
    : FDevice(nullptr), FBuffer(kBlockBufferSize, Qt::Uninitialized) {}

TUtf8LineWriter::~TUtf8LineWriter() {
    Flush();
}

void TUtf8LineWriter::Blocks(qsizetype count, const TWriteBlock& write) {
    // A block's own writer makes its blocks itself.
    if (!FDevice || count < 2 || PoolThreads() < 2) {
        TLineSink::Blocks(count, write);
        return;
    }
    // The first block is written here while the others are made; a block that throws (out
    // of memory) rethrows here.
    TPoolTasks<QByteArray> later;
    for (qsizetype block = 1; block < count; ++block) {
        later.Start([&write, block] {
            TUtf8LineWriter lines;
            write(lines, block);
            return lines.TakeBytes();
        });
    }
    write(*this, 0);
    for (qsizetype block = 0; block < later.size(); ++block) {
        const QByteArray bytes = later.Take(block);
        Flush();
        FDevice->write(bytes);
    }
}

QByteArray TUtf8LineWriter::TakeBytes() {
    FBuffer.truncate(FUsed);
    FUsed = 0;
    return std::exchange(FBuffer, {});
}

void TUtf8LineWriter::Grow(qsizetype needed) {
    if (!FDevice) {
        FBuffer.resize(std::max(2 * FBuffer.size(), FUsed + needed));
        return;
    }
    Flush();
    if (needed > FBuffer.size())
        FBuffer.resize(needed);
}

void TUtf8LineWriter::Flush() {
    if (FDevice)
        FDevice->write(FBuffer.constData(), FUsed);
    FUsed = 0;
}
