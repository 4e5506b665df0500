// Earlier versions of a unit in "__history": their numbering, the ten kept, and nothing written
// where the copy cannot be made.
#include "files/UnitHistory.h"

#include "errors/QuorbelError.h"

#include "QtPrinting.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Whether a folder without write permission keeps this process out: not for root, and not on
// Windows, where folders have no such bit.
bool ReadOnlyFoldersHold() {
#ifdef Q_OS_WIN
    return false;
#else
    return geteuid() != 0;
#endif
}

class UnitHistoryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString UnitPath() const { return dir.filePath(u"Kasse.pas"_s); }
    QString HistoryPath(const QString& name = {}) const {
        return dir.filePath(u"__history/"_s + name);
    }

    void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QStringList History() const {
        return QDir(HistoryPath())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(UnitHistoryTest, theCopyIsNumberedOneAboveTheHighestVersionOfThatUnit) {
    struct TCase {
        const char* what;
        QStringList there;
        QString expected;
    };
    const QList<TCase> cases = {
        {"no folder yet", {}, u"Kasse.pas.~1~"_s},
        {"an empty folder", {u""_s}, u"Kasse.pas.~1~"_s},
        {"in a row", {u"Kasse.pas.~1~"_s, u"Kasse.pas.~2~"_s}, u"Kasse.pas.~3~"_s},
        {"with gaps", {u"Kasse.pas.~2~"_s, u"Kasse.pas.~7~"_s}, u"Kasse.pas.~8~"_s},
        {"above a two-digit one", {u"Kasse.pas.~9~"_s, u"Kasse.pas.~12~"_s}, u"Kasse.pas.~13~"_s},
        {"other units and other names",
         {u"Kunden.pas.~5~"_s, u"Kasse.pas.~x~"_s, u"Kasse.pas.~~"_s, u"Kasse.pas.~3"_s,
          u"Kasse.pas.bak"_s, u"MeineKasse.pas.~4~"_s, u"Kasse.pas.~-2~"_s},
         u"Kasse.pas.~1~"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(HistoryPath()).removeRecursively();
        if (!c.there.isEmpty()) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(u"__history"_s));
        }
        for (const QString& name : c.there) {
            if (!name.isEmpty()) {
                Put(HistoryPath(name), "alt");
            }
        }
        const QString kept = KeepPreviousVersion(UnitPath(), "unit Kasse;\r\n\xE4");
        EXPECT_EQ(kept, u"__history/"_s + c.expected);
        EXPECT_EQ(Read(HistoryPath(c.expected)), QByteArray("unit Kasse;\r\n\xE4"));
        for (const QString& name : c.there) {
            if (!name.isEmpty()) {
                EXPECT_EQ(Read(HistoryPath(name)), QByteArray("alt")) << name.toStdString();
            }
        }
    }
}

TEST_F(UnitHistoryTest, theEleventhCopyTakesThePlaceOfTheOldest) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"__history"_s));
    Put(HistoryPath(u"Kunden.pas.~1~"_s), "andere Unit");
    for (int version = 1; version <= 11; ++version)
        KeepPreviousVersion(UnitPath(), QByteArray::number(version));

    QStringList expected = {u"Kunden.pas.~1~"_s};
    for (int version = 2; version <= 11; ++version)
        expected.append(u"Kasse.pas.~%1~"_s.arg(version));
    expected.sort();
    EXPECT_EQ(History(), expected);
    EXPECT_EQ(Read(HistoryPath(u"Kasse.pas.~11~"_s)), QByteArray("11"));
    EXPECT_EQ(Read(HistoryPath(u"Kasse.pas.~2~"_s)), QByteArray("2"));
}

TEST_F(UnitHistoryTest, nothingIsWrittenWhereTheCopyCannotBeMade) {
    // A file where the folder should be: no folder can be made, whoever runs the test.
    Put(HistoryPath().chopped(1), "keine Ablage");
    try {
        KeepPreviousVersion(UnitPath(), "unit Kasse;");
        FAIL() << "kept";
    } catch (const TQuorbelError& error) {
        EXPECT_TRUE(error.Message().startsWith(
            u"Die vorherige Fassung von \"Kasse.pas\" konnte nicht gesichert werden, darum wurde "
            u"nichts geschrieben.\r\nDer Ordner \""_s))
            << error.Message().toStdString();
    }
    EXPECT_EQ(Read(HistoryPath().chopped(1)), QByteArray("keine Ablage"));
}

TEST_F(UnitHistoryTest, nothingIsWrittenIntoAReadOnlyFolder) {
    if (!ReadOnlyFoldersHold())
        GTEST_SKIP() << "this process writes into read-only folders";
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"__history"_s));
    QFile::setPermissions(HistoryPath(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(KeepPreviousVersion(UnitPath(), "unit Kasse;"), TQuorbelError);
    EXPECT_TRUE(History().isEmpty());
    QFile::setPermissions(HistoryPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
