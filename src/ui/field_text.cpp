#include "ui/field_text.h"

#include "core/field_value.h"

#include <QLineEdit>

double fieldNumber(const QLineEdit& edit)
{
    return readFieldNumber(edit.text().toStdString());
}
