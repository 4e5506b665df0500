// The rules that turn the texts of the entry fields into entries.
#pragma once

#include "model/Entries.h"

#include <optional>

// Removes every leading and trailing character whose code is 32 or below.
QString Trim(const QString& text);
QStringView TrimView(QStringView text);

// Lower-casing that gives the same result in every locale, so that keyword tests
// ("function", "inherited") and visibility names do not change with the user's language.
QString LowerInvariant(const QString& text);

// "Name: Typ" into a property entry; std::nullopt when the text holds no colon.
// The text is already trimmed and not empty.
std::optional<TPropertyInfo> ParsePropertyEntry(const QString& text, TVisibility visibility);

TMethodInfo MakeMethodEntry(const QString& declaration, TVisibility visibility);

// "constructor", "destructor", "function" or "procedure", by a plain prefix test.
QString DetermineMethodType(const QString& declaration);
