// Generate into an existing unit: the class changed in place or added, every other byte of the
// file kept.
#pragma once

#include "entries/Entries.h"
#include "pascal/ClassHeading.h"
#include "update/ClassUpdate.h"
#include "update/LineDiff.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

struct TUnitUpdate {
    QByteArray Bytes;
    // Whether the class was not in the unit and was added to it.
    bool ClassAdded = false;
    // What was decided for each declaration and body, and what it comes to.
    TClassChange Change;
    TUpdateCounts Counts;
};

// The unit file's new bytes; std::nullopt when the bytes are no unit the reader can read whole.
// Throws TQuorbelError when the file's encoding cannot hold a character of what changes.
std::optional<TUnitUpdate> UpdateUnit(QByteArrayView bytes, const TClassHeading& heading,
                                      const QString& description, const TPropertyList& properties,
                                      const TMethodList& methods);

// The change from one version of a unit file to another, line by line, each read in its own
// encoding as the reader reads units (bytes that no encoding of a unit fits, one code unit a
// byte).
QList<TDiffHunk> UnitChangeDiff(QByteArrayView before, QByteArrayView after);
