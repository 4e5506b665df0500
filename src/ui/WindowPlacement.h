// Where the main window opens on its screen.
#pragma once

#include <QMargins>
#include <QRect>

struct TWindowPlacement {
    QPoint FramePosition; // the top left corner of the window's frame
    QSize Size;           // of the window without its frame
    QSize MinimumSize;
};

// At 'wanted' size, centred on the available area, where it fits; otherwise as large as the
// area allows and inside it, so that the frame with its title bar stays on the screen. The
// minimum size is kept where the area has room for it and shrinks with the area otherwise.
TWindowPlacement PlaceWindow(QSize wanted, QSize minimum, const QRect& available,
                             const QMargins& frame);
