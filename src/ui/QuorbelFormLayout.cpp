// Where the window and its controls go: its place on the screen, and the places of the controls
// as it is resized.
#include "ui/QuorbelForm.h"

#include "ui/WindowPlacement.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

const QSize kStartSize(900, 650);
const QSize kMinimumSize(850, 550);
constexpr int kTopHeight = 100;
constexpr int kBottomHeight = 60;

constexpr int kLeftWidth = 280;
// Distances the two member lists keep to the centre panel's edges as the window grows,
// as they are at the start size.
constexpr int kListBottomGap = 20;
constexpr int kMethodListRightGap = 35;

} // namespace

void TfrmQuorbelForm::PlaceOnScreen(const QMargins& frame) {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return;
    const TWindowPlacement placement =
        PlaceWindow(kStartSize, kMinimumSize, shownOn->availableGeometry(), frame);
    setMinimumSize(placement.MinimumSize);
    resize(placement.Size);
    move(placement.FramePosition);
}

void TfrmQuorbelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitFrameOnScreen();
}

void TfrmQuorbelForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrameOnScreen();
}

// The frame's size is known only once the window system has framed the shown window: on
// Windows at once, under an X window manager some time later, when it moves the window into
// its frame. Then the window is placed again if its frame sticks out of the screen. The frame
// may still change after that (a title bar drawn at another scale), so the next moves check
// again, a few times at most, until the framed window is seen inside the screen once; after
// that the user places it.
void TfrmQuorbelForm::FitFrameOnScreen() {
    constexpr int kMaxFramePlacements = 3;
    if (FFrameFitted || FFramePlacements >= kMaxFramePlacements || !isVisible())
        return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner)
        return;
    const QRect available = screen() ? screen()->availableGeometry() : frame;
    if (available.contains(frame)) {
        FFrameFitted = true;
        return;
    }
    ++FFramePlacements;
    PlaceOnScreen(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom()));
}

void TfrmQuorbelForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

// The label of the property field grows to its text, as such labels do on Windows. Where the
// font is wider than the panel has room for, the text breaks into a second line above the
// field instead of being cut.
void TfrmQuorbelForm::FitPropertyLabel() {
    constexpr int kLeft = 10;
    constexpr int kFieldTop = 30;
    const int room = kLeftWidth - kLeft;
    LblPropName->setWordWrap(false);
    const int textWidth = LblPropName->sizeHint().width();
    if (textWidth <= room) {
        LblPropName->setGeometry(kLeft, 10, std::max(250, textWidth), 20);
        return;
    }
    LblPropName->setWordWrap(true);
    const int height = std::min(kFieldTop, LblPropName->heightForWidth(room));
    LblPropName->setGeometry(kLeft, kFieldTop - height, room, height);
}

void TfrmQuorbelForm::LayOut() {
    const int w = width();
    const int h = height();
    const int middleHeight = h - kTopHeight - kBottomHeight;
    PnlTop->setGeometry(0, 0, w, kTopHeight);
    PnlBottom->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    PnlLeft->setGeometry(0, kTopHeight, kLeftWidth, middleHeight);
    PnlCenter->setGeometry(kLeftWidth, kTopHeight, w - kLeftWidth, middleHeight);

    FitPropertyLabel();
    // The filter list ends above the bottom band when the window is too short for its height.
    constexpr int kFiltersTop = 260;
    constexpr int kFiltersHeight = 160;
    constexpr int kLeftPaddingBottom = 5;
    GrpFilters->setGeometry(
        10, kFiltersTop, 250,
        std::clamp(middleHeight - kLeftPaddingBottom - kFiltersTop, 0, kFiltersHeight));

    // Top band, padding 10/10/10/5: the label one text line high, the memo below it.
    const int labelHeight = LblDescription->sizeHint().height();
    LblDescription->setGeometry(10, 10, w - 20, labelHeight);
    MemDescription->setGeometry(10, 10 + labelHeight, w - 20, kTopHeight - 15 - labelHeight);

    // Bottom band, padding 10/5/10/10: buttons 45 high, touching each other.
    BtnSave->setGeometry(10, 5, 150, 45);
    BtnLoad->setGeometry(160, 5, 100, 45);
    BtnExit->setGeometry(w - 410, 5, 100, 45);
    BtnUpdate->setGeometry(w - 310, 5, 100, 45);
    BtnChange->setGeometry(w - 210, 5, 100, 45);
    BtnDelete->setGeometry(w - 110, 5, 100, 45);

    const int centerWidth = PnlCenter->width();
    // On a screen too small for the window's smallest size the centre panel is narrower than
    // the label's place; the label then ends at the panel's padding.
    constexpr int kCenterPaddingRight = 10;
    LblMethodList->setGeometry(300, 10, std::min(250, centerWidth - 300 - kCenterPaddingRight), 20);
    LstProperties->setGeometry(5, 30, 280, middleHeight - 30 - kListBottomGap);
    LstMethods->setGeometry(300, 30, centerWidth - 300 - kMethodListRightGap,
                            middleHeight - 30 - kListBottomGap);
    // The line of members not taken fills the gap below the lists.
    LblNotTaken->setGeometry(5, middleHeight - kListBottomGap,
                             centerWidth - 5 - kMethodListRightGap, kListBottomGap);
}
