#include "PascalCompiler.h"

#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

bool PascalCompilerAvailable() {
    return !QStringLiteral(QUORBEL_FPC).isEmpty();
}

QString PascalCompileErrors(const QString& sourcePath, const QString& outDir) {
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
