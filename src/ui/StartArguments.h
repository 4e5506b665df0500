// What the program's command line asks for: "Quorbel [DATEI]", the file to open at start.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct TStartRequest {
    // The file to open, as "Laden..." would open it.
    std::optional<QString> Path;
    // Why nothing is opened, for a message; empty when the command line is in order.
    QString Refusal;
};

// Reads the arguments after the program's name (Qt's own options are taken out before). An
// argument beginning with "-" is an option, and none is known; after "--" every argument is a
// file. More than one file is refused as well: the window shows one class.
TStartRequest ReadStartArguments(const QStringList& arguments);
