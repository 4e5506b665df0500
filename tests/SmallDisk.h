// A small file system of a test's own, to fill up or make read-only: a tmpfs, which only root
// on Linux can mount. Elsewhere IsReady() is false and the test skips.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

class TSmallDisk {
public:
    explicit TSmallDisk(qint64 bytes) {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(bytes);
        FMounted = FDir.isValid() && geteuid() == 0 &&
                   mount("tmpfs", QFile::encodeName(FDir.path()).constData(), "tmpfs", 0,
                         options.constData()) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~TSmallDisk() {
#ifdef Q_OS_LINUX
        if (FMounted)
            umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
#endif
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool IsReady() const {
        return FMounted;
    }
    QString FilePath(const QString& name) const {
        return FDir.filePath(name);
    }
    QString Path() const {
        return FDir.path();
    }

    // Fills the disk with a file of its own until no more than 'bytes' are free.
    void LeaveFree(qint64 bytes) {
        QFile filler(FDir.filePath(QStringLiteral(".filler")));
        filler.open(QIODevice::Append | QIODevice::Unbuffered);
        const QByteArray page(4096, 'x');
        while (QStorageInfo(FDir.path()).bytesAvailable() > bytes) {
            const qint64 extra = QStorageInfo(FDir.path()).bytesAvailable() - bytes;
            if (filler.write(page.constData(), std::min<qint64>(extra, page.size())) <= 0)
                break;
        }
    }
    void FreeAll() {
        QFile::remove(FDir.filePath(QStringLiteral(".filler")));
    }

    // What stands in the folder but the filler.
    QStringList Entries(const QString& folder = {}) const {
        QStringList entries =
            QDir(FDir.filePath(folder))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        entries.removeAll(QStringLiteral(".filler"));
        return entries;
    }

    void MakeReadOnly() {
#ifdef Q_OS_LINUX
        mount(nullptr, QFile::encodeName(FDir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
              nullptr);
#endif
    }

private:
    QTemporaryDir FDir;
    bool FMounted = false;
};
