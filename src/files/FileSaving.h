// Writing a file so that a failed write never leaves half a file behind.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// Has 'writeContent' write the file's bytes into a device; the file at 'path' is replaced only
// once all of them are written. Throws TQuorbelError with
// "Datei "<path>" kann nicht erstellt werden. <reason>" when that fails.
void SaveFile(const QString& path, const std::function<void(QIODevice&)>& writeContent);

void SaveWholeFile(const QString& path, const QByteArray& bytes);
