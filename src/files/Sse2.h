// Whether eight UTF-16 code units may be copied or classified at a time with SSE2 instructions:
// the writers copy text so, the lexer finds the end of a word so.
#pragma once

// SSE2 is part of every x86-64 processor; MSVC defines no __SSE2__ for that target.
#if defined(__SSE2__) || defined(__x86_64__) || defined(_M_X64)
#define QUORBEL_HAS_SSE2 1
#include <emmintrin.h>
#endif
