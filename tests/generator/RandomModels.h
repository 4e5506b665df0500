// Random class models from a small grammar of well-formed entries, for the property-based
// test of the generator: every unit written for such a model must compile.
#pragma once

#include "entries/Entries.h"
#include "pascal/ClassHeading.h"

#include <QStringList>

struct TRandomModel {
    TClassHeading heading;
    QString unitName;
    QString description;
    TPropertyList properties;
    TMethodList methods;
    // The texts as typed into the entry fields, for the report of a failing model.
    QStringList entryTexts;
    // Texts the entry rules refused, though the grammar means them to be well-formed.
    QStringList refusedTexts;
};

// The same seed gives the same model.
TRandomModel RandomModel(quint32 seed, const QString& unitName);
