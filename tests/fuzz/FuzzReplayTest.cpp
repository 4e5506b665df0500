// Replays the fuzzer's seeds and every input that ever failed through the same checks.
#include "ProjectLoadCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FuzzCorpus, everyKeptInputLoadsOrFailsCleanly) {
    TProjectLoadCheck check;
    int replayed = 0;
    for (const char* folder : {"seeds", "findings"}) {
        const QDir dir(QStringLiteral(QUORBEL_FUZZ_DIR) + u'/' + QLatin1StringView(folder));
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (info.fileName() == u"README.md"_s)
                continue;
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            EXPECT_EQ(check.Check(file.readAll()).toStdString(), "")
                << info.filePath().toStdString();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 40);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
