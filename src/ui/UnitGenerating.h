// Generate from the window: the unit written anew or changed in place, the questions before a
// class that cannot compile is written and before a file that is no readable unit is replaced,
// and the message that says what happened.
#pragma once

#include "document/ClassDocument.h"

#include <QString>

class TDialogs;

// Whether the class may be written as typed: where it overrides methods that the heading
// names no ancestor for, the user is asked first.
bool MayGenerateOverrides(const TClassDocument& document, TDialogs& dialogs,
                          const TClassHeading& heading);

void GenerateUnit(TClassDocument& document, TDialogs& dialogs, const TClassHeading& heading,
                  const QString& unitPath);
