// The line diff that shows a change to a unit before it is written: hunks as a unified diff
// has them, for a table of small changes and for random texts, whose hunks must turn the old
// text into the new one with the fewest lines changed.
#include "update/LineDiff.h"
#include "update/UnitUpdate.h"

#include "QtPrinting.h"
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The hunks as "diff -U3" prints them, without the file names.
QString Unified(const QList<TDiffHunk>& hunks) {
    QString text;
    for (const TDiffHunk& hunk : hunks) {
        // The counts are printed even when they are 1, so the expected texts below say "-1,1"
        // where a line count could be left out.
        text += u"@@ -%1,%2 +%3,%4 @@\n"_s.arg(hunk.OldStart)
                    .arg(hunk.OldCount)
                    .arg(hunk.NewStart)
                    .arg(hunk.NewCount);
        for (const TDiffLine& line : hunk.Lines) {
            const QChar mark = line.Kind == TDiffLine::TKind::Removed ? u'-'
                               : line.Kind == TDiffLine::TKind::Added ? u'+'
                                                                      : u' ';
            // The text carries no line end of its own, so lines that differ only in CR LF against
            // LF print alike: "-b" followed by "+b".
            text += mark + line.Text + u'\n';
        }
    }
    return text;
}

// "L1\n" to "L<count>\n", with 'lineEnd'.
QString Numbered(int count, const QString& lineEnd = u"\n"_s) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += u"L%1"_s.arg(i) + lineEnd;
    return text;
}

TEST(LineDiff, smallChangesGiveTheHunksOfAUnifiedDiff) {
    struct TCase {
        const char* what;
        QString before, after, expected;
    };
    const QString ten = Numbered(10);
    // Each hunk takes up to three unchanged lines on either side. Changing L3 and L10 leaves L4 to
    // L9 between them, six lines that both contexts use up, so one hunk covers 1 to 13. Changing
    // L3 and L11 leaves seven: the first hunk ends at L6, the second starts at L8, and L7 is in
    // neither. The "L" in a pattern such as "L3\n" keeps replace() from also hitting L13; mid(3)
    // drops "L1\n" and chopped(4) drops "L10\n".
    const QList<TCase> cases = {
        {"no change", ten, ten, u""_s},
        {"one added line", ten, QString(ten).replace(u"L5\n"_s, u"L5\nNeu\n"_s),
         u"@@ -3,6 +3,7 @@\n L3\n L4\n L5\n+Neu\n L6\n L7\n L8\n"_s},
        {"a removed block", ten, QString(ten).replace(u"L4\nL5\nL6\n"_s, u""_s),
         u"@@ -1,9 +1,6 @@\n L1\n L2\n L3\n-L4\n-L5\n-L6\n L7\n L8\n L9\n"_s},
        {"the first line changed", ten, u"Erste\n"_s + ten.mid(3),
         u"@@ -1,4 +1,4 @@\n-L1\n+Erste\n L2\n L3\n L4\n"_s},
        {"the last line changed", ten, ten.chopped(4) + u"Letzte\n"_s,
         u"@@ -7,4 +7,4 @@\n L7\n L8\n L9\n-L10\n+Letzte\n"_s},
        {"removed lines stand before the added ones", ten,
         QString(ten).replace(u"L4\nL5\n"_s, u"A\nB\n"_s),
         u"@@ -1,8 +1,8 @@\n L1\n L2\n L3\n-L4\n-L5\n+A\n+B\n L6\n L7\n L8\n"_s},
        {"changes six lines apart share a hunk", Numbered(20),
         QString(Numbered(20)).replace(u"L3\n"_s, u"X\n"_s).replace(u"L10\n"_s, u"Y\n"_s),
         u"@@ -1,13 +1,13 @@\n L1\n L2\n-L3\n+X\n L4\n L5\n L6\n L7\n L8\n L9\n-L10\n+Y\n L11\n"
         u" L12\n L13\n"_s},
        {"changes seven lines apart do not", Numbered(20),
         QString(Numbered(20)).replace(u"L3\n"_s, u"X\n"_s).replace(u"L11\n"_s, u"Y\n"_s),
         u"@@ -1,6 +1,6 @@\n L1\n L2\n-L3\n+X\n L4\n L5\n L6\n"
         u"@@ -8,7 +8,7 @@\n L8\n L9\n L10\n-L11\n+Y\n L12\n L13\n L14\n"_s},
        {"CR LF lines", Numbered(10, u"\r\n"_s),
         QString(Numbered(10, u"\r\n"_s)).replace(u"L5\r\n"_s, u"L5\r\nNeu\r\n"_s),
         u"@@ -3,6 +3,7 @@\n L3\n L4\n L5\n+Neu\n L6\n L7\n L8\n"_s},
        {"a line end that changed", u"a\r\nb\r\nc\r\n"_s, u"a\r\nb\nc\r\n"_s,
         u"@@ -1,3 +1,3 @@\n a\n-b\n+b\n c\n"_s},
        {"the last line gains its line end", u"a\nb"_s, u"a\nb\n"_s,
         u"@@ -1,2 +1,2 @@\n a\n-b\n+b\n"_s},
        {"a new text", u""_s, u"a\nb\n"_s, u"@@ -0,0 +1,2 @@\n+a\n+b\n"_s},
        {"all removed", u"a\n"_s, u""_s, u"@@ -1,1 +0,0 @@\n-a\n"_s},
        {"lines added at the end", u"a\n"_s, u"a\nb\n"_s, u"@@ -1,1 +1,2 @@\n a\n+b\n"_s},
        {"a new body reads from its heading to the blank line after it",
         u"  T = class\n    procedure A;\n  end;\nimplementation\nprocedure T.A;\nbegin\nend;\n\n"
         u"end.\n"_s,
         u"  T = class\n    procedure A;\n    procedure B;\n  end;\nimplementation\n"
         u"procedure T.A;\nbegin\nend;\n\nprocedure T.B;\nbegin\nend;\n\nend.\n"_s,
         u"@@ -1,9 +1,14 @@\n   T = class\n     procedure A;\n+    procedure B;\n   end;\n"
         u" implementation\n procedure T.A;\n begin\n end;\n \n+procedure T.B;\n+begin\n+end;\n"
         u"+\n end.\n"_s},
    };
    for (const TCase& c : cases) {
        // Names the table row in a failure message, since all rows share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Unified(DiffLines(c.before, c.after)), c.expected);
    }
}

