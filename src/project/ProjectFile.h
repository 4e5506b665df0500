// The project file (.qbp): the class model as JSON, written and read back.
#pragma once

#include "entries/Entries.h"

#include <QIODevice>

#include <optional>

// What a project file holds. A file without "Description" leaves the description on screen.
struct TProjectContent {
    std::optional<QString> Description;
    TPropertyList Properties;
    TMethodList Methods;
    // "TKassenBeleg(TComponent)": the class heading last generated; none in older files.
    std::optional<QString> ClassHeading;

    friend bool operator==(const TProjectContent&, const TProjectContent&) = default;
};

// The file's bytes: UTF-8 byte-order mark, then compact pure-ASCII JSON, no line break at the end.
// The class heading stands after the members every reader knows, and only where there is one.
void WriteProjectContent(QIODevice& device, const QString& description,
                         const TPropertyList& properties, const TMethodList& methods,
                         const QString& classHeading = {});

// Checks the path as Windows would (these files travel there), then writes the file all or
// nothing. Throws TQuorbelError with the German message of the failure.
void WriteProjectFile(const QString& path, const QString& description,
                      const TPropertyList& properties, const TMethodList& methods,
                      const QString& classHeading = {});

// Reads a whole project file: std::nullopt when it is not a project (not one JSON object or
// array, or an entry lacking a member). Throws TQuorbelError when the file cannot be opened,
// is not UTF-8, or holds a value that cannot be converted. Nothing is half read: the caller
// gets all of the content or none.
std::optional<TProjectContent> ReadProjectFile(const QString& path);

// The project file beside a unit: its extension replaced by ".qbp", or ".qbp" added.
QString ProjectPathFor(const QString& unitPath);
