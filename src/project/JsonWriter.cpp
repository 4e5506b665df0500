#include "project/JsonWriter.h"

#include "files/Sse2.h"

#include <array>
#include <charconv>

namespace {

constexpr qsizetype kBufferSize = 256 * 1024;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// How each ASCII code unit is written: itself (0), after a backslash as the letter given, or
// as \u and four hex digits ('u').
constexpr std::array<char, 128> kEscapes = [] {
    std::array<char, 128> escapes{};
    for (int unit = 0; unit < 32; ++unit)
        escapes[unit] = 'u';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    escapes['/'] = '/';
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    return escapes;
}();

// Copies the code units that stand as themselves, printable ASCII but the three escaped
// characters, eight at a time where the processor allows; 'next' is left at the first unit not
// copied so, and the table decides on it.
void CopyPlainRun(char*& out, const char16_t*& next, const char16_t* end) {
#if defined(QUORBEL_HAS_SSE2)
    // Signed compares: units of 0x8000 and above are negative, so below the blank.
    const __m128i blank = _mm_set1_epi16(0x20);
    const __m128i ascii = _mm_set1_epi16(0x7F);
    while (end - next >= 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next));
        __m128i special =
            _mm_or_si128(_mm_cmplt_epi16(chunk, blank), _mm_cmpgt_epi16(chunk, ascii));
        for (const char16_t escaped : {u'"', u'\\', u'/'})
            special = _mm_or_si128(special, _mm_cmpeq_epi16(chunk, _mm_set1_epi16(escaped)));
        if (_mm_movemask_epi8(special) != 0)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chunk, chunk));
        next += 8;
        out += 8;
    }
#else
    Q_UNUSED(out);
    Q_UNUSED(next);
    Q_UNUSED(end);
#endif
}

} // namespace

TJsonWriter::TJsonWriter(QIODevice& device)
    : FDevice(device), FBuffer(kBufferSize, Qt::Uninitialized) {}

TJsonWriter::~TJsonWriter() {
    Flush();
}

void TJsonWriter::Flush() {
    FDevice.write(FBuffer.constData(), FUsed);
    FUsed = 0;
}

void TJsonWriter::Grow(qsizetype needed) {
    Flush();
    if (needed > FBuffer.size())
        FBuffer.resize(needed);
}

TJsonWriter& TJsonWriter::String(QStringView text) {
    // Every code unit takes at most six bytes (\uXXXX), plus the two quotes.
    Reserve(6 * text.size() + 2);
    char* out = FBuffer.data() + FUsed;
    *out++ = '"';
    const char16_t* next = text.utf16();
    const char16_t* const end = next + text.size();
    while (next != end) {
        CopyPlainRun(out, next, end);
        if (next == end)
            break;
        const char16_t unit = *next++;
        const char escape = unit < 128 ? kEscapes[unit] : 'u';
        if (escape == 0) {
            *out++ = static_cast<char>(unit);
        } else if (escape != 'u') {
            *out++ = '\\';
            *out++ = escape;
        } else {
            *out++ = '\\';
            *out++ = 'u';
            *out++ = kHexDigits[(unit >> 12) & 0xF];
            *out++ = kHexDigits[(unit >> 8) & 0xF];
            *out++ = kHexDigits[(unit >> 4) & 0xF];
            *out++ = kHexDigits[unit & 0xF];
        }
    }
    *out++ = '"';
    FUsed = out - FBuffer.data();
    return *this;
}

TJsonWriter& TJsonWriter::Number(int value) {
    // An int takes at most eleven characters.
    Reserve(11);
    char* out = FBuffer.data() + FUsed;
    FUsed = std::to_chars(out, out + 11, value).ptr - FBuffer.data();
    return *this;
}

TJsonWriter& TJsonWriter::Boolean(bool value) {
    return value ? Raw("true") : Raw("false");
}
