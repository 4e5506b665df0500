// Message captions, the error text, and errors that leave a handler reaching the display.
#include "ScriptedDialogs.h"

#include "errors/QuorbelError.h"
#include "ui/ErrorDisplay.h"

#include "QtPrinting.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MessageCaption, isTheProgramNameCutBeforeItsFirstDot) {
    EXPECT_EQ(MessageCaption(u"/usr/bin/Quorbel"_s), u"Quorbel"_s);
    EXPECT_EQ(MessageCaption(u"C:\\Programme\\QUORBEL.EXE"_s), u"Quorbel"_s);
    EXPECT_EQ(MessageCaption(u"/opt/my.TOOL.exe"_s), u"my"_s);
    EXPECT_EQ(MessageCaption(u"/opt/QUORBEL.Tool"_s), u"Quorbel"_s);
    EXPECT_EQ(MessageCaption(u"quorbel"_s), u"quorbel"_s);
}

TEST(ErrorDisplayText, addsAFullStopOnlyAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorDisplayText(u"Der angegebene Pfad ist zu lang"_s),
              u"Der angegebene Pfad ist zu lang."_s);
    EXPECT_EQ(ErrorDisplayText(u"Fertig."_s), u"Fertig."_s);
    EXPECT_EQ(ErrorDisplayText(u"Achtung!"_s), u"Achtung!"_s);
    EXPECT_EQ(ErrorDisplayText(u"(siehe oben)"_s), u"(siehe oben)"_s);
    EXPECT_EQ(ErrorDisplayText(u"Wert 1/"_s), u"Wert 1/."_s);
    EXPECT_EQ(ErrorDisplayText(u"Zugriff verweigert"_s), u"Zugriff verweigert."_s);
    EXPECT_EQ(ErrorDisplayText(QString()), QString());
}

namespace {

class TThrower : public QObject {
public:
    void Throw() { throw TQuorbelError(u"Datei kaputt"_s); }
};

} // namespace

TEST(ErrorDisplay, anErrorLeavingAHandlerIsShownAndTheProgramGoesOn) {
    auto* app = static_cast<TQuorbelApplication*>(QCoreApplication::instance());
    const auto previous = app->ErrorDisplay();
    const auto restore = qScopeGuard([&] { app->SetErrorDisplay(previous); });
    QStringList shown;
    app->SetErrorDisplay([&shown](const QString& text) { shown.append(text); });

    TThrower thrower;
    QMetaObject::invokeMethod(&thrower, &TThrower::Throw, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{u"Datei kaputt."_s});

    bool ranAfterwards = false;
    QMetaObject::invokeMethod(
        app, [&] { ranAfterwards = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranAfterwards);
}

namespace {

struct TShownBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Reads the message box that the next modal call opens, then closes it.
TShownBox CaptureMessageBox(const std::function<void()>& open) {
    TShownBox shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            if (modal)
                modal->close();
            return;
        }
        shown = {box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            shown.buttons.append(button->text());
        box->accept();
    });
    open();
    return shown;
}

} // namespace

TEST(QtDialogs, messageBoxesHaveTheProgramCaptionAndOneOkButton) {
    TQtDialogs dialogs(nullptr, u"Quorbel"_s);
    const TShownBox message = CaptureMessageBox([&] { dialogs.ShowMessage(u"Hallo"_s); });
    EXPECT_EQ(message.title, u"Quorbel"_s);
    EXPECT_EQ(message.text, u"Hallo"_s);
    EXPECT_EQ(message.icon, QMessageBox::NoIcon);
    EXPECT_EQ(message.buttons, QStringList{u"OK"_s});

    const TShownBox error = CaptureMessageBox([&] { dialogs.ShowError(u"Fehler."_s); });
    EXPECT_EQ(error.title, u"Quorbel"_s);
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.buttons, QStringList{u"OK"_s});
}
