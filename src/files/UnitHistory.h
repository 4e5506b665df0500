// The unit as it was before Generate changed it, kept as the Delphi IDE keeps earlier versions:
// "__history/Kasse.pas.~3~" in the unit's folder, the highest number the newest.
#pragma once

#include <QByteArray>
#include <QString>

// How many earlier versions of one unit are kept.
inline constexpr int kKeptVersions = 10;

// Writes 'bytes' all or nothing as the next earlier version of the unit at 'unitPath', one
// number above the highest there, the folder made where it is missing; then removes the oldest
// versions beyond kKeptVersions. Returns the new file's path from the unit's folder
// ("__history/Kasse.pas.~3~", with '/'). Throws TQuorbelError, with nothing written, when the
// folder or the file cannot be made.
QString KeepPreviousVersion(const QString& unitPath, const QByteArray& bytes);
