#pragma once
// The user types text into a field and tabs out of it: the field's focus-out
// handler runs as it does in the dialog.

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

inline void typeAndLeave(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &leave);
}
