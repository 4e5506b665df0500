#include "project/JsonWriter.h"

#include <array>
#include <charconv>

namespace {

// A project of a hundred thousand entries is written in a dozen pieces: measured, pieces of
// a quarter of this took a tenth longer in all.
constexpr qsizetype kBufferSize = 1024 * 1024;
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

// Whether a code unit stands as it is (printable ASCII but quote, backslash and slash), for
// the units below 128; every other unit is escaped.
constexpr std::array<bool, 128> kPlain = [] {
    std::array<bool, 128> plain{};
    for (int unit = 32; unit < 128; ++unit)
        plain[std::size_t(unit)] = kEscapes[std::size_t(unit)] == 0;
    return plain;
}();

inline bool IsPlain(char16_t unit) {
    return unit < 128 && kPlain[unit];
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
        // Identifiers and types: runs of plain units, copied four at a time, checked once for
        // the four.
        while (end - next >= 4 &&
               (IsPlain(next[0]) & IsPlain(next[1]) & IsPlain(next[2]) & IsPlain(next[3]))) {
            out[0] = static_cast<char>(next[0]);
            out[1] = static_cast<char>(next[1]);
            out[2] = static_cast<char>(next[2]);
            out[3] = static_cast<char>(next[3]);
            out += 4;
            next += 4;
        }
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
