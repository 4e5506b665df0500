// A quick test whether a name may be one of a set, before a hash lookup.
#pragma once

#include <QStringView>

#include <bitset>
#include <cstddef>

// The first two letters of a set of names, in any letter case: most accessors are named like
// no method, and this tells so without a lookup. A name that starts with other than ASCII
// passes.
class TNamePrefixes {
public:
    void Add(QStringView name) { AddKey(KeyOf(name)); }
    // A name's key, found apart from adding it: where the name's text is at hand.
    static int KeyOf(QStringView name) { return Key(name); }
    void AddKey(int key) {
        FAll = FAll || key < 0;
        if (key >= 0)
            FSeen.set(static_cast<std::size_t>(key));
    }
    bool MayHold(QStringView name) const {
        const int key = Key(name);
        return FAll || key < 0 || FSeen.test(static_cast<std::size_t>(key));
    }

private:
    static int Key(QStringView name) {
        int key = 0;
        for (qsizetype i = 0; i < 2; ++i) {
            const char16_t c = i < name.size() ? name.at(i).unicode() : u'\0';
            if (c >= 0x80)
                return -1;
            key = key * 128 + (c >= u'A' && c <= u'Z' ? c + 32 : c);
        }
        return key;
    }

    std::bitset<128 * 128> FSeen;
    bool FAll = false;
};
