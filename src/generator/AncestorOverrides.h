// Overrides that only an ancestor the class heading does not name can have.
#pragma once

#include "entries/Entries.h"
#include "pascal/ClassHeading.h"

#include <QStringList>

// The names of the declared methods marked "override" that the class's default ancestor has no
// virtual method for, each once, where the heading names no ancestor: the unit would not
// compile ("There is no method in an ancestor class to be overridden"). Empty when the heading
// names an ancestry, which the user then answers for.
QStringList OverridesWithoutAncestor(const TClassHeading& heading, const TMethodList& methods);
