#include "files/FileSaving.h"

#include "model/QuorbelError.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

void SaveFile(const QString& path, const std::function<void(QIODevice&)>& writeContent) {
    const auto fail = [&path](const QString& reason) {
        throw TQuorbelError(u"Datei \"%1\" kann nicht erstellt werden. %2"_s.arg(path, reason));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    writeContent(file);
    // QSaveFile remembers a failed write and then refuses to commit, keeping the old file.
    if (!file.commit())
        fail(file.errorString());
}

void SaveWholeFile(const QString& path, const QByteArray& bytes) {
    SaveFile(path, [&bytes](QIODevice& device) { device.write(bytes); });
}
