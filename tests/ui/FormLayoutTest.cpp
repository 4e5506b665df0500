// The window as it starts: size, texts, places of the controls and how they follow a resize.
#include "FormFixture.h"

#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>

using namespace Qt::StringLiterals;

TEST_F(FormTest, startsEmptyWithPublicSelectedAndAllFiltersChecked) {
    EXPECT_EQ(form->windowTitle(), u"Quorbel (QRB-2026) V.0.0.1"_s);
    EXPECT_EQ(form->size(), QSize(900, 650));
    EXPECT_EQ(form->minimumSize(), QSize(850, 550));
    EXPECT_TRUE(Lines("LstProperties").isEmpty());
    EXPECT_TRUE(Lines("LstMethods").isEmpty());
    EXPECT_TRUE(document.Properties().isEmpty());
    EXPECT_TRUE(document.Description().isEmpty());

    const auto radios = Control("GrpVisibility")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 4);
    const QStringList radioTexts = {u"private"_s, u"protected"_s, u"public"_s, u"published"_s};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(radios.at(i)->text(), radioTexts.at(i));
        EXPECT_EQ(radios.at(i)->isChecked(), i == 2);
    }
    EXPECT_EQ(Control<QGroupBox>("GrpVisibility")->title(), u" Sichtbarkeit für neues Element "_s);

    const QStringList filterTexts = {u"Zeige private"_s,
                                     u"Zeige protected"_s,
                                     u"Zeige public"_s,
                                     u"Zeige published"_s,
                                     u"Konstruktoren / Destruktoren"_s,
                                     u"Vererbte Elemente (inherited)"_s};
    auto* filters = Control<QListWidget>("GrpFilters");
    ASSERT_EQ(filters->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(filters->item(i)->text(), filterTexts.at(i));
        EXPECT_EQ(filters->item(i)->checkState(), Qt::Checked);
    }

    const QList<std::pair<const char*, QString>> texts = {
        {"LblDescription", u"&Klassenbeschreibung / Dokumentation:"_s},
        {"LblPropName", u"&Property (Format -> Name: Typ (z.B. i:Integer):"_s},
        {"LblMethodName", u"&Methode (z.B. procedure Run):"_s},
        {"LblPropList", u"Eigenschaften (Properties):"_s},
        {"LblMethodList", u"Methoden / Prozeduren:"_s}};
    for (const auto& [name, text] : texts)
        EXPECT_EQ(Control<QLabel>(name)->text(), text) << name;

    const QList<std::pair<const char*, QString>> buttons = {{"BtnExit", u"&Beenden"_s},
                                                            {"BtnUpdate", u"&Hinzufügen"_s},
                                                            {"BtnChange", u"Ä&ndern"_s},
                                                            {"BtnDelete", u"&Löschen"_s},
                                                            {"BtnSave", u"Quellcode &Generieren"_s},
                                                            {"BtnLoad", u"L&aden..."_s}};
    for (const auto& [name, text] : buttons)
        EXPECT_EQ(Control<QPushButton>(name)->text(), text) << name;
}

TEST_F(FormTest, focusStartsInTheDescriptionAndTabFollowsThePanels) {
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Control("MemDescription"));

    // The focusable controls in tab order; the radio group hands focus to its buttons.
    QStringList order;
    QWidget* widget = Control("MemDescription");
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            const QString name = widget->objectName().isEmpty()
                                     ? widget->parentWidget()->objectName()
                                     : widget->objectName();
            if (order.isEmpty() || order.back() != name)
                order.append(name);
        }
        widget = widget->nextInFocusChain();
    } while (widget != Control("MemDescription"));
    EXPECT_EQ(order, (QStringList{u"MemDescription"_s, u"BtnExit"_s, u"BtnUpdate"_s, u"BtnChange"_s,
                                  u"BtnDelete"_s, u"BtnSave"_s, u"BtnLoad"_s, u"EdtPropName"_s,
                                  u"EdtMethodName"_s, u"GrpVisibility"_s, u"GrpFilters"_s,
                                  u"LstProperties"_s, u"LstMethods"_s}));
}

namespace {

struct Place {
    const char* control;
    const char* panel;
    QRect rect;
};

} // namespace

