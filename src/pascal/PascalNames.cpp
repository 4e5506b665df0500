#include "pascal/PascalNames.h"

#include <QChar>
#include <QHashFunctions>

#include <array>

size_t qHash(TNameKey key, size_t seed) {
    // Case folding keeps the length in code units; surrogates count alike whatever they fold to.
    // Names are mostly ASCII, folded without a table, and short: they are folded into a buffer
    // on the stack and hashed whole, a long one in parts.
    constexpr qsizetype kBuffer = 64;
    std::array<char16_t, kBuffer> folded;
    size_t hash = seed;
    qsizetype start = 0;
    do {
        const QStringView part = key.Name.sliced(start, qMin(kBuffer, key.Name.size() - start));
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QChar c = part.at(i);
            const char16_t u = c.unicode();
            folded[i] = u < 0x80 ? (u >= u'A' && u <= u'Z' ? u + 32 : u)
                                 : (c.isSurrogate() ? 0 : c.toCaseFolded().unicode());
        }
        hash = qHashBits(folded.data(), static_cast<size_t>(part.size()) * sizeof(char16_t), hash);
        start += kBuffer;
    } while (start < key.Name.size());
    return hash;
}
