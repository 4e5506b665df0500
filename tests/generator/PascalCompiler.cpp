#include "PascalCompiler.h"

#include "model/PascalSyntax.h"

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
// the compiled copy leaves them out, and the goldens show where they stand.
void RemoveAttributes(const QString& unitPath) {
    QFile file(unitPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u"\r\n"_s);
    file.close();
    bool changed = false;
    for (QString& line : lines) {
        if (!line.startsWith(u"    ["_s))
            continue;
        TPascalReader reader(line);
        reader.SkipBlanks();
        while (reader.Peek() == u'[' && reader.SkipGroup(u'[', u']'))
            reader.SkipBlanks();
        line = u"    "_s + reader.Rest().toString();
        changed = true;
    }
    if (changed && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(lines.join(u"\r\n"_s).toUtf8());
}

} // namespace

QString PascalCompileErrors(const QString& sourcePath, const QString& outDir) {
    const QFileInfo source(sourcePath);
    for (const QFileInfo& unit : source.dir().entryInfoList({u"*.pas"_s}, QDir::Files))
        RemoveAttributes(unit.filePath());
    QProcess fpc;
    fpc.setProcessChannelMode(QProcess::MergedChannels);
    // Without linking, fpc leaves its link script (ppas.sh, link*.res) in the working folder.
    fpc.setWorkingDirectory(outDir);
    fpc.start(QStringLiteral(QUORBEL_FPC),
              {u"-Mdelphi"_s, u"-Cn"_s,
               u"-Fu"_s + QStringLiteral(QUORBEL_GENERATOR_TEST_DIR) + u"/pascal"_s,
               u"-Fu"_s + QFileInfo(sourcePath).path(), u"-FU"_s + outDir, u"-vewn"_s, sourcePath});
    if (!fpc.waitForFinished(300000))
        return u"fpc did not finish"_s;
    const QString output = QString::fromLocal8Bit(fpc.readAll());
    if (fpc.exitStatus() == QProcess::NormalExit && fpc.exitCode() == 0)
        return {};
    return output.isEmpty() ? u"fpc failed without output"_s : output;
}
