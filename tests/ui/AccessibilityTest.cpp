// What screen-reader and keyboard users get: names for every control, Enter on buttons, the
// radio group, selecting lines by keyboard, long lines.
#include "AccessibleTree.h"
#include "FormFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QScrollBar>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

class AccessibilityTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QRadioButton* Radio(int index) {
        return Control("GrpVisibility")->findChildren<QRadioButton*>().at(index);
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
};

} // namespace

TEST_F(AccessibilityTest, everyControlHasANameAScreenReaderCanAnnounce) {
    if (qEnvironmentVariableIsSet("QUORBEL_PRINT_ACCESSIBLE_TREE"))
        std::cout << AccessibleTree(form.get()).join(u'\n').toStdString() << std::endl;

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), u"Quorbel (QRB-2026) V.0.0.1"_s);

    // Each entry field and list is named by the label tied to it.
    const QList<std::pair<const char*, const char*>> labelled = {
        {"MemDescription", "LblDescription"},
        {"EdtPropName", "LblPropName"},
        {"EdtMethodName", "LblMethodName"},
        {"LstProperties", "LblPropList"},
        {"LstMethods", "LblMethodList"}};
    for (const auto& [control, label] : labelled) {
        EXPECT_EQ(Control<QLabel>(label)->buddy(), Control(control)) << control;
        EXPECT_EQ(AccessibleName(Control(control)), Control<QLabel>(label)->text()) << control;
    }
    EXPECT_EQ(AccessibleName(Control("GrpFilters")), u"Filter"_s);
    for (const char* name :
         {"BtnExit", "BtnUpdate", "BtnChange", "BtnDelete", "BtnSave", "BtnLoad", "GrpVisibility"})
        EXPECT_FALSE(AccessibleName(Control(name)).trimmed().isEmpty()) << name;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(AccessibleName(Radio(i)), Radio(i)->text());
}

TEST_F(AccessibilityTest, enterOnAFocusedButtonClicksItAndInAnEntryFieldDoesNothing) {
    Control<QLineEdit>("EdtPropName")->setText(u"Count: Integer"_s);
    Control("EdtPropName")->setFocus();
    QTest::keyClick(Control("EdtPropName"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(document.Properties().isEmpty());

    Control("BtnUpdate")->setFocus();
    QTest::keyClick(Control("BtnUpdate"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.Properties().size(), 1);
    Control<QLineEdit>("EdtMethodName")->setText(u"procedure Run"_s);
    QTest::keyClick(Control("BtnUpdate"), Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.Methods().size(), 1);
}

TEST_F(AccessibilityTest, tabLandsOnTheCheckedVisibilityAndArrowsMoveTheChoice) {
    Radio(1)->setChecked(true);
    Control("EdtMethodName")->setFocus();
    QTest::keyClick(Control("EdtMethodName"), Qt::Key_Tab);
    EXPECT_EQ(Focused(), Radio(1));

    // Space on the checked button changes nothing; the arrows move the choice with the focus.
    QTest::keyClick(Focused(), Qt::Key_Space);
    EXPECT_TRUE(Radio(1)->isChecked());
    QTest::keyClick(Focused(), Qt::Key_Down);
    EXPECT_TRUE(Radio(2)->isChecked());
    EXPECT_EQ(Focused(), Radio(2));
    QTest::keyClick(Focused(), Qt::Key_Up);
    QTest::keyClick(Focused(), Qt::Key_Up);
    EXPECT_TRUE(Radio(0)->isChecked());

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
    ASSERT_EQ(Focused(), Control("LstProperties"));
    // Nothing looks chosen before a line is selected.
    EXPECT_FALSE(Control<QListView>("LstProperties")->currentIndex().isValid());

    QTest::keyClick(Focused(), Qt::Key_Down);
    EXPECT_TRUE(HasSelection("LstProperties"));
    Control("BtnChange")->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<QLineEdit>("EdtPropName")->text(), u"First: Integer"_s);
    EXPECT_EQ(Lines("LstProperties"),
              QStringList{u"[public] property Second: Integer read FSecond write SetSecond;"_s});
}

TEST_F(AccessibilityTest, longLinesCanBeScrolledToAndReadInATooltip) {
    const QString longName = QString(120, u'L');
    Add(u"A: Integer"_s, QString());
    Add(longName + u": Integer"_s, QString());
    auto* list = Control<QListView>("LstProperties");
    QCoreApplication::processEvents();

    const QString longLine = Lines("LstProperties").at(1);
    const int textWidth = list->fontMetrics().horizontalAdvance(longLine);
    QScrollBar* bar = list->horizontalScrollBar();
    EXPECT_GE(bar->maximum() + list->viewport()->width(), textWidth);
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::ToolTipRole).toString(), longLine);
}
