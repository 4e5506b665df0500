// The names of a class's members, letter case aside, each with what the plan knows of it. The
// names and values stand in the order they came, and a small table of slots, eight bytes each,
// finds them: a pass over many thousand names touches little memory at random, and asks the
// processor early for the slot of a name it reaches a few steps on.
#pragma once

#include "model/PascalSyntax.h"
#include "model/Prefetch.h"

#include <QStringView>

#include <bit>
#include <cstdint>
#include <vector>

template <typename TValue> class TNameTable {
public:
    // What a name is looked up by; the same for names alike but for letter case.
    static size_t HashOf(QStringView name) { return qHash(TNameKey{name}); }

    void Reserve(qsizetype names) {
        FNames.reserve(std::size_t(names));
        if (2 * std::size_t(names) > FSlots.size())
            Rehash(std::bit_ceil(2 * std::size_t(names)));
    }

    // The value of 'name', a new one where the table lacks the name. It stays where it is
    // until the next name comes.
    TValue& Value(QStringView name, size_t hash) {
        if (2 * (FNames.size() + 1) > FSlots.size())
            Rehash(std::max<std::size_t>(16, 2 * FSlots.size()));
        std::uint64_t& slot = FSlots[SlotOf(name, hash)];
        if (slot == 0) {
            FNames.push_back({name, hash, TValue{}});
            slot = Tag(hash) | FNames.size();
        }
        return FNames[Index(slot)].Value;
    }

    // Null where the table lacks the name.
    const TValue* Value(QStringView name) const {
        if (FSlots.empty())
            return nullptr;
        const std::uint64_t slot = FSlots[SlotOf(name, HashOf(name))];
        return slot == 0 ? nullptr : &FNames[Index(slot)].Value;
    }

    // Asks for the slot that a name of this hash is looked for in first.
    void Prefetch(size_t hash) const {
        if (!FSlots.empty())
            ::Prefetch(&FSlots[hash & (FSlots.size() - 1)]);
    }

    qsizetype size() const { return qsizetype(FNames.size()); }
    void clear() {
        FSlots = {};
        FNames = {};
    }
    // The names in the order they came.
    template <typename TVisit> void ForEachName(TVisit visit) const {
        for (const TName& name : FNames)
            visit(name.Name);
    }

private:
    struct TName {
        QStringView Name;
        size_t Hash;
        TValue Value;
    };

    // A slot holds the high half of its name's hash beside the name's place + 1; 0 is free.
    static constexpr std::uint64_t kTagBits = ~0xFFFF'FFFFull;
    static std::uint64_t Tag(size_t hash) { return std::uint64_t(hash) & kTagBits; }
    static std::size_t Index(std::uint64_t slot) { return std::size_t(slot & ~kTagBits) - 1; }

    // The slot that holds the name, or the free one where it would go.
    std::size_t SlotOf(QStringView name, size_t hash) const {
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = FSlots[i];
            if (slot == 0)
                return i;
            if ((slot & kTagBits) == Tag(hash)) {
                const TName& known = FNames[Index(slot)];
                if (known.Hash == hash && EqualsIgnoringCase(known.Name, name))
                    return i;
            }
        }
    }

    void Rehash(std::size_t slotCount) {
        FSlots.assign(slotCount, 0);
        // The names are all apart: each takes the first free slot from its own on.
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t i = 0; i < FNames.size(); ++i) {
            const size_t hash = FNames[i].Hash;
            std::size_t at = hash & mask;
            while (FSlots[at] != 0)
                at = (at + 1) & mask;
            FSlots[at] = Tag(hash) | (i + 1);
        }
    }

    std::vector<std::uint64_t> FSlots;
    std::vector<TName> FNames;
};
