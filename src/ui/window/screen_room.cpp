/*
 * Works out the largest size a window can take on its screen, from the available area less the
 * frame, or less a title-bar allowance while no frame is reported.
 */
#include "ui/window/screen_room.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// What a window manager's title bar takes above the window.
constexpr int kTitleBarAllowance = 32;

QMargins knownFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

}  // namespace

QSize roomOnScreenFramed(const QWidget& window)
{
    const QScreen* shown = window.screen();
    if (shown == nullptr)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QMargins frame = knownFrame(window);
    return shown->availableGeometry().size() -
           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QSize roomOnScreen(const QWidget& window)
{
    const QSize framed = roomOnScreenFramed(window);
    // Without a screen the unlimited size is returned whole. Otherwise, with no frame known, 1280
    // x 690 becomes 1280 x 658.
    if (window.screen() == nullptr || !knownFrame(window).isNull())
        return framed;
    return framed - QSize(0, kTitleBarAllowance);
}
