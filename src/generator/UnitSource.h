// The Delphi unit written for the class model, and saving it as a file.
#pragma once

#include "model/ClassHeading.h"
#include "model/Entries.h"

#include <QIODevice>
#include <QStringList>

// The lines of the unit for the class 'heading' in unit 'unitName'. The description line may
// itself hold CR LF pairs; it is written unchanged.
QStringList GenerateUnitSource(const TClassHeading& heading, const QString& unitName,
                               const QString& description, const TPropertyList& properties,
                               const TMethodList& methods);

// The bytes of the unit file: UTF-8 with byte-order mark, each line followed by CR LF.
QByteArray UnitFileBytes(const QStringList& lines);

// Encode the unit file into 'device': UTF-8 with byte-order mark, each line followed by CR LF.
// WriteUnitSource gives the same bytes as the lines of GenerateUnitSource, encoded as they are
// generated, with no list of lines in between.
void WriteUnitLines(QIODevice& device, const QStringList& lines);
void WriteUnitSource(QIODevice& device, const TClassHeading& heading, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods);

// Write the unit file, replacing any file at 'path' only once all of it is written.
// Throw TQuorbelError when the file cannot be created or written.
void SaveUnitFile(const QString& path, const QStringList& lines);
void WriteUnitFile(const QString& path, const TClassHeading& heading, const QString& unitName,
                   const QString& description, const TPropertyList& properties,
                   const TMethodList& methods);

// The unit name for a unit file: its name without folder and without extension (the part
// before the last dot; the whole name when it has none).
QString UnitNameFor(const QString& unitPath);
