#pragma once
// Numbers in edit fields: what an edit holds read by the field rule (a decimal
// number with a point; any other text is 0), and a formatted number as field text.

#include <QString>

#include <string>

class QLineEdit;

double fieldNumber(const QLineEdit& edit);

inline QString fieldText(const std::string& formatted)
{
    return QString::fromStdString(formatted);
}
