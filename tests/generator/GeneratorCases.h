// Class models that the generator must turn into units a Delphi compiler accepts.
#pragma once

#include "entries/Entries.h"
#include "pascal/ClassHeading.h"

#include <QList>

struct TGeneratorCase {
    QString name; // golden file tests/generator/goldens/<name>.pas
    TClassHeading heading;
    QString unitName;
    QString description;
    TPropertyList properties;
    TMethodList methods;
};

QList<TGeneratorCase> GeneratorCases();
