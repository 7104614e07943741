#pragma once
// The room a top-level window has on the screen it is on: the screen less its
// panels (the available geometry) and a title bar. A window sized to at most
// this fits a small screen, such as 1280 x 720 with a desktop's panel.

#include <QSize>

class QWidget;

// A size that never limits when the widget has no screen.
QSize roomOnScreen(const QWidget& window);
