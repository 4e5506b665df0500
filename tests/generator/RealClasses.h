// Member lists of real classes from public Object Pascal code, typed as a user would: the
// heading at the Generate prompt, properties as Delphi declares them, declaration lines. Lists
// are shortened to members whose types the stand-in units declare.
#pragma once

#include "entries/Entries.h"
#include "pascal/ClassHeading.h"

#include <QList>
#include <QString>

#include <utility>

using TTypedEntries = QList<std::pair<QString, TVisibility>>;

struct TRealClass {
    const char* name; // also the unit's name
    const char* source;
    QString heading;
    TTypedEntries properties;
    TTypedEntries methods;
};

const QList<TRealClass>& RealClasses();

// A real class as the entries that its texts give.
struct TRealClassModel {
    std::string name;
    TClassHeading heading;
    TPropertyList properties;
    TMethodList methods;
};
QList<TRealClassModel> RealClassModels();