TEST(LineDiff, rowsGiveEachLineItsMarkAndItsNumbersOnBothSides) {
    // Twelve lines bring one-digit and two-digit numbers into the same hunk, which shows the
    // padding: 7 to 9 are right-aligned under 10. A removed line leaves the new column blank, an
    // added line the old one.
    const QString before = Numbered(12);
    const QString after = QString(before).replace(u"L10\n"_s, u"Zehn\n"_s);
    EXPECT_EQ(
        DiffRows(DiffLines(before, after)),
        (QStringList{u"@@ -7,6 +7,6 @@"_s, u"   7  7  L7"_s, u"   8  8  L8"_s, u"   9  9  L9"_s,
                     u"- 10     L10"_s, u"+    10  Zehn"_s, u"  11 11  L11"_s, u"  12 12  L12"_s}));
}

// The byte E4 followed by "s" is not valid UTF-8, so the first pair can only give "Käse" if the
// bytes are read as Windows-1252. In the second pair the byte order mark must not show up in the
// first line, and its literal is split before "a" because "a" is a hex digit and would be drawn
// into the escape.
TEST(LineDiff, aUnitIsComparedInItsOwnEncoding) {
    // Windows-1252, CR LF: "Käse" is one line, not a broken byte.
    const QByteArray before = "unit Laden;\r\n// K\xE4se\r\nend.\r\n";
    const QByteArray after = "unit Laden;\r\n// K\xE4se und Brot\r\nend.\r\n";
    EXPECT_EQ(Unified(UnitChangeDiff(before, after)),
              u"@@ -1,3 +1,3 @@\n unit Laden;\n-// Käse\n+// Käse und Brot\n end.\n"_s);
    // UTF-8 with its byte order mark, the same text.
    EXPECT_EQ(Unified(UnitChangeDiff("\xEF\xBB\xBF"
                                     "a\n\xC3\xA4\n",
                                     "\xEF\xBB\xBF"
                                     "a\n\xC3\xB6\n")),
              u"@@ -1,2 +1,2 @@\n a\n-ä\n+ö\n"_s);
}

