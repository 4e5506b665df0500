// Where a run of ASCII letters, digits and "_" ends: the characters that most of a unit's
// words are made of, looked at eight at a time where the processor allows.
#pragma once

#include "files/Sse2.h"

#include <QtAlgorithms>
#include <QtGlobal>

inline bool IsAsciiWordPart(char16_t c) {
    return (char16_t(c | 0x20) >= u'a' && char16_t(c | 0x20) <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

// The first place at or after 'at' (and before 'size') that holds no ASCII letter, digit or
// "_"; 'size' when the run goes on to the end.
inline qsizetype AsciiWordRunEnd(const char16_t* text, qsizetype at, qsizetype size) {
    qsizetype i = at;
#if defined(QUORBEL_HAS_SSE2)
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i beforeA = _mm_set1_epi16(u'a' - 1);
    const __m128i afterZ = _mm_set1_epi16(u'z' + 1);
    const __m128i before0 = _mm_set1_epi16(u'0' - 1);
    const __m128i after9 = _mm_set1_epi16(u'9' + 1);
    const __m128i underscore = _mm_set1_epi16(u'_');
    while (i + 8 <= size) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Signed comparisons: a unit from 0x8000 on is negative and lies in no range.
        const __m128i lowered = _mm_or_si128(units, caseBit);
        const __m128i letter =
            _mm_and_si128(_mm_cmpgt_epi16(lowered, beforeA), _mm_cmpgt_epi16(afterZ, lowered));
        const __m128i digit =
            _mm_and_si128(_mm_cmpgt_epi16(units, before0), _mm_cmpgt_epi16(after9, units));
        const __m128i part =
            _mm_or_si128(_mm_or_si128(letter, digit), _mm_cmpeq_epi16(units, underscore));
        const unsigned others = ~unsigned(_mm_movemask_epi8(part)) & 0xFFFFu;
        if (others != 0)
            return i + qCountTrailingZeroBits(others) / 2;
        i += 8;
    }
#endif
    while (i < size && IsAsciiWordPart(text[i]))
        ++i;
    return i;
}
