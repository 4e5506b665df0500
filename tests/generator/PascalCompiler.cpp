#include "PascalCompiler.h"

#include "pascal/PascalSyntax.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

using namespace Qt::StringLiterals;

bool PascalCompilerAvailable() {
    return !QStringLiteral(QUORBEL_FPC).isEmpty();
}

namespace {

// Free Pascal 3.2 knows no custom attributes, which Delphi allows before a method declaration:
// the compiled copy leaves them out, and the goldens show where they stand. Its generic
// collections are the unit Generics.Collections; a stand-in of Delphi's name cannot pass them
// on, since Free Pascal 3.2 neither aliases a generic type nor specializes a generic derived
// from one of the same name in another unit.
void AdaptForFreePascal(const QString& unitPath) {
    QFile file(unitPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Lines split at LF keep their CR: the unit's own line ends are written back.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();
    bool changed = false;
    for (QString& line : lines) {
        if (line.startsWith(u"  System.SysUtils, "_s) &&
            line.contains(u"System.Generics.Collections"_s)) {
            line.replace(u"System.Generics.Collections"_s, u"Generics.Collections"_s);
            changed = true;
        }
        if (!line.startsWith(u"    ["_s))
            continue;
        TPascalReader reader(line);
        reader.SkipAttributes();
        line = u"    "_s + reader.Rest().toString();
        changed = true;
    }
    if (changed && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(lines.join(u'\n').toUtf8());
}

} // namespace

namespace {

QString RunFreePascal(const QString& sourcePath, const QString& outDir, bool link) {
    const QFileInfo source(sourcePath);
    for (const QFileInfo& unit : source.dir().entryInfoList({u"*.pas"_s}, QDir::Files))
        AdaptForFreePascal(unit.filePath());
    QProcess fpc;
    fpc.setProcessChannelMode(QProcess::MergedChannels);
    // Without linking, fpc leaves its link script (ppas.sh, link*.res) in the working folder.
    fpc.setWorkingDirectory(outDir);
    QStringList arguments = {u"-Mdelphi"_s,
                             u"-Fu"_s + QStringLiteral(QUORBEL_GENERATOR_TEST_DIR) + u"/pascal"_s,
                             u"-Fu"_s + source.path(), u"-FU"_s + outDir, u"-vewn"_s};
    if (link)
        arguments << u"-FE"_s + outDir;
    else
        arguments << u"-Cn"_s;
    fpc.start(QStringLiteral(QUORBEL_FPC), arguments << sourcePath);
    if (!fpc.waitForFinished(300000))
        return u"fpc did not finish"_s;
    const QString output = QString::fromLocal8Bit(fpc.readAll());
    if (fpc.exitStatus() == QProcess::NormalExit && fpc.exitCode() == 0)
        return {};
    return output.isEmpty() ? u"fpc failed without output"_s : output;
}

} // namespace

QString PascalCompileErrors(const QString& sourcePath, const QString& outDir) {
    return RunFreePascal(sourcePath, outDir, false);
}

QString PascalProgramOutput(const QString& programPath, const QString& outDir) {
    const QString errors = RunFreePascal(programPath, outDir, true);
    if (!errors.isEmpty())
        return errors;
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QDir(outDir).filePath(QFileInfo(programPath).completeBaseName()), {});
    if (!program.waitForFinished(60000))
        return u"the program did not finish"_s;
    const QString output = QString::fromLocal8Bit(program.readAll());
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return output + u"\nexit code %1"_s.arg(program.exitCode());
    return output;
}

QMap<qsizetype, QString> PascalUnitErrors(const QStringList& unitPaths, const QString& outDir) {
    QMap<qsizetype, QString> failures;
    if (unitPaths.isEmpty())
        return failures;
    QStringList names;
    for (const QString& path : unitPaths)
        names.append(QFileInfo(path).completeBaseName());
    // One compiler run for the whole batch: a program that uses every unit.
    const QString program = QFileInfo(unitPaths.constFirst()).dir().filePath(u"Batch.pas"_s);
    QFile file(program);
    if (!file.open(QIODevice::WriteOnly))
        return {{0, u"cannot write "_s + program}};
    file.write("program Batch;\r\nuses\r\n  " + names.join(u",\r\n  "_s).toUtf8() +
               ";\r\nbegin\r\nend.\r\n");
    file.close();
    const QString batchErrors = PascalCompileErrors(program, outDir);
    if (batchErrors.isEmpty())
        return failures;
    for (qsizetype i = 0; i < unitPaths.size(); ++i) {
        const QString errors = PascalCompileErrors(unitPaths.at(i), outDir);
        if (!errors.isEmpty())
            failures.insert(i, errors);
    }
    if (failures.isEmpty())
        failures.insert(-1, u"the batch failed, though each unit compiles:\n"_s + batchErrors);
    return failures;
}
