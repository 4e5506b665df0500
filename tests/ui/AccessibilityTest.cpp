// What screen-reader and keyboard users get: names for every control, Enter on buttons, the
// radio group, selecting lines by keyboard, long lines.
#include "AccessibleTree.h"
#include "FormFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

// Asks Qt's accessibility layer, as a screen reader does, rather than a property of the widget. A
// widget without an accessible object gives an empty name, which the checks for a name then
// reject.
QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

// Adds an active window to the form fixture, along with short ways to the radio buttons and the
// focused widget.
class AccessibilityTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Keyboard focus and shortcuts need an active window, and activation takes effect some
        // time after the request. If the wait fails, the fatal assertion in SetUp keeps the test
        // body from running.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The index follows the order of the group's child buttons, counted from 0.
    QRadioButton* Radio(int index) {
        return Control("GrpVisibility")->findChildren<QRadioButton*>().at(index);
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
};

} // namespace

TEST_F(AccessibilityTest, everyControlHasANameAScreenReaderCanAnnounce) {
    // Prints the whole tree for a person to read when the variable is set; the checks are the same
    // either way.
    if (qEnvironmentVariableIsSet("QUORBEL_PRINT_ACCESSIBLE_TREE"))
        std::cout << AccessibleTree(form.get()).join(u'\n').toStdString() << std::endl;

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), u"Quorbel (QRB-2026) V.0.0.1"_s);

    // Each entry field and list is named by the label tied to it, without its Alt mark.
    const QList<std::pair<const char*, const char*>> labelled = {
        {"MemDescription", "LblDescription"},
        {"EdtPropName", "LblPropName"},
        {"EdtMethodName", "LblMethodName"},
        {"LstProperties", "LblPropList"},
        {"LstMethods", "LblMethodList"}};
    // The tie is checked as well as the name, since the buddy is also what makes a label's Alt
    // letter lead to its field.
    for (const auto& [control, label] : labelled) {
        EXPECT_EQ(Control<QLabel>(label)->buddy(), Control(control)) << control;
        EXPECT_EQ(AccessibleName(Control(control)), Control<QLabel>(label)->text().remove(u'&'))
            << control;
    }
    // The buttons keep their words.
    EXPECT_EQ(AccessibleName(Control("BtnSave")), u"Quellcode Generieren"_s);
    EXPECT_EQ(AccessibleName(Control("BtnChange")), u"Ändern"_s);
    EXPECT_EQ(AccessibleName(Control("GrpFilters")), u"Filter"_s);
    for (const char* name :
         {"BtnExit", "BtnUpdate", "BtnChange", "BtnDelete", "BtnSave", "BtnLoad", "GrpVisibility"})
        EXPECT_FALSE(AccessibleName(Control(name)).trimmed().isEmpty()) << name;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(AccessibleName(Radio(i)), Radio(i)->text());
}

