// Replays the fuzzers' seeds and every input that ever failed through the same checks.
#include "ProjectLoadCheck.h"
#include "UnitReadCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs 'check' on every kept input below the fuzz folder's 'folders'; the number replayed.
int Replay(std::initializer_list<const char*> folders,
           const std::function<QString(const QByteArray&)>& check) {
    int replayed = 0;
    for (const char* folder : folders) {
        const QDir dir(QStringLiteral(QUORBEL_FUZZ_DIR) + u'/' + QLatin1StringView(folder));
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (info.fileName() == u"README.md"_s)
                continue;
            QFile file(info.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            EXPECT_EQ(check(file.readAll()).toStdString(), "") << info.filePath().toStdString();
            ++replayed;
        }
    }
    return replayed;
}

} // namespace

TEST(FuzzCorpus, everyKeptInputLoadsOrFailsCleanly) {
    TProjectLoadCheck check;
    EXPECT_GT(Replay({"seeds", "findings"},
                     [&check](const QByteArray& bytes) { return check.Check(bytes); }),
              40);
}

TEST(FuzzCorpus, everyKeptUnitReadsSoundly) {
    EXPECT_GT(Replay({"unit/seeds", "unit/findings", "../pascal/units"},
                     [](const QByteArray& bytes) { return CheckUnitReading(bytes); }),
              10);
}

TEST(FuzzCorpus, everyKeptUnitGrownLargeReadsSoundly) {
    EXPECT_GT(Replay({"unit/seeds", "unit/findings", "../pascal/units"},
                     [](const QByteArray& bytes) {
                         return CheckUnitReading(GrownToLargeUnit(bytes), kMostRealMembers);
                     }),
              10);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
