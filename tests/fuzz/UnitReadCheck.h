// What reading any bytes as a unit must give: no unit, or classes whose places lie inside the
// text and the file, in order, and entries that the entry rules accept.
#pragma once

#include "unit/UnitReader.h"

#include <QByteArray>
#include <QString>

// An empty text when the bytes are read soundly; otherwise what is wrong.
QString CheckUnitReading(const QByteArray& bytes);

// Everything the reader found in a unit, a line for each class, member, section word and
// routine: two readings are the same where these are.
QString DescribeReading(const TUnitSource& unit);
