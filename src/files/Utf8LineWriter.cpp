#include "files/Utf8LineWriter.h"

// SSE2 is part of every x86-64 processor; MSVC defines no __SSE2__ for that target.
#if defined(__SSE2__) || defined(__x86_64__) || defined(_M_X64)
#define QUORBEL_HAS_SSE2 1
#include <emmintrin.h>
#endif

namespace {

constexpr qsizetype kBufferSize = 256 * 1024;

qsizetype TotalSize(TUtf8LineWriter::TPieces pieces) {
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    return size;
}

} // namespace

TUtf8LineWriter::TUtf8LineWriter(QIODevice& device)
    : FDevice(device), FBuffer(kBufferSize, Qt::Uninitialized) {
    FDevice.write(QByteArrayLiteral("\xEF\xBB\xBF"));
}

TUtf8LineWriter::~TUtf8LineWriter() {
    Flush();
}

void TUtf8LineWriter::Line(TPieces pieces) {
    // One UTF-16 code unit takes at most three bytes in UTF-8.
    Reserve(3 * TotalSize(pieces) + 2);
    char* out = FBuffer.data() + FUsed;
    for (QStringView piece : pieces)
        out = Encode(out, piece);
    *out++ = '\r';
    *out++ = '\n';
    FUsed = out - FBuffer.data();
}

// Text is mostly ASCII, which is narrowed eight code units at a time where the processor
// allows, then byte by byte; the encoder takes the rest.
char* TUtf8LineWriter::Encode(char* out, QStringView piece) {
    const char16_t* unit = piece.utf16();
    const char16_t* end = unit + piece.size();
#if defined(QUORBEL_HAS_SSE2)
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (end - unit >= 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
        const __m128i high = _mm_and_si128(chunk, nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chunk, chunk));
        unit += 8;
        out += 8;
    }
#endif
    while (unit != end && *unit < 0x80)
        *out++ = static_cast<char>(*unit++);
    if (unit != end)
        out = FEncoder.appendToBuffer(out, QStringView(unit, end));
    return out;
}

void TUtf8LineWriter::Reserve(qsizetype needed) {
    if (FUsed + needed <= FBuffer.size())
        return;
    Flush();
    if (needed > FBuffer.size())
        FBuffer.resize(needed);
}

void TUtf8LineWriter::Flush() {
    FDevice.write(FBuffer.constData(), FUsed);
    FUsed = 0;
}
