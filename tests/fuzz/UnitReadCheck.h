// What reading any bytes as a unit must give: no unit, or classes whose places lie inside the
// text and the file, in order, and entries that the entry rules accept.
#pragma once

#include <QByteArray>
#include <QString>

// An empty text when the bytes are read soundly; otherwise what is wrong.
QString CheckUnitReading(const QByteArray& bytes);
