#pragma once
// The room a top-level window has on the screen it is on: the screen less its
// panels (the available geometry) and the window's frame. A window sized to
// at most this fits a small screen, such as 1280 x 720 with a desktop's panel.

#include <QSize>

class QWidget;

// The room less the frame the platform has put around the window; until a
// window manager frames it (and on a screen without one) that is the whole
// available area. A size that never limits when the widget has no screen.
QSize roomOnScreenFramed(const QWidget& window);

// The same, less an allowance for a title bar while the frame is not known:
// for sizing a window before it is shown.
QSize roomOnScreen(const QWidget& window);
