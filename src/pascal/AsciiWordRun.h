// Where a run of ASCII letters, digits and "_" ends: the characters that most of a unit's
// words are made of.
#pragma once

#include <QtGlobal>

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
