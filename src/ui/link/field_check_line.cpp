/*
 * Checks the text of number fields and keeps one message label in step with the marks on them.
 * Both checks end in accept or refuse. Several fields can be marked at once, but the label speaks
 * only of the latest refusal, whose field refused_ remembers.
 */
#include "ui/link/field_check_line.h"

#include "ui/link/field_text.h"

#include <QLineEdit>

namespace {

const QColor kMessageColour(160, 0, 0);

}  // namespace

TFieldCheckLine::TFieldCheckLine(QWidget* parent) : QLabel(parent)
{
    setObjectName("FieldCheckLine");
    setWordWrap(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kMessageColour);
    setPalette(palette);
    hide();
}

std::optional<double> TFieldCheckLine::read(QLineEdit& edit, const QString& field)
{
    const std::optional<double> value = typedNumber(edit);
    if (value) {
        accept(edit);
        return value;
    }
    const QString typed = edit.text().trimmed();
    refuse(edit, typed.isEmpty() ? QStringLiteral("%1: поле пусто, введите число.").arg(field)
                                 : QStringLiteral("%1: «%2» не является числом.").arg(field, typed));
    return std::nullopt;
}

// Meant to follow a successful read, which has already unmarked the edit; a number out of range
// marks it again.
bool TFieldCheckLine::checkRange(QLineEdit& edit, const QString& field, bool accepted, const QString& rangeWords)
{
    if (accepted)
        accept(edit);
    else
        refuse(edit, QStringLiteral("%1: %2 вне допустимого диапазона (%3).")
                         .arg(field, edit.text().trimmed(), rangeWords));
    return accepted;
}

void TFieldCheckLine::refuse(QLineEdit& edit, const QString& message)
{
    markRejected(edit, true);
    refused_ = &edit;
    setText(message);
    show();
}

void TFieldCheckLine::accept(QLineEdit& edit)
{
    markRejected(edit, false);
    // If A and then B were refused, accepting A removes its mark but leaves the message about B.
    if (refused_ != &edit)
        return;
    refused_ = nullptr;
    clear();
    hide();
}
