// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the window: each change of the class is undone and redone,
// the fields follow, and the title's mark says whether anything is left unsaved.
#include "FormFixture.h"

#include "entries/EntryRules.h"
#include "project/ProjectFile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Works the window by key presses, so that the undo of the class and the undo that text widgets
// bring along meet as they do for a user.
class FormUndoTest : public FormTest {
protected:
    // The key as the user presses it in 'widget', which has the focus.
    void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The focus comes first, as it decides which widget gets to handle the key. Pending events
        // run last, so that the caller reads the lists after the change.
        widget->setFocus();
        QTest::keySequence(widget, QKeySequence(QKeyCombination(modifiers, key)));
        QCoreApplication::processEvents();
    }
    void Undo(QWidget* widget) { Press(widget, Qt::Key_Z, Qt::ControlModifier); }

    QLineEdit* PropertyField() const { return Control<QLineEdit>("EdtPropName"); }
    QLineEdit* MethodField() const { return Control<QLineEdit>("EdtMethodName"); }
    QPlainTextEdit* Memo() const { return Control<QPlainTextEdit>("MemDescription"); }
};

} // namespace

TEST_F(FormUndoTest, anAddIsUndoneAndRedoneFromEveryPlaceWithItsMark) {
    // The property and the method go in as one step: a single Undo below has to empty both lists.
    Add(u"Count: Integer"_s, u"procedure Run"_s);
    EXPECT_TRUE(form->isWindowModified());
    const QStringList properties = Lines("LstProperties");

    // A line edit and a text edit have an undo of their own, a list has none. Each round ends with
    // the Add redone, so the next one starts from the same state.
    for (QWidget* focus : {static_cast<QWidget*>(Control("LstProperties")),
                           static_cast<QWidget*>(PropertyField()), static_cast<QWidget*>(Memo())}) {
        Undo(focus);
        EXPECT_TRUE(Lines("LstProperties").isEmpty()) << focus->objectName().toStdString();
        EXPECT_TRUE(Lines("LstMethods").isEmpty());
        EXPECT_FALSE(form->isWindowModified());
        EXPECT_EQ(form->windowTitle(), u"Quorbel (QRB-2026) V.0.0.1"_s);
        Press(focus, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Lines("LstProperties"), properties) << focus->objectName().toStdString();
        EXPECT_EQ(Lines("LstMethods").size(), 1);
        EXPECT_TRUE(form->isWindowModified());
        // Undone once more so that Ctrl+Shift+Z, the second key for redo, has something to bring
        // back.
        Undo(focus);
        Press(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Lines("LstProperties"), properties) << focus->objectName().toStdString();
    }
}

