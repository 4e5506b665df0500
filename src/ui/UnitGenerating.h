// Generate from the window: the unit written anew or changed in place, the question before a
// file that is no readable unit is replaced, and the message that says what happened.
#pragma once

#include "model/ClassHeading.h"

#include <QString>

class TClassDocument;
class TDialogs;

void GenerateUnit(TClassDocument& document, TDialogs& dialogs, const TClassHeading& heading,
                  const QString& unitPath);
