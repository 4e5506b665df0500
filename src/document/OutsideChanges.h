// Changes made to a class in its unit outside Quorbel, laid together with the user's: a member
// added, changed or removed in the file since the class was opened or last generated stays as
// the file has it, unless the user changed the same member in Quorbel too.
#pragma once

#include "entries/Entries.h"

#include <QHash>
#include <QList>
#include <QString>

struct TClassEntries;

// The class as its unit held it when it was opened from there or last generated into it.
struct TClassBaseline {
    QString UnitPath;
    QString ClassName; // as the unit names it, without type parameters
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
};

// A member, or the description, that the user changed in Quorbel and that changed in the unit
// too, each its own way.
struct TChangedOnBothSides {
    QString Key;
    // In German, for the question: "die Methode \"procedure Run\"", "die Beschreibung".
    QString What;
};

struct TMergedClass {
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
    // Whether the unit's class changed since the baseline.
    bool ChangedOutside = false;
    // What changed on both sides and has no answer in 'keepOwn' yet.
    QList<TChangedOnBothSides> Undecided;
};

// The user's changes since 'base' (the model: 'description', 'properties', 'methods') laid over
// the class as the unit holds it now ('now'). 'keepOwn' answers, by key, for what changed on
// both sides: the user's version (true) or the unit's (false).
TMergedClass MergeOutsideChanges(const TClassBaseline& base, const QString& description,
                                 const TPropertyList& properties, const TMethodList& methods,
                                 const TClassEntries& now, const QHash<QString, bool>& keepOwn);
