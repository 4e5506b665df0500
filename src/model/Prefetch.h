// Asking the processor early for memory that a loop reads a few steps on: the texts of a class's
// entries lie scattered over the heap, and a pass over many thousands of them otherwise waits
// for each one in turn.
#pragma once

#include <QString>

// How many entries ahead a pass asks for what it reads.
inline constexpr qsizetype kPrefetchDistance = 8;

inline void Prefetch(const void* memory) {
#if defined(__GNUC__)
    __builtin_prefetch(memory);
#else
    (void)memory;
#endif
}

inline void PrefetchText(const QString& text) {
    Prefetch(text.constData());
}
