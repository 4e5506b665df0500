// Paths that Windows would take for something other than the file the user chose are refused
// with a German message, on every platform; paths as Windows users type them are written.
#include "files/WindowsPathRules.h"
#include "errors/QuorbelError.h"
#include "files/FileSaving.h"

#include "QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The message of the refusal, or an empty text when the path passes.
QString Refusal(const QString& path) {
    try {
        CheckWindowsPath(path);
    } catch (const TQuorbelError& error) {
        return error.Message();
    }
    return {};
}

} // namespace

TEST(CheckWindowsPath, refusesWhatWindowsWouldTakeForAnotherFile) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString device = u"ist unter Windows ein Gerätename"_s;
    const QString trailing = u"endet auf einen Punkt oder ein Leerzeichen"_s;
    struct TCase {
        QString name;
        QString refusal; // a part of the message; empty when the path passes
    };
    const QList<TCase> cases = {
        {u"MyClassUnit.pas"_s, {}},
        {u"Con.pas"_s, device},
        {u"CON"_s, device},
        {u"nul.qbp"_s, device},
        {u"aux .pas"_s, device},
        {u"COM1.pas"_s, device},
        {u"lpt9"_s, device},
        {u"COM\u00B9.pas"_s, device},
        {u"CONSOLE.pas"_s, {}},
        {u"COM10.pas"_s, {}},
        {u"LPT0.pas"_s, {}},
        {u"NULL.pas"_s, {}},
        {u"Unit.pas."_s, trailing},
        {u"Unit.pas "_s, trailing},
        {u"Unit."_s, trailing},
        {u"a:b.pas"_s, u"Das Pfadformat wird nicht unterstützt"_s},
        {u"a|b.pas"_s, u"Ungültige Zeichen im Pfad"_s},
        {QString(260, u'a'), u"Der angegebene Pfad ist zu lang"_s},
        {u"fehlt/Unit.pas"_s, u"Der angegebene Pfad wurde nicht gefunden"_s},
    };
    for (const TCase& c : cases) {
        const QString refusal = Refusal(folder + c.name);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(refusal, QString()) << c.name.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.contains(c.refusal))
            << c.name.toStdString() << ": " << refusal.toStdString();
        // The name rules say which name they refuse.
        if (c.refusal == device || c.refusal == trailing) {
            EXPECT_TRUE(refusal.contains(u'"' + c.name + u'"')) << refusal.toStdString();
        }
    }
    EXPECT_EQ(Refusal(u"\\\\.\\COM1"_s), u"Das Pfadformat wird nicht unterstützt"_s);
    EXPECT_EQ(Refusal(u"//./PhysicalDrive0"_s), u"Das Pfadformat wird nicht unterstützt"_s);
}

// As Windows users type them: a drive, backslashes, the extended-length prefix, a server
// share. A share that is not there is refused before anything is written.
TEST(CheckWindowsPath, drivesBackslashesAndSharesAsWindowsUsersTypeThem) {
    QTemporaryDir dir;
    const QString native = QDir::toNativeSeparators(dir.path());
#ifdef Q_OS_WIN
    ASSERT_TRUE(native.size() > 2 && native.at(1) == u':') << native.toStdString();
    EXPECT_EQ(Refusal(native + u"\\Unit.pas"_s), QString());
    EXPECT_EQ(Refusal(u"\\\\?\\"_s + native + u"\\Unit.pas"_s), QString());
    SaveWholeFile(native + u"\\Unit.pas"_s, "unit Unit;");
    EXPECT_TRUE(QFile::exists(dir.filePath(u"Unit.pas"_s)));
    SaveWholeFile(native + u"\\Unit.pas"_s, "unit Unit2;");
    QFile written(dir.filePath(u"Unit.pas"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("unit Unit2;"));
    written.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Unit.pas"_s});
    EXPECT_EQ(Refusal(u"\\\\quorbel-no-such-server\\share\\Unit.pas"_s),
              u"Der angegebene Pfad wurde nicht gefunden"_s);
#endif
    EXPECT_EQ(Refusal(u"Q:\\Unit:pas"_s), u"Das Pfadformat wird nicht unterstützt"_s);
}
