// What the unit reader made of a unit, as lines of text that a test can compare at a glance.
#pragma once

#include "pascal/UnitReader.h"

#include <QString>

// Per class: "class <heading>", then "  description: <lines joined by |>", each property
// ("  public property Count: Integer"), each method ("  public procedure Run") and each
// member not taken ("  not taken: FCount: Integer;").
QString RenderClasses(const TUnitSource& unit);
// The same for the unit in 'text' (UTF-8); "no unit" when the reader refuses it.
QString RenderUnit(const QString& text);
