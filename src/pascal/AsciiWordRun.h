// ASCII, which most of a unit is made of: where a run of ASCII letters, digits and "_" ends,
// and four code units taken as one word.
#pragma once

#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <cstring>

// Four UTF-16 code units in one word, the first in the lowest 16 bits.
inline std::uint64_t FourUnits(const char16_t* units) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, units, sizeof word);
    } else {
        for (int k = 3; k >= 0; --k)
            word = (word << 16) | units[k];
    }
    return word;
}

// Whether the four code units of such a word are all ASCII.
inline bool AllAscii(std::uint64_t fourUnits) {
    return (fourUnits & 0xFF80FF80FF80FF80ULL) == 0;
}

inline bool IsAsciiWordPart(char16_t c) {
    return (char16_t(c | 0x20) >= u'a' && char16_t(c | 0x20) <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

// The first place at or after 'at' (and before 'size') that holds no ASCII letter, digit or
// "_"; 'size' when the run goes on to the end.
inline qsizetype AsciiWordRunEnd(const char16_t* text, qsizetype at, qsizetype size) {
    qsizetype i = at;
    while (i < size && IsAsciiWordPart(text[i]))
        ++i;
    return i;
}
