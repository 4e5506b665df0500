// A class read from a unit as the entries of the class model: what the user would have typed
// to design it, and what of it no entry can hold.
#pragma once

#include "model/Entries.h"
#include "unit/UnitReader.h"

#include <QSet>
#include <QStringList>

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
    // Where the entries stand in the class: for each property and method, the index of its
    // member in the class's members; and the members that the generator writes for the
    // properties (their fields and accessors), which no entry shows.
    QList<qsizetype> PropertyMembers;
    QList<qsizetype> MethodMembers;
    QList<qsizetype> ImpliedMembers;
    // The visibility of the members before the first section word: published where the class
    // carries run-time type information, as Delphi treats them, public otherwise.
    TVisibility DefaultVisibility = TVisibility::vPublic;
};

// The visibility of a section as an entry has it; std::nullopt for automated.
std::optional<TVisibility> VisibilityOf(TUnitSection section, TVisibility defaultVisibility);

TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex);

// The names the class declares as fields, in lower case: what its properties' clauses that
// name them read and write, whatever their prefix.
QSet<QString> DeclaredFieldNames(const TUnitSource& unit, const TUnitClass& c);
