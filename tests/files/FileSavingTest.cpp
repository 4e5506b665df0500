// Files written all or nothing: on a disk too full or a folder that cannot be written, the file
// that was there stays byte for byte, nothing is left beside it, and the error says why.
#include "files/FileSaving.h"
#include "files/UnitHistory.h"

#include "errors/QuorbelError.h"

#include "QtPrinting.h"
#include "SmallDisk.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The marker keeps a missing file apart from an empty one. With an old size of 0 the expected
// content is empty, so a lost file still fails the comparison.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The file is closed when this returns, so its bytes have been handed to the file system before a
// test limits the free room. Its assertions leave only this helper, not the calling test.
void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Bytes that differ along the file, so that a copy cut short anywhere shows.
QByteArray Pattern(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // 61 does not divide a 4096-byte page, so a shifted or repeated page shows as well. The seeds
    // 'a' and 'A' lie 32 apart, so old and new content differ at each shared position.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 61);
    return bytes;
}

// Only TQuorbelError is turned into text; another exception escapes and fails the test. Without an
// error the returned marker fails the checks on the message and shows up in their output.
QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const TQuorbelError& error) {
        return error.Message();
    }
    return u"<no error>"_s;
}

TEST(FileSavingTest, aFullDiskLeavesTheFileThatWasThereAndSaysSo) {
    struct TCase {
        qsizetype OldSize;
        qsizetype NewSize;
        qint64 Free;
    };
    // Free room from none to nearly enough, for files of one page to many.
    for (const TCase c :
         {TCase{20'748, 40'000, 0}, TCase{20'748, 40'000, 4096}, TCase{20'748, 40'000, 28 * 1024},
          TCase{100, 300'000, 44 * 1024}, TCase{0, 74'919, 36 * 1024}, TCase{5000, 9000, 8192}}) {
        SCOPED_TRACE(testing::Message() << c.OldSize << " -> " << c.NewSize << ", free " << c.Free);
        // Each case gets its own disk. At 524,288 bytes it could hold even the 300,000-byte file,
        // so only the room taken away below makes the save fail.
        TSmallDisk disk(512 * 1024);
        if (!disk.IsReady())
            GTEST_SKIP() << "no small file system can be mounted here (root on Linux only)";
        const QString path = disk.FilePath(u"Kasse.pas"_s);
        const QByteArray old = Pattern(c.OldSize, 'a');
        Put(path, old);
        // This has to follow Put, or the old file itself might not fit. Only free room counts:
        // 20,748 old bytes plus 28,672 free would hold the new 40,000, but the old file must stay
        // until the new one is complete, so the save is refused.
        disk.LeaveFree(c.Free);

        const QString error = ErrorOf([&] { SaveWholeFile(path, Pattern(c.NewSize, 'A')); });

        EXPECT_TRUE(error.contains(u"Auf dem Datenträger ist nicht genug Platz."_s))
            << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_EQ(Read(path), old);
        // Exactly one entry may remain, so a partly written temporary file must be gone after the
        // failure.
        EXPECT_EQ(disk.Entries(), QStringList{u"Kasse.pas"_s});
    }
}

TEST(FileSavingTest, aFileThatFitsIsWrittenWhole) {
    TSmallDisk disk(256 * 1024);
    if (!disk.IsReady())
        GTEST_SKIP() << "no small file system can be mounted here (root on Linux only)";
    const QString path = disk.FilePath(u"Kasse.pas"_s);
    Put(path, Pattern(1000, 'a'));
    // 65,536 free bytes hold the 40,000 new ones while the old file still exists.
    disk.LeaveFree(64 * 1024);
    const QByteArray bytes = Pattern(40'000, 'A');

    SaveWholeFile(path, bytes);

    EXPECT_EQ(Read(path), bytes);
}

TEST(FileSavingTest, aFolderThatCannotBeWrittenIsNamed) {
    TSmallDisk disk(64 * 1024);
    if (!disk.IsReady())
        GTEST_SKIP() << "no small file system can be mounted here (root on Linux only)";
    const QString path = disk.FilePath(u"Kasse.pas"_s);
    Put(path, "alt");
    // The file must be put there first, as nothing can be written afterwards.
    disk.MakeReadOnly();

    const QString error = ErrorOf([&] { SaveWholeFile(path, "neu"); });

    EXPECT_TRUE(error.contains(u"Keine Schreibrechte für den Ordner"_s)) << error.toStdString();
    EXPECT_EQ(Read(path), "alt");
}

TEST(FileSavingTest, aCopyThatDoesNotFitIsNotKeptAndTheCauseIsNamed) {
    TSmallDisk disk(256 * 1024);
    if (!disk.IsReady())
        GTEST_SKIP() << "no small file system can be mounted here (root on Linux only)";
    const QString unit = disk.FilePath(u"Kasse.pas"_s);
    const QByteArray bytes = Pattern(60'000, 'a');
    Put(unit, bytes);
    // The folder is made while there is room, so that the failure comes from the 60,000-byte copy
    // meeting 20,480 free bytes and not from creating the folder.
    QDir(disk.Path()).mkdir(u"__history"_s);
    disk.LeaveFree(20 * 1024);

    const QString error = ErrorOf([&] { KeepPreviousVersion(unit, bytes); });

    EXPECT_TRUE(error.contains(u"konnte nicht gesichert werden"_s)) << error.toStdString();
    EXPECT_TRUE(error.contains(u"Auf dem Datenträger ist nicht genug Platz."_s))
        << error.toStdString();
    // A cut-off copy left here could later be mistaken for a complete earlier version.
    EXPECT_EQ(disk.Entries(u"__history"_s), QStringList());
    EXPECT_EQ(Read(unit), bytes);
}

TEST(FileSavingTest, aHistoryFolderThatCannotBeMadeIsNamedWithItsCause) {
    TSmallDisk disk(64 * 1024);
    if (!disk.IsReady())
        GTEST_SKIP() << "no small file system can be mounted here (root on Linux only)";
    const QString unit = disk.FilePath(u"Kasse.pas"_s);
    Put(unit, "alt");
    // No __history folder exists yet, so the attempt already fails at creating it.
    disk.MakeReadOnly();

    const QString error = ErrorOf([&] { KeepPreviousVersion(unit, "alt"); });

    EXPECT_TRUE(error.contains(u"konnte nicht gesichert werden"_s)) << error.toStdString();
    EXPECT_TRUE(error.contains(u"Keine Schreibrechte für den Ordner"_s)) << error.toStdString();
}

#ifndef Q_OS_WIN
TEST(FileSavingTest, aCopyIsAsPrivateAsItsUnit) {
    QTemporaryDir dir;
    const QString unit = dir.filePath(u"Kasse.pas"_s);
    Put(unit, "unit Kasse;");
    for (const QFileDevice::Permissions permissions :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup,
          QFileDevice::ReadOwner | QFileDevice::WriteOwner,
          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
              QFileDevice::ReadOther}) {
        ASSERT_TRUE(QFile::setPermissions(unit, permissions));
        // QTemporaryDir::filePath expects a relative path, so the returned name is taken relative
        // to the unit's folder.
        const QString copy = dir.filePath(KeepPreviousVersion(unit, "unit Kasse;"));
        // Despite its name the mask covers owner, group and others. It strips the separate flags
        // Qt reports for the current user, which would make the comparison fail even with equal
        // file modes.
        const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                           QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFileInfo(copy).permissions() & owner, permissions) << copy.toStdString();
    }
}
#endif

} // namespace
