// The members of a large class that a change leaves as they are, and the entries that are left
// to plan. A member is untouched where the unit declares it exactly as the generator writes it
// for an entry of the model (one line, the same text, the entry's section), once, and where no
// name ties that entry to anything that changes: whatever one member's fate depends on in
// another (overloads, accessors, fields, the names a property reads and writes) goes by name.
// The change is then planned from the other members and entries alone, with the same result,
// and with no step for each member that stays.
#pragma once

#include "model/ClassHeading.h"
#include "model/Entries.h"
#include "unit/UnitReader.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

struct TUntouchedMembers {
    // For each member of the class, whether the change leaves it as it is.
    std::vector<char> IsUntouched;
    // The model's entries that are planned, in the model's order.
    TPropertyList Properties;
    TMethodList Methods;
    // Whether an untouched entry is published: the class has published members before and after.
    bool HasPublishedEntry = false;
};

class TWrittenClass;

// std::nullopt where every member is planned, or where something the whole class shares
// would differ between the class and its planned part (a member named Default). 'written',
// where given, holds the same entries written without the unit's field names (while the unit
// was read): it is taken where none of those fields stands in for an accessor.
std::optional<TUntouchedMembers>
FindUntouchedMembers(const TUnitSource& unit, const TUnitClass& c, TVisibility defaultVisibility,
                     const QSet<QString>& fieldNames, const TClassHeading& heading,
                     const TPropertyList& properties, const TMethodList& methods,
                     const TWrittenClass* written = nullptr);
