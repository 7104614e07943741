#include "ui/field_text.h"

#include "core/field_value.h"

#include <QLineEdit>

double fieldNumber(const QLineEdit& edit)
{
    return readFieldNumber(edit.text().toStdString());
}

void setWidthForText(QLineEdit& edit, const QString& longest)
{
    // The frame and the inner text margins of the style's line edit.
    constexpr int kFrameAndMargins = 14;
    edit.setFixedWidth(edit.fontMetrics().horizontalAdvance(longest) + kFrameAndMargins);
}
