// Changing a class inside an existing unit to the class model, and adding a class to a unit:
// only the lines that stand for the model's entries change.
#pragma once

#include "model/ClassHeading.h"
#include "model/Entries.h"
#include "unit/UnitReader.h"
#include "update/TextEdits.h"

#include <QStringList>

struct TUpdateCounts {
    // Entries added, changed (their declaration or visibility) and removed.
    int Added = 0;
    int Changed = 0;
    int Removed = 0;
    // "TFoo.Run": bodies of removed methods that hold code written since they were generated;
    // they stay in the unit, in a block the compiler skips.
    QStringList KeptBodies;
    // Method bodies added, removed (or kept in that block) and given a new heading.
    int BodyChanges = 0;
};

// The symbol that the block around a kept body asks for; nothing defines it.
inline constexpr QStringView kKeptBodySymbol = u"QUORBEL_ENTFERNTE_METHODE";

// Changes the class 'classIndex' of the unit to the entries, its heading to 'heading' and its
// comment to the description where that was changed.
TUpdateCounts UpdateClass(const TUnitSource& unit, qsizetype classIndex,
                          const TClassHeading& heading, const QString& description,
                          const TPropertyList& properties, const TMethodList& methods,
                          TTextEdits& edits);

// Adds the class to the unit: its declaration at the end of the interface section, its bodies at
// the end of the implementation section's declarations.
TUpdateCounts AddClass(const TUnitSource& unit, const TClassHeading& heading,
                       const QString& description, const TPropertyList& properties,
                       const TMethodList& methods, TTextEdits& edits);
