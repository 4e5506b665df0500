// A fixed table of ASCII words with a value each, found in any letter case.
#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <string_view>

// The words are found by length and first letter without a lowered copy of the
// word looked up: most words of a unit are names that neither lets through.
template <typename TValue> struct TWordEntry {
    std::string_view Word;
    TValue Value;
};

template <typename TValue, std::size_t Count> class TWordTable {
public:
    static constexpr std::size_t kLongest = 14;
    static constexpr std::size_t kSlots = 4;

    constexpr explicit TWordTable(const std::array<TWordEntry<TValue>, Count>& words)
        : FWords(words) {
        for (std::size_t w = 0; w < Count; ++w) {
            const std::string_view word = FWords[w].Word;
            auto& bucket = FSlots[word.size()][std::size_t(word[0] - 'a')];
            std::size_t i = 0;
            while (bucket[i] != 0)
                ++i;
            // A compile-time error when a bucket overflows: the index is out of range.
            bucket.at(i) = std::uint8_t(w + 1);
        }
    }

    const TWordEntry<TValue>* Find(const char16_t* word, qsizetype length) const {
        if (length < 2 || length > qsizetype(kLongest))
            return nullptr;
        const char16_t first = word[0] | 0x20;
        if (first < u'a' || first > u'z')
            return nullptr;
        for (const std::uint8_t slot : FSlots[std::size_t(length)][std::size_t(first - u'a')]) {
            if (slot == 0)
                return nullptr;
            const TWordEntry<TValue>& entry = FWords[slot - 1];
            qsizetype same = 1;
            while (same < length && ((word[same] >= u'A' && word[same] <= u'Z')
                                         ? char16_t(word[same] + 32)
                                         : word[same]) == char16_t(entry.Word[std::size_t(same)]))
                ++same;
            if (same == length)
                return &entry;
        }
        return nullptr;
    }

private:
    std::array<TWordEntry<TValue>, Count> FWords;
    std::array<std::array<std::array<std::uint8_t, kSlots>, 26>, kLongest + 1> FSlots{};
};
