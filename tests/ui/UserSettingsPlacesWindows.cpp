#include "UserSettingsPlaces.h"

#include <QDirIterator>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

void AddKeyIfPresent(QStringList& found, const wchar_t* subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        found << u"HKEY_CURRENT_USER\\"_s + QString::fromWCharArray(subKey);
        RegCloseKey(key);
    }
}

void AddFiles(QStringList& found, const QString& folder) {
    const QString temp = QDir::fromNativeSeparators(qEnvironmentVariable("TEMP"));
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        // The temporary folder lives below the local application data; the tests write there.
        if (!temp.isEmpty() && entry.startsWith(temp, Qt::CaseInsensitive))
            continue;
        found << entry;
    }
}

} // namespace

QStringList UserSettingsSnapshot() {
    QStringList found;
    // Qt's file dialog keeps its history here unless told not to; the program itself would
    // have a key of its own name.
    AddKeyIfPresent(found, L"Software\\QtProject");
    AddKeyIfPresent(found, L"Software\\Quorbel");
    AddFiles(found, QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")));
    AddFiles(found, QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA")));
    found.sort();
    return found;
}
