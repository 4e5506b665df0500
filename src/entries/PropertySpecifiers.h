// The clauses of a property declaration beside its type, read and write: "index <constant>"
// before the accessors, "stored <constant or name>", "default <constant>" or "nodefault" and
// "implements <interfaces>" after them, and the "default" directive that makes an array property
// the class's default property.
#pragma once

#include "entries/Entries.h"
#include "pascal/PascalSyntax.h"

#include <QString>

// What the clauses of a property declaration read as; the texts on one line, as typed.
struct TPropertySpecifiers {
    QString Index;   // "0", "Ord(akLeft)"; empty for none
    QString Stored;  // "False", "IsColorStored"; empty for none
    QString Default; // "clWindow", "[akLeft, akTop]"; empty for none
    bool NoDefault = false;
    QString Implements;             // "IStream", "IFoo, IBar"; empty for none
    bool IsDefaultProperty = false; // "...; default;"
    // A short German line naming what Delphi refuses in them; empty when nothing.
    QString Fault;
};

// "index <constant>" at the cursor, with the blanks before it. The cursor stays where it was
// when no "index" stands there.
void ReadIndexSpecifier(TPascalReader& reader, TPropertySpecifiers& specifiers);
// "stored ..." and "default ..." or "nodefault" at the cursor, then the declaration's ";" and
// the "default" directive after it.
void ReadStorageSpecifiers(TPascalReader& reader, TPropertySpecifiers& specifiers);

// What Delphi refuses of the clauses for a property of this type and name ('isArray': it has
// index parameters); the read and write identifiers for an indexed property, which reads and
// writes through methods only. Empty when nothing.
QString SpecifiersFault(const TPropertySpecifiers& specifiers, QStringView dataType, bool isArray,
                        QStringView read, QStringView write, QStringView bareName);

// "stored False default 0", "nodefault", "implements IStream": the clauses after the write
// clause as an entry holds them.
QString StorageClauses(const TPropertySpecifiers& specifiers);
// "IsColorStored" of "stored IsColorStored default clWindow": the name after "stored" where it
// stands alone and is no Boolean constant; empty otherwise. It names a Boolean field or a
// method that tells whether the property's value is stored.
QString StoredName(const TPropertyInfo& entry);

// The clauses after the write clause as the unit writes them: " stored False default 0",
// "; default" for the default array property; empty when the entry has none.
QString StorageText(const TPropertyInfo& entry);
