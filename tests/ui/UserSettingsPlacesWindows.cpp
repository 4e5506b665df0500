#include "UserSettingsPlaces.h"

#include <QDir>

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

// Where a folder really is, links resolved: "\\?\C:\users\me\AppData".
QString FinalPath(const QString& folder) {
    const std::wstring path = QDir::toNativeSeparators(folder).toStdWString();
    HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleW(handle, buffer, MAX_PATH * 4, 0);
    CloseHandle(handle);
    if (length == 0 || length >= MAX_PATH * 4)
        return {};
    return QString::fromWCharArray(buffer, length);
}

// Every entry below 'folder', without following a link out of 'root': Wine links a prefix's
// shell folders (Templates, Desktop, ...) to the Linux home folder, whose files are not the
// program's.
void AddFiles(QStringList& found, const QString& folder, const QString& root, const QString& temp) {
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = QDir::toNativeSeparators(folder + u"/*"_s).toStdWString();
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name == u"."_s || name == u".."_s)
            continue;
        const QString path = folder + u'/' + name;
        // The temporary folder lives below the local application data; the tests write there.
        if (!temp.isEmpty() && path.startsWith(temp, Qt::CaseInsensitive))
            continue;
        found << path;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (isFolder && !isLink && FinalPath(path).startsWith(root, Qt::CaseInsensitive))
            AddFiles(found, path, root, temp);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

void AddFolder(QStringList& found, const QString& folder) {
    if (folder.isEmpty())
        return;
    const QString root = FinalPath(folder);
    if (root.isEmpty())
        return;
    const QString temp = QDir::fromNativeSeparators(qEnvironmentVariable("TEMP"));
    AddFiles(found, folder, root + u'\\', temp);
}

} // namespace

QStringList UserSettingsSnapshot() {
    QStringList found;
    // Qt's file dialog keeps its history here unless told not to; the program itself would
    // have a key of its own name.
    AddKeyIfPresent(found, L"Software\\QtProject");
    AddKeyIfPresent(found, L"Software\\Quorbel");
    AddFolder(found, QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")));
    AddFolder(found, QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA")));
    found.sort();
    return found;
}