TEST_F(FormTest, controlsStandAtTheirPlacesAndOnlyTheListsGrow) {
    const QList<Place> start = {
        {"PnlTop", "frm", {0, 0, 900, 100}},
        {"PnlBottom", "frm", {0, 590, 900, 60}},
        {"PnlLeft", "frm", {0, 100, 280, 490}},
        {"PnlCenter", "frm", {280, 100, 620, 490}},
        {"BtnSave", "PnlBottom", {10, 5, 150, 45}},
        {"BtnLoad", "PnlBottom", {160, 5, 100, 45}},
        {"BtnExit", "PnlBottom", {490, 5, 100, 45}},
        {"BtnUpdate", "PnlBottom", {590, 5, 100, 45}},
        {"BtnChange", "PnlBottom", {690, 5, 100, 45}},
        {"BtnDelete", "PnlBottom", {790, 5, 100, 45}},
        {"EdtPropName", "PnlLeft", {10, 30, 250, 25}},
        {"LblMethodName", "PnlLeft", {10, 70, 250, 20}},
        {"EdtMethodName", "PnlLeft", {10, 90, 250, 25}},
        {"GrpVisibility", "PnlLeft", {10, 130, 250, 120}},
        {"GrpFilters", "PnlLeft", {10, 260, 250, 160}},
        {"LblPropList", "PnlCenter", {5, 10, 250, 20}},
        {"LstProperties", "PnlCenter", {5, 30, 280, 440}},
        {"LblMethodList", "PnlCenter", {300, 10, 250, 20}},
        {"LstMethods", "PnlCenter", {300, 30, 285, 440}},
    };
    // The label of the property field shows its whole text, above the field, inside its panel.
    auto* propertyLabel = Control<QLabel>("LblPropName");
    EXPECT_EQ(propertyLabel->x(), 10);
    EXPECT_EQ(propertyLabel->geometry().bottom(), 29);
    EXPECT_LE(propertyLabel->geometry().right(), 279);
    if (propertyLabel->wordWrap())
        EXPECT_LE(propertyLabel->heightForWidth(propertyLabel->width()), propertyLabel->height());
    else
        EXPECT_GE(propertyLabel->width(), std::max(250, propertyLabel->sizeHint().width()));
    for (const Place& place : start) {
        QWidget* widget = Control(place.control);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(place.panel))
            << place.control;
        EXPECT_EQ(widget->geometry(), place.rect) << place.control;
    }
    const QRect memo = Control("MemDescription")->geometry();
    EXPECT_EQ(memo.left(), 10);
    EXPECT_EQ(memo.right(), 889);
    EXPECT_EQ(memo.bottom(), 94);
    EXPECT_EQ(Control("LblDescription")->geometry().bottom() + 1, memo.top());

    form->resize(1100, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(Control("LstProperties")->geometry(), QRect(5, 30, 280, 590));
    EXPECT_EQ(Control("LstMethods")->geometry(), QRect(300, 30, 485, 590));
    EXPECT_EQ(Control("EdtPropName")->geometry(), QRect(10, 30, 250, 25));
    EXPECT_EQ(Control("BtnDelete")->geometry(), QRect(990, 5, 100, 45));
    EXPECT_EQ(Control("PnlBottom")->geometry(), QRect(0, 740, 1100, 60));
}

// From the smallest size the window allows up to the screen's size, every control is whole
// inside its panel and every panel inside the window. The window system may give the window
// another size than asked for (Windows keeps it within the screen): the test takes what it got.
TEST_F(FormTest, everyControlIsWholeAtEverySizeTheWindowAllows) {
    const QSize smallest = form->minimumSize();
    const QSize screen = form->screen()->availableGeometry().size();
    for (const QSize asked :
         {smallest, smallest + QSize(1, 17), smallest + QSize(37, 34), QSize(900, 650), screen}) {
        form->resize(asked);
        QCoreApplication::processEvents();
        const QSize size = form->size();
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        for (const QWidget* panel : form->findChildren<QWidget*>(QRegularExpression(u"^Pnl"_s))) {
            EXPECT_TRUE(form->rect().contains(panel->geometry()))
                << panel->objectName().toStdString() << " at " << at;
            for (const QWidget* control :
                 panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                EXPECT_TRUE(panel->rect().contains(control->geometry()))
                    << control->objectName().toStdString() << " at " << at;
            }
        }
    }
}

TEST_F(FormTest, descriptionHasCrLfBetweenLinesAndAFileTextComesBackUnchanged) {
    auto* memo = Control<QPlainTextEdit>("MemDescription");
    memo->setFocus();
    QTest::keyClicks(memo, u"Erste"_s);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, u"Zweite"_s);
    EXPECT_EQ(document.Description(), u"Erste\r\nZweite"_s);
    // Shift+Enter breaks the line too.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, u"Dritte"_s);
    EXPECT_EQ(document.Description(), u"Erste\r\nZweite\r\nDritte"_s);

    const QString fromFile = u"a\rb\nc\r\nd\u00A0e\u2029f\r\n"_s;
    document.SetDescription(fromFile);
    EXPECT_EQ(document.Description(), fromFile);

    // Once the user edits the memo, its text is the description again.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, u"x"_s);
    EXPECT_TRUE(document.Description().endsWith(u"\r\nx"_s));
}

TEST(Translations, qtBuiltInTextsAreGerman) {
    InstallGermanTranslations(*QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
}

// With the platform's own font at any scale (the Windows tests run this with the Windows
// default font at 100, 125 and 150 %): every text is shown whole and no two controls overlap.
TEST_F(FormTest, everyTextIsShownWholeAndNoControlsOverlap) {
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << label->objectName().toStdString();
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width())
                << label->objectName().toStdString();
        }
        EXPECT_LE(label->fontMetrics().height(), label->height())
            << label->objectName().toStdString();
    }
    for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        EXPECT_LE(button->fontMetrics().height(), button->height()) << button->text().toStdString();
    }
    const auto* visibility = Control<QGroupBox>("GrpVisibility");
    EXPECT_LE(visibility->fontMetrics().horizontalAdvance(visibility->title()) + 20,
              visibility->width());
    const QList<QRadioButton*> radios = visibility->findChildren<QRadioButton*>();
    for (qsizetype i = 0; i < radios.size(); ++i) {
        EXPECT_TRUE(visibility->rect().contains(radios[i]->geometry()))
            << radios[i]->text().toStdString();
        if (i > 0) {
            EXPECT_LE(radios[i - 1]->geometry().bottom(), radios[i]->geometry().top())
                << radios[i]->text().toStdString();
        }
    }
    // The filter list: its widest item, check box included, and all its rows fit its view.
    const auto* filters = Control<QListWidget>("GrpFilters");
    const QRect lastLine = filters->visualItemRect(filters->item(filters->count() - 1));
    EXPECT_LE(lastLine.left() + filters->sizeHintForColumn(0), filters->viewport()->width());
    EXPECT_LT(lastLine.bottom(), filters->viewport()->height());

    for (const QWidget* panel : form->findChildren<QWidget*>(QRegularExpression(u"^Pnl"_s))) {
        const QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (controls[i]->isVisible() && controls[j]->isVisible()) {
                    EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                        << controls[i]->objectName().toStdString() << " and "
                        << controls[j]->objectName().toStdString();
                }
            }
        }
    }
}
