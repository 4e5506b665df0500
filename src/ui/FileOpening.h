// Opening a file as "Laden..." opens the one chosen in its dialog: from that dialog, from the
// command line at start, or dropped on the window.
#pragma once

#include <QString>

#include <optional>

class QMimeData;
class TClassDocument;
class TDialogs;

// Reads the project or unit at 'path' into 'document' and says so; a unit with several classes
// asks which one. Throws TQuorbelError when the file cannot be read; nothing changes then, nor
// when it is neither a project nor a unit with a class. Asks nothing about unsaved changes:
// the caller does that first.
void OpenFile(TClassDocument& document, TDialogs& dialogs, const QString& path);

// The first local file among dropped data, as a file manager drops it.
std::optional<QString> FirstDroppedFile(const QMimeData* data);
