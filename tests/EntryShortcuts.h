// Short names for building entries in test tables: P("Count: Integer", vPublic).
#pragma once

#include "entries/EntryRules.h"

namespace test_entries {

inline constexpr auto vPrivate = TVisibility::vPrivate;
inline constexpr auto vProtected = TVisibility::vProtected;
inline constexpr auto vPublic = TVisibility::vPublic;
inline constexpr auto vPublished = TVisibility::vPublished;

// The text must be a valid property entry.
inline TPropertyInfo P(const QString& text, TVisibility v) {
    return *ParsePropertyEntry(text, v);
}
inline TMethodInfo M(const QString& text, TVisibility v) {
    return MakeMethodEntry(text, v);
}

} // namespace test_entries
