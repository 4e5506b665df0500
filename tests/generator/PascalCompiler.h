// Compiles generated Pascal with Free Pascal in Delphi mode against the stand-in units.
#pragma once

#include <QString>

// Whether this build compiles Pascal; the sanitizer build does not.
bool PascalCompilerAvailable();

// Compiles 'sourcePath' (a unit, or a program that uses units beside it) without linking;
// returns the compiler's output, or an empty text when it compiled. Attributes before method
// declarations are first removed from every unit in the source's folder, since Free Pascal 3.2
// cannot read them.
QString PascalCompileErrors(const QString& sourcePath, const QString& outDir);
