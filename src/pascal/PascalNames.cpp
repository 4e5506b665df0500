#include "pascal/PascalNames.h"

#include <QChar>

size_t qHash(TNameKey key, size_t seed) {
    // Case folding keeps the length in code units; surrogates count alike whatever they fold
    // to. Names are short and mostly ASCII, folded without a table and hashed a code unit at a
    // time (FNV-1a): the lexer asks for every word it reads whether it is a keyword.
    size_t hash = seed ^ 14695981039346656037ULL;
    for (const QChar c : key.Name) {
        const char16_t u = c.unicode();
        const char16_t folded = u < 0x80 ? (u >= u'A' && u <= u'Z' ? u + 32 : u)
                                         : (c.isSurrogate() ? 0 : c.toCaseFolded().unicode());
        hash = (hash ^ folded) * 1099511628211ULL;
    }
    return hash;
}
