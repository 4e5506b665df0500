// Reading project file bytes held in memory, as the reader reads a file.
#pragma once

#include "project/ProjectReader.h"

#include <QBuffer>

inline std::optional<TProjectContent> ParseProjectBytes(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return ParseProject(buffer);
}
