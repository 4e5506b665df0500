// How the readers of declarations say why one is refused, for the files that read them.
#pragma once

#include <QString>

// Keeps the first reason a declaration is refused for, a German sentence the user can act on,
// where the caller asks for one; false, to return at once.
inline bool Fail(QString* fault, const QString& text) {
    if (fault && fault->isEmpty())
        *fault = text;
    return false;
}
