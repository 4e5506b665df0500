// The line writer's bytes against Qt's own UTF-8 encoding, for pieces of every length up to a
// few dozen code units with non-ASCII characters anywhere in them.
#include "files/Utf8LineWriter.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThreadPool>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Mostly ASCII, as units are, with umlauts, a three-byte sign and a surrogate pair here and
// there.
QString RandomPiece(QRandomGenerator& random, qsizetype length) {
    static const QStringList rare = {u"ä"_s,          u"ß"_s,      u"€"_s,
                                     u"\U0001F600"_s, u"\u007F"_s, u"\u0080"_s};
    QString piece;
    const bool ascii = random.bounded(3) == 0;
    while (piece.size() < length) {
        if (!ascii && random.bounded(12) == 0)
            piece += rare.at(random.bounded(rare.size()));
        else
            piece += QChar(u' ' + random.bounded(95));
    }
    return piece;
}

} // namespace

TEST(Utf8LineWriter, writesWhatQtEncodesForPiecesOfAnyLength) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    QByteArray written;
    QByteArray expected = "\xEF\xBB\xBF";
    {
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        TUtf8LineWriter writer(buffer);
        for (int line = 0; line < 3000; ++line) {
            const QString a = RandomPiece(random, random.bounded(40));
            const QString b = RandomPiece(random, random.bounded(12));
            const QString c = RandomPiece(random, line % 20);
            writer.Line({a, b, c});
            expected += (a + b + c).toUtf8() + "\r\n";
        }
        // Longer than the writer's buffer, in one line.
        const QString longLine = RandomPiece(random, 300'000);
        writer.Line({longLine});
        expected += longLine.toUtf8() + "\r\n";
    }
    EXPECT_TRUE(written == expected) << "seed " << seed;
}

// Blocks made side by side come out in their order, after the lines written before them and
// before those after them, however long each is.
TEST(Utf8LineWriter, writesBlocksInTheirOrder) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(std::max(threads, 4));
    const auto restore = qScopeGuard([&] { pool->setMaxThreadCount(threads); });
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    QList<QStringList> blocks;
    for (int b = 0; b < 40; ++b) {
        QStringList lines;
        // Some far longer than a buffer, some empty.
        const int count = b % 7 == 0 ? 20'000 : static_cast<int>(random.bounded(200));
        for (int line = 0; line < count; ++line)
            lines.append(RandomPiece(random, random.bounded(30)));
        blocks.append(lines);
    }
    QByteArray expected = QByteArray("\xEF\xBB\xBF") + "before\r\n";
    for (const QStringList& lines : std::as_const(blocks)) {
        for (const QString& line : lines)
            expected += line.toUtf8() + "\r\n";
    }
    expected += "after\r\n";
    QByteArray written;
    {
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        TUtf8LineWriter writer(buffer);
        writer.Line({u"before"});
        writer.Blocks(blocks.size(), [&blocks](TLineSink& sink, qsizetype b) {
            for (const QString& line : blocks.at(b))
                sink.Line({line});
        });
        writer.Line({u"after"});
    }
    EXPECT_TRUE(written == expected) << "seed " << seed;
}

// What a block throws reaches the caller once every block has ended, the first block's too.
TEST(Utf8LineWriter, blockThatThrowsThrowsToTheCaller) {
    for (const qsizetype failing : {0, 5}) {
        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        TUtf8LineWriter writer(buffer);
        std::atomic<int> ended = 0;
        EXPECT_THROW(writer.Blocks(12,
                                   [&](TLineSink& sink, qsizetype b) {
                                       for (int line = 0; line < 5000; ++line)
                                           sink.Line({u"line"});
                                       ++ended;
                                       if (b == failing)
                                           throw std::runtime_error("out of memory");
                                   }),
                     std::runtime_error);
        EXPECT_EQ(ended, 12) << "failing " << failing;
    }
}
