// Beenden, the window's close button and Laden... ask before they throw away changes, text left
// in the entry fields among them, and only then.
#include "FormFixture.h"

#include "ui/Dialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Compared word for word with the recorded questions, so a change of the wording in the program
// has to be made here too.
const QString kQuestion = u"Die Änderungen an der Klasse wurden nicht gespeichert. Verwerfen?"_s;

} // namespace

// Adds a temporary folder to the form fixture, so that a test can generate a unit and load it
// again.
class UnsavedChangesTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Both answers must be queued before the click: an empty queue answers "cancelled", and
    // nothing would be generated. The tests below rely on the form counting as unchanged
    // afterwards.
    void Generate() {
        dialogs.InputAnswers.enqueue(u"TFoo"_s);
        dialogs.SaveAnswers.enqueue(dir.filePath(u"Foo.pas"_s));
        form->BtnSaveClick();
    }

    QTemporaryDir dir;
};

TEST_F(UnsavedChangesTest, closingAsksOnlyAfterChanges) {
    // A fresh window, and one just generated, close without a question.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.Questions.isEmpty());
    // Closing only hid the form, so the same window and document serve for the next step.
    form->show();
    Add(u"A: Integer"_s, QString());
    Generate();
    Click("BtnExit");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.Questions.isEmpty());

    // After a change: Nein keeps the window and everything in it, Ja closes.
    form->show();
    Add(u"B: Integer"_s, QString());
    // One answer for each attempt that follows: the button, the window's close and the button
    // again. Only the third lets the window go.
    dialogs.YesNoAnswers << false << false << true;
    Click("BtnExit");
    EXPECT_EQ(dialogs.Questions, QStringList{kQuestion});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(document.Properties().size(), 2);
    EXPECT_FALSE(form->close()) << "the window's close button asks the same";
    EXPECT_EQ(dialogs.Questions.size(), 2);
    Click("BtnExit");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(UnsavedChangesTest, typingADescriptionIsAChange) {
    // Typed key by key, with no button pressed afterwards: the text counts as a change while the
    // focus is still in the field.
    QTest::keyClicks(Control<QPlainTextEdit>("MemDescription"), u"Counts."_s);
    dialogs.YesNoAnswers.enqueue(false);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialogs.Questions, QStringList{kQuestion});
}

TEST_F(UnsavedChangesTest, loadAsksBeforeTheFileIsChosen) {
    Add(u"A: Integer"_s, QString());
    Generate();
    // B is only in memory and the files on disk hold A alone, so the number of properties tells
    // which state the form shows: 2 before loading, 1 after.
    Add(u"B: Integer"_s, QString());

    dialogs.YesNoAnswers << false << true;
    Click("BtnLoad");
    EXPECT_EQ(dialogs.Questions, QStringList{kQuestion});
    // No file was asked for, so the refusal came before the open dialog.
    EXPECT_TRUE(dialogs.OpenRequests.isEmpty());
    EXPECT_EQ(document.Properties().size(), 2);

    dialogs.OpenAnswers.enqueue(dir.filePath(u"Foo.qbp"_s));
    Click("BtnLoad");
    EXPECT_EQ(dialogs.OpenRequests.size(), 1);
    EXPECT_EQ(document.Properties().size(), 1);

    // Loaded, nothing changed: no question.
    dialogs.OpenAnswers.enqueue(dir.filePath(u"Foo.qbp"_s));
    Click("BtnLoad");
    // Still the two questions from before, while the open requests went from 1 to 2: this load
    // went ahead unasked.
    EXPECT_EQ(dialogs.Questions.size(), 2);
    EXPECT_EQ(dialogs.OpenRequests.size(), 2);
}

TEST_F(UnsavedChangesTest, textLeftInAnEntryFieldIsWorkToAskAboutOnce) {
    // Set in the field but never added to the class, so the document itself holds no change yet.
    Control<QLineEdit>("EdtMethodName")->setText(u"procedure Run"_s);
    dialogs.YesNoAnswers << false << false << false;
    Click("BtnExit");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->close());
    Click("BtnLoad");
    // One question for each of the three attempts, and none of them cleared the text, or the next
    // would not have asked.
    EXPECT_EQ(dialogs.Questions, QStringList(3, kQuestion));
    EXPECT_TRUE(dialogs.OpenRequests.isEmpty());

    // A changed class and typed text: one question, not two.
    dialogs.Questions.clear();
    Control<QLineEdit>("EdtPropName")->setText(u"A: Integer"_s);
    document.Replace(u"geändert"_s, {}, {});
    // The three refusals are used up, and an empty queue answers "Ja", so the window closes. A
    // second question would show in the recorded list.
    Click("BtnExit");
    EXPECT_EQ(dialogs.Questions, QStringList{kQuestion});
    EXPECT_FALSE(form->isVisible());
}

// The real question: "Ja" and "Nein" with their Alt letters, "Nein" the default and the answer
// to Esc.
TEST(QtDialogs, askYesNoAnswersNoToEscapeAndEnter) {
    TQtDialogs dialogs(nullptr, u"Quorbel"_s);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QTimer::singleShot(0, [key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), kQuestion);
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), u"&Ja"_s);
            EXPECT_EQ(box->button(QMessageBox::No)->text(), u"&Nein"_s);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            QTest::keyClick(box, key);
        });
        EXPECT_FALSE(dialogs.AskYesNo(kQuestion));
    }
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(dialogs.AskYesNo(kQuestion));
}
