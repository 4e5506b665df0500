// The window opens inside the screen it opens on, at any size and scale. The window tests run
// on a large offscreen screen; CTest runs the last test here again on small and scaled ones.
#include "ScriptedDialogs.h"

#include "ui/QuorbelForm.h"
#include "ui/WindowPlacement.h"

#include "QtPrinting.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(PlaceWindow, centresWhereItFitsAndShrinksInsideWhereNot) {
    const QSize wanted(900, 650);
    const QSize minimum(850, 550);
    const QMargins frame(2, 30, 2, 2);
    struct TCase {
        QRect available;
        QPoint framePosition;
        QSize size;
        QSize minimumSize;
    };
    const QList<TCase> cases = {
        // 1920 x 1080 less a task bar: centred at the start size.
        {{0, 0, 1920, 1040}, {508, 179}, {900, 650}, {850, 550}},
        // A second screen to the right and below.
        {{1920, 100, 1280, 984}, {2108, 251}, {900, 650}, {850, 550}},
        // 1366 x 768 at 125 %: too low for the window and its title bar.
        {{0, 0, 1093, 582}, {94, 0}, {900, 550}, {850, 550}},
        // 1280 x 1024 at 200 %: smaller than the window's minimum both ways.
        {{0, 0, 640, 512}, {0, 0}, {636, 480}, {636, 480}},
    };
    for (const TCase& c : cases) {
        const TWindowPlacement placement = PlaceWindow(wanted, minimum, c.available, frame);
        EXPECT_EQ(placement.FramePosition, c.framePosition) << c.available.width();
        EXPECT_EQ(placement.Size, c.size) << c.available.width();
        EXPECT_EQ(placement.MinimumSize, c.minimumSize) << c.available.width();
        EXPECT_TRUE(
            c.available.contains(QRect(placement.FramePosition, placement.Size.grownBy(frame))));
    }
}

TEST(WindowPlacement, windowOpensInsideTheAvailableAreaOfItsScreen) {
    TScriptedDialogs dialogs;
    TClassDocument document;
    TfrmQuorbelForm form(document, dialogs);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();

    const QRect available = form.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form.frameGeometry()))
        << "screen " << available.width() << "x" << available.height() << ", window at "
        << form.frameGeometry().x() << "," << form.frameGeometry().y() << " size "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    if (available.width() >= 1000 && available.height() >= 750) {
        EXPECT_EQ(form.size(), QSize(900, 650));
        EXPECT_LE(std::abs(form.frameGeometry().center().x() - available.center().x()), 2);
    } else {
        EXPECT_TRUE(form.size().width() < 900 || form.size().height() < 650);
        EXPECT_TRUE(form.minimumSize().width() <= available.width() &&
                    form.minimumSize().height() <= available.height());
    }
}
