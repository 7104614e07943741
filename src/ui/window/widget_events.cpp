/*
 * Turns raw widget events into plain callbacks. Each public function installs an event filter that
 * pairs a predicate with a handler; the filter sees an event before the widget does, runs the
 * handler if the predicate matches, and then lets the event go on.
 */
#include "ui/window/widget_events.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Calls the handler for the events the predicate picks; lets every event through.
class THandlerFilter final : public QObject {
public:
    using Picks = bool (*)(const QEvent&);

    // The widget becomes the QObject parent and deletes the filter with itself, which is why the
    // callers below keep no pointer from new.
    THandlerFilter(QWidget& widget, Picks picks, std::function<void()> handler)
        : QObject(&widget), picks_(picks), handler_(std::move(handler))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (picks_(*event))
            handler_();
        // The base implementation returns false, so the widget still processes the event after the
        // handler.
        return QObject::eventFilter(watched, event);
    }

private:
    Picks picks_;
    std::function<void()> handler_;
};

bool leavesField(const QEvent& event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool leftButtonReleased(const QEvent& event)
{
    return event.type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
}

}  // namespace

void onFocusExit(QWidget& widget, std::function<void()> handler)
{
    new THandlerFilter(widget, leavesField, std::move(handler));
}

void onClick(QWidget& widget, std::function<void()> handler)
{
    new THandlerFilter(widget, leftButtonReleased, std::move(handler));
}
