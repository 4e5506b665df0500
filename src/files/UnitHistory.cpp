#include "files/UnitHistory.h"

#include "errors/QuorbelError.h"
#include "files/FileSaving.h"
#include "files/PlatformFileNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kHistoryFolder = u"__history"_s;

// The number of "Kasse.pas.~3~" for the unit file name "Kasse.pas"; 0 for another name.
quint64 VersionNumber(const QString& entry, const QString& unitFileName) {
    const QString prefix = unitFileName + u".~"_s;
    if (entry.size() <= prefix.size() + 1 || !entry.startsWith(prefix, kFileNameCase) ||
        !entry.endsWith(u'~'))
        return 0;
    const QStringView digits = QStringView(entry).sliced(prefix.size()).chopped(1);
    if (!std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool ok = false;
    const quint64 number = digits.toULongLong(&ok);
    return ok ? number : 0;
}

[[noreturn]] void FailToKeep(const QString& unitFileName, const QString& reason) {
    throw TQuorbelError(u"Die vorherige Fassung von \"%1\" konnte nicht gesichert werden, darum "
                        u"wurde nichts geschrieben.\r\n%2"_s.arg(unitFileName, reason));
}

} // namespace

QString KeepPreviousVersion(const QString& unitPath, const QByteArray& bytes) {
    const QFileInfo unit(unitPath);
    const QString unitFileName = unit.fileName();
    QDir history(unit.dir().filePath(kHistoryFolder));
    if (!history.exists() && !unit.dir().mkdir(kHistoryFolder)) {
        // The system tells no cause for a folder it did not make; a full disk or a folder
        // without write rights is named where it is one.
        const QString cause = FolderFailureCause(unit.absolutePath(), QString());
        FailToKeep(unitFileName, u"Der Ordner \"%1\" kann nicht angelegt werden."_s.arg(
                                     QDir::toNativeSeparators(history.path())) +
                                     (cause.isEmpty() ? QString() : u' ' + cause));
    }

    // Whatever bears a version's name counts, so that nothing there is replaced.
    const QStringList entries =
        history.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QList<quint64> versions;
    for (const QString& entry : entries) {
        if (const quint64 number = VersionNumber(entry, unitFileName))
            versions.append(number);
    }
    std::ranges::sort(versions);
    const quint64 number = versions.isEmpty() ? 1 : versions.last() + 1;
    const QString name = u"%1.~%2~"_s.arg(unitFileName).arg(number);
    try {
        // The copy is as private as the unit: where others may not read the unit, they may not
        // read its earlier versions either.
        SaveWholeFile(history.filePath(name), bytes, unit.permissions());
    } catch (const TQuorbelError& error) {
        FailToKeep(unitFileName, error.Message());
    }
    versions.append(number);

    // The oldest go; one that cannot be removed stays, and does no harm.
    for (qsizetype i = 0; i < versions.size() - kKeptVersions; ++i)
        history.remove(u"%1.~%2~"_s.arg(unitFileName).arg(versions.at(i)));
    return kHistoryFolder + u'/' + name;
}
