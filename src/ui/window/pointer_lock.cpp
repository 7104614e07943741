/*
 * Swallows button, wheel and key events of the watched widgets while locked; one filter object,
 * and so one flag, serves them all.
 */
#include "ui/window/pointer_lock.h"

#include <QEvent>
#include <QWidget>

void TPointerLock::watch(QWidget& widget) { widget.installEventFilter(this); }

bool TPointerLock::eventFilter(QObject* watched, QEvent* event)
{
    if (locked_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // True ends the event here; pointer moves take the default branch and reach the
            // widget.
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
