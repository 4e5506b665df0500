// What an entry's text reads as, made once and kept with the entry: the entry rules' check, the
// generator's plan, the check that Add makes and the update take it from here and do not read the
// text again. It is derived from the text alone, so that the project file does not change.
#pragma once

#include "model/Entries.h"
#include "model/MethodDeclaration.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

struct TMethodReading {
    // The text read; kept so that the reading is known to be the entry's as long as the entry
    // holds the same text, and so that the views below stay valid.
    QString Source;
    // Whether the text is a heading Delphi compiles in a class, as typed.
    bool IsDeclaration = false;
    // The heading on one line, as the unit writes it (runs of blanks as one outside strings),
    // and its reading, whose views look into it.
    QString Declaration;
    std::optional<TMethodDeclaration> Heading;
    // Whether the declaration holds a "<" (type arguments).
    bool HasAngle = false;
    // The first identifier after the attributes that no reserved word is, without "&": the
    // method's name; then the other such identifiers, types and parameters' names alike.
    QStringView Name;
    QList<QStringView> OtherWords;
    // Their hashes in any letter case (NameHash): a quick test whether they may meet others.
    size_t NameHash = 0;
    QList<size_t> OtherWordHashes;
};

struct TPropertyReading {
    QString SourceName;
    QString SourceType;
    QString SourceRead;
    QString SourceWrite;
    // The property's own name without "&".
    QStringView Name;
    // The identifiers of the name (the index parameters with theirs) and of the type, that
    // no reserved word is, without "&".
    QList<QStringView> Words;
    // The hashes of the name, of the read and write identifiers without "&", and of the words.
    size_t NameHash = 0;
    size_t ReadHash = 0;
    size_t WriteHash = 0;
    QList<size_t> WordHashes;
};

// A name's hash in any letter case, the same for every run of the program.
size_t NameHash(QStringView name);

const TMethodReading& ReadingOf(const TMethodInfo& entry);
const TPropertyReading& ReadingOf(const TPropertyInfo& entry);

// Runs of blanks, tabs and line breaks as one blank, outside string literals, without blanks
// at either end: the declaration as the unit writes it, on one line. 'hasAngle' tells whether
// it holds a "<", looked for in the same pass.
QString CollapsedDeclaration(const QString& declaration, bool& hasAngle);
