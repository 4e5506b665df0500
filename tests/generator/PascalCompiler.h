// Compiles generated Pascal with Free Pascal in Delphi mode against the stand-in units.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Whether this build compiles Pascal; the sanitizer build does not.
bool PascalCompilerAvailable();

// Compiles 'sourcePath' (a unit, or a program that uses units beside it) without linking;
// returns the compiler's output, or an empty text when it compiled. Every unit in the source's
// folder is first adapted to what Free Pascal 3.2 reads: without attributes before method
// declarations, and with its own name of the generic collections' unit.
QString PascalCompileErrors(const QString& sourcePath, const QString& outDir);

// Compiles and links the program at 'programPath' and runs it: what it printed, or the
// compiler's output when it did not compile, with the exit code when it failed.
QString PascalProgramOutput(const QString& programPath, const QString& outDir);

// Compiles the units at 'unitPaths' (all in one folder) in one compiler run, and each alone only
// where the run fails: the errors of every unit that does not compile, by its index.
QMap<qsizetype, QString> PascalUnitErrors(const QStringList& unitPaths, const QString& outDir);
