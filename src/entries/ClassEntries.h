// A class read from a unit as the entries of the class model: what the user would have typed
// to design it, and what of it no entry can hold.
#pragma once

#include "entries/Entries.h"
#include "pascal/UnitReader.h"

#include <QSet>
#include <QStringList>

#include <cstdint>
#include <vector>

// What a member of a class is to Quorbel: an entry, what the generator writes for a property
// (its field, getter or setter), or not taken (a field of the user's, a constant, a nested
// type, a conditional member, ...).
enum class TMemberRole : std::uint8_t { NotTaken, Property, Method, Field, Getter, Setter, Stored };

struct TMemberRoleOf {
    TMemberRole Role = TMemberRole::NotTaken;
    // Property and Method: the entry's index in the class's properties or methods. Field,
    // Getter, Setter and Stored: the index of the property it is written for.
    qsizetype Index = -1;
    // Getter, Setter and Stored: the member's declaration as read here, for the update.
    std::shared_ptr<const TMethodReading> Reading = nullptr;
};

struct TClassEntries {
    // The comment above the class without its marks and common indentation, lines joined by
    // CR LF; empty when there is none.
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
    // The members that are no entry and are not written by the generator for one (fields,
    // constants, nested types, conditional members, ...), each on one line, in file order.
    QStringList NotTaken;
    // "TOrderService(TInterfacedObject, IOrderService)": the class as the Generate prompt
    // takes it, its ancestor TObject when it names none.
    QString HeadingText;
    // The role of each member of the class, in the class's order: decided here once, for the
    // window and for the update alike.
    QList<TMemberRoleOf> Roles;
    // The visibility of the members before the first section word: published where the class
    // carries run-time type information, as Delphi treats them, public otherwise.
    TVisibility DefaultVisibility = TVisibility::vPublic;
};

// The visibility of a section as an entry has it; std::nullopt for automated.
std::optional<TVisibility> VisibilityOf(TUnitSection section, TVisibility defaultVisibility);

TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex);
// The same where 'fieldNames' are the class's DeclaredFieldNames, found already.
TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex,
                             const QSet<QString>& fieldNames);

// The visibility of the members before the first section word; see DefaultVisibility.
TVisibility DefaultVisibilityOf(const TUnitSource& unit, const TUnitClass& c);

// The names the class declares as fields, in lower case: what its properties' clauses that
// name them read and write, whatever their prefix.
QSet<QString> DeclaredFieldNames(const TUnitSource& unit, const TUnitClass& c);
