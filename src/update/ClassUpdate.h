// Changing a class inside an existing unit to the class model, and adding a class to a unit:
// only the lines that stand for the model's entries change. Each is planned as a TClassChange.
#pragma once

#include "entries/Entries.h"
#include "pascal/ClassHeading.h"
#include "pascal/UnitReader.h"
#include "update/ClassChange.h"
#include "update/ClassDeclarations.h"

#include <QStringList>

#include <optional>

// The symbol that the block around a kept body asks for; nothing defines it.
inline constexpr QStringView kKeptBodySymbol = u"QUORBEL_ENTFERNTE_METHODE";

// The change of the class 'classIndex' of the unit to the entries, its heading to 'heading'
// and its comment to the description where that was changed. Throws TQuorbelError where the
// class cannot be changed so that the unit still compiles.
TClassChange PlanClassChange(const TUnitSource& unit, qsizetype classIndex,
                             const TClassHeading& heading, const QString& description,
                             const TPropertyList& properties, const TMethodList& methods);

// The class added to the unit: its declaration at the end of the interface section, its bodies
// at the end of the implementation section's declarations.
TClassChange PlanNewClass(const TUnitSource& unit, const TClassHeading& heading,
                          const QString& description, const TPropertyList& properties,
                          const TMethodList& methods);
