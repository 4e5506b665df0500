// Names as Delphi compares them: in any letter case.
#pragma once

#include <QStringView>
#include <QtGlobal>

// Pascal names match in any letter case. Case folding does not depend on the locale, unlike
// linguistic lower-casing.
// Folding keeps the length in UTF-16 code units, so texts of different lengths never match.
// Names are nearly always ASCII, compared here a unit at a time; where a unit beyond ASCII
// differs, the whole texts are folded as Unicode folds them (a surrogate pair as one character,
// the Kelvin sign as "k").
inline bool EqualsIgnoringCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t c = x[i];
        const char16_t d = y[i];
        if (c == d)
            continue;
        if ((c | d) >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // Two ASCII units that differ match only as the two cases of one letter.
        const char16_t lowered = c | 0x20;
        if (lowered != (d | 0x20) || lowered < u'a' || lowered > u'z')
            return false;
    }
    return true;
}

// Whether the word is ASCII all through: only such a word can be a keyword, a directive or a
// known type's name, whose letters match in either case.
inline bool IsAsciiWord(QStringView word) {
    for (const QChar c : word) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// A name as a hash key that matches in any letter case, without a lowered copy. The view must
// outlive the key.
struct TNameKey {
    QStringView Name;
    friend bool operator==(TNameKey a, TNameKey b) { return EqualsIgnoringCase(a.Name, b.Name); }
};
size_t qHash(TNameKey key, size_t seed = 0);
