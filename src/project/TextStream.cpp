#include "project/TextStream.h"

#include <cstring>

namespace {

constexpr qsizetype kBlockSize = 64 * 1024;

} // namespace

void TUtf8Check::Feed(const unsigned char* bytes, qsizetype size) {
    for (qsizetype i = 0; i < size && FValid; ++i) {
        const unsigned char byte = bytes[i];
        if (FPending > 0) {
            FValid = byte >= FLow && byte <= FHigh;
            FLow = 0x80;
            FHigh = 0xBF;
            --FPending;
            continue;
        }
        if (byte < 0x80)
            continue;
        // The first continuation byte is narrowed for the leads that allow overlong forms,
        // surrogates or values above U+10FFFF.
        if (byte >= 0xC2 && byte <= 0xDF) {
            FPending = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            FPending = 2;
            if (byte == 0xE0)
                FLow = 0xA0;
            if (byte == 0xED)
                FHigh = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            FPending = 3;
            if (byte == 0xF0)
                FLow = 0x90;
            if (byte == 0xF4)
                FHigh = 0x8F;
        } else {
            FValid = false;
        }
    }
}

TTextStream::TTextStream(QIODevice& device) : FDevice(device) {
    if (ReadBlock() && FBlock.startsWith("\xEF\xBB\xBF"))
        FNext += 3;
}

bool TTextStream::ReadBlock() {
    // Blocks are filled whole where the device has the bytes, so that the byte-order marks at
    // the start are found however the device hands them out.
    FBlock.resize(kBlockSize);
    qsizetype size = 0;
    while (size < kBlockSize) {
        const qint64 read = FDevice.read(FBlock.data() + size, kBlockSize - size);
        if (read <= 0)
            break;
        size += read;
    }
    FBlock.resize(size);
    FCheck.Feed(reinterpret_cast<const unsigned char*>(FBlock.constData()), size);
    FNext = FBlock.constData();
    FEnd = FNext + size;
    if (const void* nul = std::memchr(FNext, 0, static_cast<std::size_t>(size))) {
        FEnd = static_cast<const char*>(nul);
        FTextEnded = true;
    }
    return FNext != FEnd;
}

bool TTextStream::StartsWithByteOrderMark() const {
    return QByteArrayView(FNext, FEnd - FNext).startsWith("\xEF\xBB\xBF");
}

bool TTextStream::ReadRestAndCheck() {
    while (!FBlock.isEmpty())
        ReadBlock();
    return FCheck.IsValid();
}
