// The items of a list by a key of theirs, those of one key in the list's order: the first of
// each key in a table, and beside each item the next one of its key. Nothing is allocated for a
// key, where a class has thousands of them.
#pragma once

#include <QHash>

#include <optional>
#include <vector>

template <typename TKey> class TItemsByKey {
public:
    TItemsByKey() = default;
    // keyOf(i) is the key of item i, std::nullopt for an item that is left out; 'expectedKeys'
    // how many keys the table is made for at first.
    template <typename TKeyOf>
    TItemsByKey(qsizetype count, TKeyOf keyOf, qsizetype expectedKeys = 0)
        : FNext(std::size_t(count), -1) {
        FFirst.reserve(expectedKeys);
        // From the last, so that each key's first item is found first.
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (const std::optional<TKey> key = keyOf(i)) {
                const auto first = FFirst.find(*key);
                if (first == FFirst.end()) {
                    FFirst.insert(*key, i);
                } else {
                    FNext[std::size_t(i)] = *first;
                    *first = i;
                }
            }
        }
    }

    // The first item of the key that 'fits', -1 where none does.
    template <typename TFits> qsizetype Find(const TKey& key, TFits fits) const {
        for (qsizetype i = FFirst.value(key, -1); i >= 0; i = FNext[std::size_t(i)]) {
            if (fits(i))
                return i;
        }
        return -1;
    }

    // Calls visit(i) for each item of the key, in the list's order.
    template <typename TVisit> void ForEach(const TKey& key, TVisit visit) const {
        for (qsizetype i = FFirst.value(key, -1); i >= 0; i = FNext[std::size_t(i)])
            visit(i);
    }

private:
    QHash<TKey, qsizetype> FFirst;
    std::vector<qsizetype> FNext;
};
