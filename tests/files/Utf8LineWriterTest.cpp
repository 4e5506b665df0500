// The line writer's bytes against Qt's own UTF-8 encoding, for pieces of every length up to a
// few dozen code units with non-ASCII characters anywhere in them.
#include "files/Utf8LineWriter.h"

#include <QBuffer>
#include <QRandomGenerator>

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
