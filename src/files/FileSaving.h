// Writing a file so that a failed write never leaves half a file behind: the bytes go to a file
// beside it, every one of them is checked to have arrived, and only then does that file take
// the old one's place.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A file being written in full beside the file at 'path', which stays as it is until Commit.
// Throws TQuorbelError with "Datei "<path>" kann nicht erstellt werden. <cause>" where a step
// fails; a staged file that is not committed is removed when it goes.
class TStagedFile {
public:
    explicit TStagedFile(const QString& path);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // Where the bytes go. A write that falls short makes every later one fail; Finish tells.
    QIODevice& Device();
    // The new file's permissions, as another file's: a copy is as private as its original.
    void SetPermissions(QFileDevice::Permissions permissions);
    // Checks that every byte written reached the disk.
    void Finish();
    // Puts the file in place of the old one. Finish must have passed.
    void Commit();

private:
    class TCheckedDevice;
    [[noreturn]] void Fail(const QString& cause) const;

    QString FPath;
    std::unique_ptr<TCheckedDevice> FDevice;
};

// Has 'writeContent' write the file's bytes into a device; the file at 'path' is replaced only
// once all of them are written and checked. 'permissions', where given, are the new file's.
void SaveFile(const QString& path, const std::function<void(QIODevice&)>& writeContent,
              std::optional<QFileDevice::Permissions> permissions = std::nullopt);

void SaveWholeFile(const QString& path, const QByteArray& bytes,
                   std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Why a folder cannot be written to: "Keine Schreibrechte für den Ordner ...", a full disk, or
// the system's words 'systemCause'.
QString FolderFailureCause(const QString& folder, const QString& systemCause);
