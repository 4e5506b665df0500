/*
 * Lists the paths of files and folders below XDG_CONFIG_HOME, hidden ones included, sorted because
 * the iteration order isn't fixed.
 */
#include "UserSettingsPlaces.h"

#include <QDirIterator>

QStringList UserSettingsSnapshot() {
    QStringList found;
    QDirIterator entries(qEnvironmentVariable("XDG_CONFIG_HOME"),
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found << entries.next();
    found.sort();
    return found;
}
