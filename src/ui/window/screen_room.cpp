#include "ui/window/screen_room.h"

#include <QScreen>
#include <QWidget>

namespace {

// What a window manager's title bar takes above the window.
constexpr int kTitleBarAllowance = 32;

}  // namespace

QSize roomOnScreen(const QWidget& window)
{
    if (const QScreen* shown = window.screen())
        return shown->availableGeometry().size() - QSize(0, kTitleBarAllowance);
    return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
}
