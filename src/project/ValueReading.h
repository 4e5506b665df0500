// How project file values are read: their text, and that text read as an integer or Boolean.
#pragma once

#include <QString>

#include <optional>

// The text of a JSON number: decimal digits for an integral value (2.0 gives "2", 1e2 "100"),
// otherwise its decimal form with the user's locale decimal separator.
QString NumberText(double value);

// Leading blanks, an optional sign, then decimal digits, or hexadecimal digits after "$", "x",
// "X" or "0x"; nothing may follow. The value must fit 32 bits.
std::optional<qint32> ReadInteger(QStringView text);

// A number in the user's locale (zero is false, anything else true), or "True" / "False" in any
// letter case.
std::optional<bool> ReadBoolean(QStringView text);
