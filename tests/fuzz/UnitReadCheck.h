// What reading any bytes as a unit must give: no unit, or classes whose places lie inside the
// text and the file, in order, and entries that the entry rules accept.
#pragma once

#include "pascal/UnitReader.h"

#include <QByteArray>
#include <QString>

#include <limits>

// An empty text when the bytes are read soundly; otherwise what is wrong. Each class of at most
// 'mostMembersGenerated' members is generated unchanged into the unit too.
QString CheckUnitReading(const QByteArray& bytes,
                         qsizetype mostMembersGenerated = std::numeric_limits<qsizetype>::max());

// The most members of the classes that real units declare.
inline constexpr qsizetype kMostRealMembers = 500;

// The bytes grown to a unit of at least 160 KB, larger than the fuzzer's own inputs: their
// middle third repeated between the first and the last, so that a unit's heading stays at its
// start and its end at its end.
QByteArray GrownToLargeUnit(const QByteArray& bytes);
