#include "files/FileSaving.h"

#include "errors/QuorbelError.h"
#include "files/FileSync.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kDiskFull = u"Auf dem Datenträger ist nicht genug Platz."_s;

bool DiskIsFull(const QString& folder, qint64 bytesNeeded) {
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() < bytesNeeded;
}

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

QString FolderFailureCause(const QString& folder, const QString& systemCause) {
    const QFileInfo info(folder);
    if (info.isDir() && !info.isWritable())
        return u"Keine Schreibrechte für den Ordner \"%1\"."_s.arg(
            QDir::toNativeSeparators(info.absoluteFilePath()));
    if (DiskIsFull(folder, 1))
        return kDiskFull;
    return systemCause;
}

// Passes every write on to the file until all of its bytes are taken: a file system that is
// full takes fewer than it is given, without an error, and only the next write fails. The first
// failure is kept, and every write after it fails too.
class TStagedFile::TCheckedDevice final : public QIODevice {
public:
    explicit TCheckedDevice(const QString& path) : FFile(path) {}

    QSaveFile FFile;
    qint64 FWritten = 0;
    QString FFailure;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (!FFailure.isEmpty())
            return -1;
        for (qint64 done = 0; done < length;) {
            const qint64 taken = FFile.write(data + done, length - done);
            if (taken <= 0) {
                FFailure = FFile.error() == QFileDevice::ResourceError ||
                                   DiskIsFull(FolderOf(FFile.fileName()), length - done)
                               ? kDiskFull
                               : FFile.errorString();
                return -1;
            }
            done += taken;
        }
        FWritten += length;
        return length;
    }
};

TStagedFile::TStagedFile(const QString& path)
    : FPath(path), FDevice(std::make_unique<TCheckedDevice>(path)) {
    // Unbuffered: each write reaches the file system at once, and its count is the file's.
    if (!FDevice->FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(FolderFailureCause(FolderOf(path), FDevice->FFile.errorString()));
    FDevice->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TStagedFile::~TStagedFile() = default;

QIODevice& TStagedFile::Device() {
    return *FDevice;
}

void TStagedFile::SetPermissions(QFileDevice::Permissions permissions) {
    FDevice->FFile.setPermissions(permissions);
}

void TStagedFile::Finish() {
    QSaveFile& file = FDevice->FFile;
    if (!FDevice->FFailure.isEmpty())
        Fail(FDevice->FFailure);
    if (!file.flush())
        Fail(file.errorString());
    if (const TSyncOutcome synced = SyncToDisk(file); !synced.Done)
        Fail(synced.DiskFull ? kDiskFull : synced.SystemCause);
    if (file.size() != FDevice->FWritten)
        Fail(u"Von %1 Bytes wurden nur %2 geschrieben."_s.arg(FDevice->FWritten).arg(file.size()));
}

void TStagedFile::Commit() {
    QSaveFile& file = FDevice->FFile;
    if (!file.commit())
        Fail(FolderFailureCause(FolderOf(FPath), file.errorString()));
}

void TStagedFile::Fail(const QString& cause) const {
    throw TQuorbelError(u"Datei \"%1\" kann nicht erstellt werden. %2"_s.arg(FPath, cause));
}

void SaveFile(const QString& path, const std::function<void(QIODevice&)>& writeContent,
              std::optional<QFileDevice::Permissions> permissions) {
    TStagedFile file(path);
    if (permissions)
        file.SetPermissions(*permissions);
    writeContent(file.Device());
    file.Finish();
    file.Commit();
}

void SaveWholeFile(const QString& path, const QByteArray& bytes,
                   std::optional<QFileDevice::Permissions> permissions) {
    SaveFile(
        path, [&bytes](QIODevice& device) { device.write(bytes); }, permissions);
}
