// "Laden..." with a Delphi unit: the class to take is chosen where the unit has several, and
// the message says what came over and what stays in the unit only.
#pragma once

#include <QString>

class TClassDocument;
class TDialogs;

// Reads the unit at 'path' into 'document'; throws TQuorbelError when it cannot be read.
// Nothing changes when the file is no unit, holds no class or the choice is cancelled.
void LoadClassFromUnit(TClassDocument& document, TDialogs& dialogs, const QString& path);

// What Load says of a file that is neither a project nor a readable unit.
QString NotLoadableMessage();
