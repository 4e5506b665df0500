/*
 * Takes the frame off the available area, limits both sizes to what is left and centres the framed
 * window.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>

TWindowPlacement PlaceWindow(QSize wanted, QSize minimum, const QRect& available,
                             const QMargins& frame) {
    // A frame larger than the area would give a negative size, so one pixel is kept.
    const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                     std::max(1, available.height() - frame.top() - frame.bottom()));
    TWindowPlacement placement;
    placement.Size = wanted.boundedTo(room);
    placement.MinimumSize = minimum.boundedTo(room);
    const QSize outer = placement.Size.grownBy(frame);
    placement.FramePosition =
        available.topLeft() +
        QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2);
    return placement;
}
