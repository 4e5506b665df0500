// Writing text lines to a device as UTF-8 with CR LF, as they are made.
#pragma once

#include "files/LineSink.h"
#include "files/Sse2.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringEncoder>
#include <QStringView>

#include <cstring>

// Encodes lines into a device through a buffer of fixed size, after a UTF-8 byte-order mark: a
// file of many megabytes is never held in memory whole, which would cost more than writing it.
// The device reports its own errors; the last bytes are written when the writer goes.
class TUtf8LineWriter final : public TLineSink {
public:
    explicit TUtf8LineWriter(QIODevice& device);
    ~TUtf8LineWriter();
    TUtf8LineWriter(const TUtf8LineWriter&) = delete;
    TUtf8LineWriter& operator=(const TUtf8LineWriter&) = delete;

    // Each block but the first is made on a thread of the pool into memory of its own, and the
    // blocks are written in their order: a class of many thousand entries is written on every
    // processor at once.
    void Blocks(qsizetype count, const TWriteBlock& write) override;

    // Writes the pieces and CR LF. Inline, as the encoding loop: a unit is written a few
    // pieces at a time, millions of them for a large class.
    void Line(TPieces pieces) override {
        qsizetype size = 0;
        for (QStringView piece : pieces)
            size += piece.size();
        // One UTF-16 code unit takes at most three bytes in UTF-8.
        Reserve(3 * size + 2);
        char* out = FBuffer.data() + FUsed;
        for (QStringView piece : pieces)
            out = Encode(out, piece);
        *out++ = '\r';
        *out++ = '\n';
        FUsed = out - FBuffer.data();
    }

private:
    // Text is mostly ASCII, which is narrowed eight or four code units at a time where the
    // processor allows, then byte by byte; the encoder takes the rest. The last units of a piece
    // are narrowed as the eight or four that end it, writing the bytes before them once more.
    Q_ALWAYS_INLINE char* Encode(char* out, QStringView piece) {
        const char16_t* unit = piece.utf16();
        const char16_t* end = unit + piece.size();
#if defined(QUORBEL_HAS_SSE2)
        if (end - unit >= 8) {
            while (end - unit >= 8 && NarrowEight(unit, out)) {
                unit += 8;
                out += 8;
            }
            // Fewer than eight left only when all before them were ASCII.
            const qsizetype left = end - unit;
            if (left > 0 && left < 8 && NarrowEight(end - 8, out + left - 8))
                return out + left;
        } else if (end - unit >= 4) {
            const qsizetype left = end - unit - 4;
            if (NarrowFour(unit, out) && NarrowFour(end - 4, out + left))
                return out + left + 4;
        }
#endif
        while (unit != end && *unit < 0x80)
            *out++ = static_cast<char>(*unit++);
        if (unit != end)
            out = FEncoder.appendToBuffer(out, QStringView(unit, end));
        return out;
    }

#if defined(QUORBEL_HAS_SSE2)
    // Writes the units as bytes if all of them are ASCII; false, with nothing written,
    // otherwise.
    Q_ALWAYS_INLINE static bool NarrowEight(const char16_t* units, char* out) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
        if (!IsAscii(chunk))
            return false;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chunk, chunk));
        return true;
    }
    Q_ALWAYS_INLINE static bool NarrowFour(const char16_t* units, char* out) {
        const __m128i chunk = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units));
        if (!IsAscii(chunk))
            return false;
        const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(chunk, chunk));
        std::memcpy(out, &bytes, 4);
        return true;
    }
    Q_ALWAYS_INLINE static bool IsAscii(__m128i chunk) {
        const __m128i high = _mm_and_si128(chunk, _mm_set1_epi16(static_cast<short>(0xFF80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
    }
#endif

    // Into memory, without byte-order mark: one of the blocks.
    TUtf8LineWriter();
    QByteArray TakeBytes();

    void Reserve(qsizetype needed) {
        if (FUsed + needed > FBuffer.size())
            Grow(needed);
    }
    void Grow(qsizetype needed);
    void Flush();

    // Null for a writer into memory, whose buffer grows instead.
    QIODevice* FDevice;
    QByteArray FBuffer;
    qsizetype FUsed = 0;
    QStringEncoder FEncoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};