// The lines the hunks say the new text has, put together with the old lines outside them.
QStringList Patched(const QStringList& oldLines, const QList<TDiffHunk>& hunks) {
    QStringList lines;
    // Zero-based index of the first old line not yet copied or removed, while the numbers in hunks
    // and lines count from 1.
    qsizetype nextOld = 0;
    for (const TDiffHunk& hunk : hunks) {
        // With a count of 0 the start names the line before the hunk, which already equals the
        // zero-based index: "-0,0" gives 0, while "-3,6" gives 2.
        const qsizetype firstOld = hunk.OldCount == 0 ? hunk.OldStart : hunk.OldStart - 1;
        // Hunks must come in ascending order and must not overlap.
        EXPECT_GE(firstOld, nextOld);
        while (nextOld < firstOld)
            lines.append(oldLines.at(nextOld++));
        // 'lines' holds the new text up to this hunk, so its size has to match the hunk's new
        // start: for "+3,7" two lines are there already.
        EXPECT_EQ(hunk.NewStart - (hunk.NewCount == 0 ? 0 : 1), lines.size());
        for (const TDiffLine& line : hunk.Lines) {
            // An unchanged line passes through both branches, a removed one only advances the old
            // side, an added one only extends the new text.
            if (line.Kind != TDiffLine::TKind::Added) {
                EXPECT_EQ(line.OldNumber, nextOld + 1);
                // value() gives an empty string past the end, so a hunk that runs too far fails
                // the comparison instead of reading out of range.
                EXPECT_EQ(line.Text, oldLines.value(nextOld));
                ++nextOld;
            }
            if (line.Kind != TDiffLine::TKind::Removed) {
                EXPECT_EQ(line.NewNumber, lines.size() + 1);
                lines.append(line.Text);
            }
        }
    }
    // Copies what follows the last hunk; without hunks this is the whole old text.
    while (nextOld < oldLines.size())
        lines.append(oldLines.at(nextOld++));
    return lines;
}

// The length of the longest common subsequence, the classic way.
qsizetype CommonLines(const QStringList& a, const QStringList& b) {
    // A cell [i][j] holds the result for the first i lines of 'a' and the first j of 'b'. The
    // extra row and column stand for empty beginnings and stay 0.
    std::vector<std::vector<qsizetype>> table(std::size_t(a.size() + 1),
                                              std::vector<qsizetype>(std::size_t(b.size() + 1)));
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            auto& cell = table[std::size_t(i)][std::size_t(j)];
            // Equal lines extend the result for both shorter beginnings by one; otherwise the
            // better result of leaving out either line counts.
            cell = a.at(i - 1) == b.at(j - 1) ? table[std::size_t(i - 1)][std::size_t(j - 1)] + 1
                                              : std::max(table[std::size_t(i - 1)][std::size_t(j)],
                                                         table[std::size_t(i)][std::size_t(j - 1)]);
        }
    }
    return table[std::size_t(a.size())][std::size_t(b.size())];
}

TEST(LineDiff, theHunksOfRandomTextsTurnTheOldTextIntoTheNewWithTheFewestChanges) {
    // The fixed seed gives the same texts in each run, so a failing round can be repeated.
    QRandomGenerator random(20261217);
    // With just five different lines, texts repeat themselves often and can be matched up in many
    // ways, which puts the minimal count to the test.
    const QStringList alphabet = {u"begin"_s, u"end;"_s, u"  x := 1;"_s, u""_s, u"// c"_s};
    const auto randomLines = [&](int most) {
        QStringList lines;
        // bounded() excludes its limit, hence the + 1: 0 to 'most' lines, so empty texts occur
        // too.
        for (int i = int(random.bounded(most + 1)); i > 0; --i)
            lines.append(alphabet.at(random.bounded(int(alphabet.size()))));
        return lines;
    };
    for (int round = 0; round < 2000; ++round) {
        const QStringList oldLines = randomLines(30);
        QStringList newLines = oldLines;
        for (int edit = int(random.bounded(5)); edit > 0; --edit) {
            // The position may equal the size, which inserts at the end. Removal needs an existing
            // line, so an empty list always gets an insertion.
            const int at = int(random.bounded(int(newLines.size()) + 1));
            if (random.bounded(2) == 0 && at < newLines.size())
                newLines.removeAt(at);
            else
                newLines.insert(at, alphabet.at(random.bounded(int(alphabet.size()))));
        }
        // About a quarter of the rounds compare unrelated texts instead of lightly edited ones.
        if (random.bounded(4) == 0)
            newLines = randomLines(30);
        // The last line gets its line end too, which keeps no lines ("") distinct from one empty
        // line ("\r\n").
        const auto joined = [](const QStringList& lines) {
            QString text;
            for (const QString& line : lines)
                text += line + u"\r\n"_s;
            return text;
        };
        const QList<TDiffHunk> hunks = DiffLines(joined(oldLines), joined(newLines));
        SCOPED_TRACE(joined(oldLines).toStdString() + "=>\n" + joined(newLines).toStdString());
        ASSERT_EQ(Patched(oldLines, hunks), newLines);
        qsizetype changed = 0;
        for (const TDiffHunk& hunk : hunks) {
            for (const TDiffLine& line : hunk.Lines)
                changed += line.Kind != TDiffLine::TKind::Same;
        }
        // Old lines outside a longest common subsequence must be removed and new ones added, so no
        // diff needs fewer changes. Ten old and eleven new lines with ten in common give 10 + 11 -
        // 20 = 1.
        EXPECT_EQ(changed, oldLines.size() + newLines.size() - 2 * CommonLines(oldLines, newLines));
        EXPECT_EQ(hunks.isEmpty(), oldLines == newLines);
    }
}

} // namespace
