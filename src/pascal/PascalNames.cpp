#include "pascal/PascalNames.h"

#include "pascal/AsciiWordRun.h"

#include <QChar>

#include <cstdint>

namespace {

// What a code unit counts as: ASCII with its 0x20 bit set (which makes upper and lower case one
// and merges a few symbols, harmless in a hash), anything else as it folds, a surrogate as 0.
// Case folding keeps the length in code units.
std::uint64_t HashUnit(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u | 0x20;
    if (c.isSurrogate())
        return 0;
    const char16_t folded = c.toCaseFolded().unicode();
    return folded < 0x80 ? folded | 0x20 : folded;
}

constexpr std::uint64_t kPrime = 1099511628211ULL;

} // namespace

size_t qHash(TNameKey key, size_t seed) {
    // The lexer asks for every word it reads whether it is a keyword: names, short and nearly
    // always ASCII, are taken four code units to a word where all four are ASCII; any other
    // four go one at a time into the same word, so that a name hashes alike either way.
    const QChar* units = key.Name.data();
    const qsizetype size = key.Name.size();
    std::uint64_t hash = seed ^ 14695981039346656037ULL;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t word = FourUnits(reinterpret_cast<const char16_t*>(units + i));
        if (AllAscii(word)) {
            word |= 0x0020002000200020ULL;
        } else {
            word = 0;
            for (int k = 3; k >= 0; --k)
                word = (word << 16) | HashUnit(units[i + k]);
        }
        hash = (hash ^ word) * kPrime;
    }
    for (; i < size; ++i)
        hash = (hash ^ HashUnit(units[i])) * kPrime;
    // Buckets are chosen by the low bits, which the multiplications leave to the first units
    // of each word: the high bits are folded down.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    return hash;
}