// Return and the keypad's Enter are different key codes in Qt, so each is pressed once in a field
// and once on the button. processEvents runs work that a key press may have posted before the
// document is looked at.
TEST_F(AccessibilityTest, enterInAnEntryFieldAddsAndOnAFocusedButtonClicksIt) {
    Control<QLineEdit>("EdtPropName")->setText(u"Count: Integer"_s);
    Control("EdtPropName")->setFocus();
    QTest::keyClick(Control("EdtPropName"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.Properties().size(), 1);
    EXPECT_TRUE(Control<QLineEdit>("EdtPropName")->text().isEmpty());
    Control<QLineEdit>("EdtMethodName")->setText(u"procedure Stop"_s);
    QTest::keyClick(Control("EdtMethodName"), Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.Methods().size(), 1);
    // Enter in the description is a line break.
    Control("MemDescription")->setFocus();
    QTest::keyClick(Control("MemDescription"), Qt::Key_Return);
    // The document holds a line break as carriage return and line feed, though one key was
    // pressed.
    EXPECT_EQ(document.Description(), u"\r\n"_s);
    document.SetDescription({});

    // The focus is on the button while the text waits in the field, so the entry can come from the
    // button alone and not from Enter in the field.
    Control<QLineEdit>("EdtPropName")->setText(u"Total: Integer"_s);
    Control("BtnUpdate")->setFocus();
    QTest::keyClick(Control("BtnUpdate"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.Properties().size(), 2);
    Control<QLineEdit>("EdtMethodName")->setText(u"procedure Run"_s);
    QTest::keyClick(Control("BtnUpdate"), Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.Methods().size(), 2);
}

// In a member list, Del removes the selected entry and Enter or a double click takes it back
// into its field; each list acts on its own entry, whatever the other one has selected.
TEST_F(AccessibilityTest, keysInAMemberListActOnItsOwnEntry) {
    Add(u"Count: Integer"_s, u"procedure Run"_s);
    // Both lists get a selection, so a key that acted on the wrong list would change the wrong
    // count below.
    SelectLine("LstProperties", 0);
    SelectLine("LstMethods", 0);
    Control("LstMethods")->setFocus();
    QTest::keyClick(Control("LstMethods"), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(document.Methods().isEmpty());
    EXPECT_EQ(document.Properties().size(), 1);

    SelectLine("LstProperties", 0);
    Control("LstProperties")->setFocus();
    QTest::keyClick(Control("LstProperties"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(document.Properties().isEmpty());
    // Taking an entry back moves it: it leaves the document, and its text stands in the field for
    // editing.
    EXPECT_EQ(Control<QLineEdit>("EdtPropName")->text(), u"Count: Integer"_s);

    Control("EdtPropName")->setFocus();
    // Adds the entry again from the field, since the step before took it out of the list and the
    // double click needs a line.
    QTest::keyClick(Control("EdtPropName"), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(document.Properties().size(), 1);
    auto* list = Control<QListView>("LstProperties");
    // visualRect counts from the viewport's corner, so the clicks have to go to the viewport and
    // not to the list around it.
    const QRect line = list->visualRect(list->model()->index(0, 0));
    // An item view reports a double click just for the line that was pressed before it; the single
    // click sees to that.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(document.Properties().isEmpty());
    EXPECT_EQ(Control<QLineEdit>("EdtPropName")->text(), u"Count: Integer"_s);

    // Without a selected entry a key does nothing.
    Add(u"Count: Integer"_s, QString());
    // clearSelection leaves the current index alone, so this asks whether Del goes by the
    // selection.
    list->clearSelection();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(document.Properties().size(), 1);
}

// Alt and a letter: a label's letter puts the focus into its field, a button's clicks it.
TEST_F(AccessibilityTest, altLettersReachTheFieldsAndTheButtons) {
    QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(Focused(), Control("EdtPropName"));
    QTest::keyClick(form.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(Focused(), Control("EdtMethodName"));
    QTest::keyClick(form.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(Focused(), Control("MemDescription"));
    Control<QLineEdit>("EdtPropName")->setText(u"Count: Integer"_s);
    // The field was filled without touching the document, so the new property must come from the
    // button behind this letter.
    QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
    // A button's letter clicks it as a short animation, which ends a moment later.
    for (int wait = 0; wait < 50 && document.Properties().isEmpty(); ++wait)
        QTest::qWait(20);
    EXPECT_EQ(document.Properties().size(), 1);
    // Each letter stands for one control.
    QSet<QChar> letters;
    // Walks over all widgets of the form but reads the text of push buttons and labels alone,
    // where the marks stand. Others keep an empty text and are passed over.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        QString text;
        if (auto* button = qobject_cast<QPushButton*>(control))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        const qsizetype mark = text.indexOf(u'&');
        if (mark < 0 || mark + 1 >= text.size())
            continue;
        // Alt letters do not tell upper from lower case, so both are compared in lower case.
        const QChar letter = text.at(mark + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
        letters.insert(letter);
    }
    // A control whose mark got lost would cause no clash, so the number of letters is checked too.
    // A new marked control has to raise it.
    EXPECT_EQ(letters.size(), 9);
}

// Ctrl+O loads, Ctrl+G and Ctrl+S generate, Ctrl+Q ends: each as its button, questions and all.
TEST_F(AccessibilityTest, controlKeysLoadGenerateAndEnd) {
    // The dialogs object records each request, so counting shows which question a key led to. The
    // counts add up: Ctrl+G makes the first input request and Ctrl+S the second.
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.OpenRequests.size(), 1);
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dialogs.InputRequests.size(), 1);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.InputRequests.size(), 2);

    // An entry in the document makes Ctrl+Q ask first.
    Add(u"Count: Integer"_s, QString());
    // The answer no keeps the form open. It is used up by the first Ctrl+Q, so the second one can
    // close the form.
    dialogs.YesNoAnswers.enqueue(false);
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Questions.size(), 1);
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(AccessibilityTest, tabLandsOnTheCheckedVisibilityAndArrowsMoveTheChoice) {
    // The second button is checked, not the first, so that Tab landing on it shows the focus
    // following the choice and not the order of the buttons.
    Radio(1)->setChecked(true);
    Control("EdtMethodName")->setFocus();
    QTest::keyClick(Control("EdtMethodName"), Qt::Key_Tab);
    EXPECT_EQ(Focused(), Radio(1));

    // Space on the checked button changes nothing; the arrows move the choice with the focus.
    QTest::keyClick(Focused(), Qt::Key_Space);
    EXPECT_TRUE(Radio(1)->isChecked());
    // Down goes from 1 to 2, and two steps up from there end at 0.
    QTest::keyClick(Focused(), Qt::Key_Down);
    EXPECT_TRUE(Radio(2)->isChecked());
    EXPECT_EQ(Focused(), Radio(2));
    QTest::keyClick(Focused(), Qt::Key_Up);
    QTest::keyClick(Focused(), Qt::Key_Up);
    EXPECT_TRUE(Radio(0)->isChecked());

    // One Tab leaves the whole group, whichever button has the focus, and Shift+Tab comes back to
    // the checked one.
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), Control("GrpFilters"));
    QTest::keyClick(Focused(), Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Radio(0));
}

TEST_F(AccessibilityTest, keyboardSelectsAnyLineTheFirstIncluded) {
    Add(u"First: Integer"_s, QString());
    Add(u"Second: Integer"_s, QString());
    Control("GrpFilters")->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Tab);
    // Fatal, because the keys below go to whatever has the focus.
    ASSERT_EQ(Focused(), Control("LstProperties"));
    // Nothing looks chosen before a line is selected.
    EXPECT_FALSE(Control<QListView>("LstProperties")->currentIndex().isValid());

    QTest::keyClick(Focused(), Qt::Key_Down);
    EXPECT_TRUE(HasSelection("LstProperties"));
    // The list loses the focus here but must keep its selection, since the button acts on the
    // selected line.
    Control("BtnChange")->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<QLineEdit>("EdtPropName")->text(), u"First: Integer"_s);
    // The first entry has moved into its field, so the second is the one line left.
    EXPECT_EQ(Lines("LstProperties"),
              QStringList{u"[public] property Second: Integer read FSecond write SetSecond;"_s});
}

TEST_F(AccessibilityTest, longLinesCanBeScrolledToAndReadInATooltip) {
    // 120 wide letters make a line meant to be wider than the list. It is added second, so the
    // scroll range has to take in more than the first line.
    const QString longName = QString(120, u'L');
    Add(u"A: Integer"_s, QString());
    Add(longName + u": Integer"_s, QString());
    auto* list = Control<QListView>("LstProperties");
    // Item views put off their layout, so the scroll range is read after pending events have run.
    QCoreApplication::processEvents();

    const QString longLine = Lines("LstProperties").at(1);
    const int textWidth = list->fontMetrics().horizontalAdvance(longLine);
    QScrollBar* bar = list->horizontalScrollBar();
    // The bar's maximum plus the visible width is the furthest point that can be brought into
    // view. With 300 pixels visible and a text of 1000, the bar has to reach at least 700.
    EXPECT_GE(bar->maximum() + list->viewport()->width(), textWidth);
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::ToolTipRole).toString(), longLine);
}
