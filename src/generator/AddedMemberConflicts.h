// The conflicts an entry brings into a class, found without planning the whole class.
#pragma once

#include "entries/Entries.h"

#include <QStringList>

// The conflicts (as MemberConflicts names them) that adding 'addedProperty' and 'addedMethod'
// (either may be null) to the class brings, and that it did not have before. Only the entries
// that share a name with the added ones, directly or through one other, are looked at.
QStringList AddedMemberConflicts(const TPropertyList& properties, const TMethodList& methods,
                                 const TPropertyInfo* addedProperty,
                                 const TMethodInfo* addedMethod);

// What Add brings in with a property and a method (either may be null): the property's
// conflicts, and the method's with the property in the class where the property has none.
struct TAddConflicts {
    QStringList Property;
    QStringList Method;
};
TAddConflicts AddConflicts(const TPropertyList& properties, const TMethodList& methods,
                           const TPropertyInfo* addedProperty, const TMethodInfo* addedMethod);
