// The preview of a change to a unit: what it shows, and how the keyboard, the mouse and a screen
// reader get at it.
#include "ui/UnitChangeDialog.h"
#include "ui/Dialogs.h"
#include "update/LineDiff.h"

#include "QtPrinting.h"
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kSummary = u"Einträge: 0 hinzugefügt, 1 geändert, 0 entfernt."_s;

// Numbered(2) gives "L1\r\nL2\r\n". Confirm relies on the CR LF after each number to pick out
// single lines.
QString Numbered(int count) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += u"L%1\r\n"_s.arg(i);
    return text;
}

// Counts blocks from 0. A row without a colour of its own gives a brush of style Qt::NoBrush.
QBrush Background(const QPlainTextEdit* view, int block) {
    return view->document()->findBlockByNumber(block).blockFormat().background();
}

TEST(UnitChangeDialog, showsTheSummaryAboveTheLinesReadOnlyInAFixedFontSetApartByColour) {
    const QStringList rows = DiffRows(DiffLines(u"a\nb\nc\n"_s, u"a\nB\nc\n"_s));
    // The summary goes in with a CR LF, and the label is expected to show a bare "\n" in its
    // place.
    TUnitChangeDialog dialog(nullptr, u"Kasse.pas"_s, kSummary + u"\r\nZweite Zeile"_s, rows);

    EXPECT_EQ(dialog.windowTitle(), u"Änderungen an der Unit"_s);
    // Widgets are looked up by object name, here and in the tests below, so renaming one in the
    // dialog makes these lookups return null.
    const auto* label = dialog.findChild<QLabel*>(u"LblChanges"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(),
              u"Die Unit \"Kasse.pas\" wird so geändert:\n"_s + kSummary + u"\nZweite Zeile"_s);
    auto* view = dialog.findChild<QPlainTextEdit*>(u"MemChanges"_s);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(label->buddy(), view);
    EXPECT_TRUE(view->isReadOnly());
    // testFlags is true only if both flags are set. Without the keyboard flag the read-only text
    // could not be selected with the keys.
    EXPECT_TRUE(view->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                       Qt::TextSelectableByKeyboard));
    EXPECT_EQ(view->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EXPECT_EQ(view->toPlainText(), rows.join(u'\n'));

    // Rows: the heading, " a", "-b", "+B", " c".
    ASSERT_EQ(view->document()->blockCount(), 5);
    const QBrush heading = Background(view, 0);
    const QBrush same = Background(view, 1);
    const QBrush removed = Background(view, 2);
    const QBrush added = Background(view, 3);
    EXPECT_EQ(same.style(), Qt::NoBrush);
    EXPECT_NE(removed.style(), Qt::NoBrush);
    EXPECT_NE(added.style(), Qt::NoBrush);
    // Only the difference between the colours is checked, not their values, so the palette can
    // change without breaking the test.
    EXPECT_NE(removed.color(), added.color());
    EXPECT_NE(heading.color(), removed.color());
    EXPECT_EQ(Background(view, 4), same);

    // A screen reader gets the view's name and every line of it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(accessible, nullptr);
    // Without an accessible name of its own, the view would be announced by the text of its buddy
    // label, here the whole summary.
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Änderungen"_s);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
              rows.join(u'\n'));

    auto* write = dialog.findChild<QPushButton*>(u"BtnWrite"_s);
    auto* cancel = dialog.findChild<QPushButton*>(u"BtnCancel"_s);
    ASSERT_NE(write, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(write->text(), u"Schreiben"_s);
    EXPECT_EQ(cancel->text(), u"Abbrechen"_s);
    EXPECT_TRUE(write->isDefault());
}

// Runs ConfirmUnitChange on a long change and does 'act' to the dialog once it is up.
bool Confirm(const std::function<void(QDialog&)>& act) {
    // Uses the real dialogs, not the scripted ones, so the call at the end blocks until the dialog
    // closes and returns the user's answer.
    TQtDialogs dialogs(nullptr, u"Quorbel"_s);
    const QString before = Numbered(400);
    const QString after =
        QString(before).replace(u"L5\r\n"_s, u"F\u00fcnf\r\n"_s).replace(u"L390\r\n"_s, u""_s);
    // Must be queued before the blocking call below: the timer fires inside the dialog's own event
    // loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The dialog is the context object of the timer set next, so destroying the dialog drops
        // that timer and it can't reach the dialog of a later call.
        act(*dialog);
        // A dialog that the act left open is cancelled, so that the test fails instead of
        // waiting for ever.
        QTimer::singleShot(5000, dialog, &QDialog::reject);
    });
    return dialogs.ConfirmUnitChange(u"Kasse.pas"_s, kSummary,
                                     DiffRows(DiffLines(before, after, 200)));
}

TEST(UnitChangeDialog, enterWritesWhileTheKeysScrollTheLinesAndEscapeOrClosingCancels) {
    EXPECT_TRUE(Confirm([](QDialog& dialog) {
        auto* view = dialog.findChild<QPlainTextEdit*>(u"MemChanges"_s);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The focus starts in the lines, so the keys scroll them without a click first.
        EXPECT_EQ(QApplication::focusWidget(), view);
        const int top = view->verticalScrollBar()->value();
        QTest::keyClick(view, Qt::Key_PageDown);
        QTest::keyClick(view, Qt::Key_PageDown);
        EXPECT_GT(view->verticalScrollBar()->value(), top);
        QTest::keyClick(view, Qt::Key_Tab);
        EXPECT_TRUE(qobject_cast<QPushButton*>(QApplication::focusWidget()))
            << "Tab leaves the lines for a button";
        // A focused button in a QDialog can take over Enter. Putting the focus back in the lines
        // makes Return act as it does for a user who is reading them.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    }));
    EXPECT_FALSE(Confirm([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }));
    EXPECT_FALSE(Confirm([](QDialog& dialog) { dialog.close(); }));
    EXPECT_FALSE(
        Confirm([](QDialog& dialog) { dialog.findChild<QPushButton*>(u"BtnCancel"_s)->click(); }));
    EXPECT_TRUE(
        Confirm([](QDialog& dialog) { dialog.findChild<QPushButton*>(u"BtnWrite"_s)->click(); }));
}

} // namespace
