// Unit files as "Laden..." opens them.
#pragma once

#include "pascal/UnitReader.h"

#include <QString>

#include <optional>

// Whether the file is read as a unit: its name ends in ".pas" in any letter case, or its text
// begins as a unit does. False for a file that cannot be opened; reading it then says why.
bool IsUnitFile(const QString& path);

// The bytes of the file at 'path'; std::nullopt when it is larger than any unit. Throws
// TQuorbelError when the file cannot be opened or read.
std::optional<QByteArray> ReadUnitBytes(const QString& path);

// Reads the unit at 'path': std::nullopt when it is no unit (ReadUnitSource), or larger than
// any unit. Throws TQuorbelError when the file cannot be opened or read.
std::optional<TUnitSource> ReadUnitFile(const QString& path);