TEST_F(FormUndoTest, changeAndDeleteUndonePutTheEntryBackAtItsPlaceWithNothingUnsaved) {
    QTemporaryDir dir;
    const QString project = dir.filePath(u"Kasse.qbp"_s);
    const auto P = [](const QString& text, TVisibility v) { return *ParsePropertyEntry(text, v); };
    // Three entries, the middle one private, so that a wrong place or a lost visibility shows when
    // the lines are compared.
    WriteProjectFile(project, {},
                     {P(u"A: Integer"_s, TVisibility::vPublic),
                      P(u"B: string"_s, TVisibility::vPrivate),
                      P(u"C: Double"_s, TVisibility::vPublic)},
                     {});
    dialogs.OpenAnswers.enqueue(project);
    Click("BtnLoad");
    const QStringList lines = Lines("LstProperties");
    ASSERT_EQ(lines.size(), 3);

    // "Ändern": undone, the entry is back in its place and the field empty, as before.
    SelectLine("LstProperties", 1);
    // Takes the entry out of the list and into the field: three lines become two, as the check
    // after the redo shows.
    Click("BtnChange");
    EXPECT_EQ(PropertyField()->text(), u"B: string"_s);
    EXPECT_TRUE(form->isWindowModified());
    // The field's text was put there by the window, not typed, so the field has nothing of its own
    // to undo and the key reaches the class.
    Undo(PropertyField());
    EXPECT_EQ(Lines("LstProperties"), lines);
    EXPECT_TRUE(PropertyField()->text().isEmpty());
    EXPECT_FALSE(form->isWindowModified());
    Press(PropertyField(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(PropertyField()->text(), u"B: string"_s);
    EXPECT_EQ(Lines("LstProperties").size(), 2);
    EXPECT_TRUE(form->isWindowModified());
    Undo(PropertyField());

    // "Löschen" by the Del key, undone and redone.
    SelectLine("LstProperties", 0);
    Press(Control("LstProperties"), Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Lines("LstProperties").size(), 2);
    Undo(Control("LstProperties"));
    EXPECT_EQ(Lines("LstProperties"), lines);
    EXPECT_FALSE(form->isWindowModified());
    Press(Control("LstProperties"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Lines("LstProperties"), lines.mid(1));
    EXPECT_TRUE(form->isWindowModified());
}

// A line edit undoes its own typing first; then the keys reach the class.
TEST_F(FormUndoTest, anEntryFieldUndoesItsOwnTypingFirst) {
    Add(u"A: Integer"_s, {});
    PropertyField()->setFocus();
    // Typed by keys, since setText would clear the line edit's undo history. The whole run goes
    // with one Undo, while the list keeps its line.
    QTest::keyClicks(PropertyField(), u"B: Int"_s);
    Undo(PropertyField());
    EXPECT_TRUE(PropertyField()->text().isEmpty());
    EXPECT_EQ(Lines("LstProperties").size(), 1);
    Undo(PropertyField());
    EXPECT_TRUE(Lines("LstProperties").isEmpty());
}

TEST_F(FormUndoTest, typingInTheDescriptionIsUndoneWithTheOtherChanges) {
    QTest::keyClicks(Memo(), u"Zaehlt"_s);
    Add(u"A: Integer"_s, {});
    Memo()->setFocus();
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo(), u" Dinge"_s);
    EXPECT_EQ(document.Description(), u"Zaehlt Dinge"_s);

    // Typing, Add and typing again are three steps of one history and go back in reverse order
    // though the focus stays in the description: first " Dinge", then the property, then "Zaehlt".
    // The Add between them keeps the two runs of typing apart.
    Undo(Memo());
    EXPECT_EQ(Memo()->toPlainText(), u"Zaehlt"_s);
    // 6 is the length of "Zaehlt": the cursor is back at the end of the text that is left.
    EXPECT_EQ(Memo()->textCursor().position(), 6);
    Undo(Memo());
    EXPECT_TRUE(Lines("LstProperties").isEmpty());
    Undo(Memo());
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    EXPECT_FALSE(form->isWindowModified());
    Press(Memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Memo()->toPlainText(), u"Zaehlt"_s);
    EXPECT_TRUE(form->isWindowModified());
}

TEST_F(FormUndoTest, aLoadIsUndoneToTheClassBeforeIt) {
    QTemporaryDir dir;
    const QString project = dir.filePath(u"Kasse.qbp"_s);
    WriteProjectFile(project, u"Kasse"_s,
                     {*ParsePropertyEntry(u"Total: Currency"_s, TVisibility::vPublic)}, {});
    Add(u"A: Integer"_s, {});
    const QStringList before = Lines("LstProperties");
    // Yes to discarding the unsaved entry A; the Undo below brings it back all the same.
    dialogs.YesNoAnswers.enqueue(true);
    dialogs.OpenAnswers.enqueue(project);
    Click("BtnLoad");
    EXPECT_EQ(form->windowTitle(), u"Kasse.qbp[*] – Quorbel (QRB-2026) V.0.0.1"_s);
    EXPECT_FALSE(form->isWindowModified());

    Undo(Control("LstProperties"));
    EXPECT_EQ(Lines("LstProperties"), before);
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    // The class before the load was never saved, so it is marked as modified and the title loses
    // the file name. Redo leads back to what the file holds, and the mark goes.
    EXPECT_EQ(form->windowTitle(), u"Quorbel (QRB-2026) V.0.0.1[*]"_s);
    EXPECT_TRUE(form->isWindowModified());
    Press(Control("LstProperties"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Memo()->toPlainText(), u"Kasse"_s);
    EXPECT_FALSE(form->isWindowModified());
}
