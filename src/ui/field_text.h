#pragma once
// Numbers in edit fields: what an edit holds read by the field rule (a decimal
// number with a point; any other text is 0), a formatted number as field text,
// and a field width that shows a given text whole in the field's own font.

#include <QString>

#include <string>

class QLineEdit;

double fieldNumber(const QLineEdit& edit);

inline QString fieldText(const std::string& formatted)
{
    return QString::fromStdString(formatted);
}

// Fixes the edit's width so that `longest` fits without scrolling.
void setWidthForText(QLineEdit& edit, const QString& longest);
