// Shows Qt texts readably in test failures.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(QStringView text, std::ostream* os) {
    PrintTo(text.toString(), os);
}
inline void PrintTo(const QStringList& lines, std::ostream* os) {
    *os << '[';
    for (const QString& line : lines) {
        PrintTo(line, os);
        *os << ", ";
    }
    *os << ']';
}
