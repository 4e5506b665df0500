#include "files/Utf8LineWriter.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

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
    if (!FDevice || count < 2 || QThreadPool::globalInstance()->maxThreadCount() < 2) {
        TLineSink::Blocks(count, write);
        return;
    }
    // The first block is written here while the others are made. A block that throws
    // (out of memory) rethrows here; whatever is thrown, the blocks still being made, which
    // look into 'write', are waited for.
    std::vector<std::future<QByteArray>> later;
    later.reserve(count - 1);
    const auto waitForAll = qScopeGuard([&later] {
        for (const std::future<QByteArray>& block : later) {
            if (block.valid())
                block.wait();
        }
    });
    for (qsizetype block = 1; block < count; ++block) {
        auto task = std::make_shared<std::packaged_task<QByteArray()>>([&write, block] {
            TUtf8LineWriter lines;
            write(lines, block);
            return lines.TakeBytes();
        });
        later.push_back(task->get_future());
        QThreadPool::globalInstance()->start([task] { (*task)(); });
    }
    write(*this, 0);
    for (std::future<QByteArray>& block : later) {
        const QByteArray bytes = block.get();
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
