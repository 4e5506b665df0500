// A class read from a unit as the entries of the class model: what the user would have typed
// to design it, and what of it no entry can hold.
#pragma once

#include "model/Entries.h"
#include "unit/UnitReader.h"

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
};

TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex);
