// The Delphi unit written for the class model, and saving it as a file.
#pragma once

#include "entries/Entries.h"
#include "pascal/ClassHeading.h"

#include <QIODevice>
#include <QStringList>

// Writes the unit for the class 'heading' in unit 'unitName' into 'device': UTF-8 with
// byte-order mark, each line followed by CR LF, encoded as it is generated. The description
// block may itself hold CR LF pairs.
void WriteUnitSource(QIODevice& device, const TClassHeading& heading, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods);

// Writes the unit file, replacing any file at 'path' only once all of it is written.
// Throws TQuorbelError when the file cannot be created or written.
void WriteUnitFile(const QString& path, const TClassHeading& heading, const QString& unitName,
                   const QString& description, const TPropertyList& properties,
                   const TMethodList& methods);

// The members that cannot stand together in one class, each named in a short German sentence:
// a name that two members have (methods aside, which overload), a field or accessor that two
// properties need with different types, and more than one published method of a name. Empty
// when the class compiles as far as its members go. Where 'newest' names an entry of the lists,
// a name it shares is told as the other member's.
QStringList MemberConflicts(const TPropertyList& properties, const TMethodList& methods,
                            TNewestEntry newest = {});

// The entries as the unit declares them: a method's declaration on one line, with "overload"
// where Delphi needs it; a property with the read and write clauses it is declared with, which
// name a field where the class's method of the accessor's name cannot be the accessor. Entries
// that the unit does not declare are left out.
struct TWrittenEntries {
    TPropertyList Properties;
    TMethodList Methods;
};
TWrittenEntries WrittenEntries(const TPropertyList& properties, const TMethodList& methods);

// The unit name for a unit file: its name without folder and without extension (the part
// before the last dot; the whole name when it has none).
QString UnitNameFor(const QString& unitPath);
