// Constant expressions as Delphi reads them in a method heading: a parameter's default value,
// the argument of "message" or "dispid".
#pragma once

#include "pascal/PascalSyntax.h"

#include <QStringView>

// Reads a constant expression at the cursor: numbers, strings, constants, type casts, sets and
// the operators between them; 'comparisons' allows "=", "<>", "in" and the like at its top.
// False, with the cursor anywhere, when none stands there whole. Delphi checks what the names
// stand for; this checks that the expression is whole.
bool ReadConstantExpression(TPascalReader& reader, bool comparisons = true);

// Whether a default value that is a single literal can be of a predefined type: "'x'" for an
// Integer cannot, "5" for a Double can. Any other value or type passes: only Delphi can judge it.
bool FitsPredefinedType(QStringView type, QStringView value);
