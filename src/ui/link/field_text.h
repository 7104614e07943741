#pragma once
// Numbers in edit fields: what an edit holds read as a typed number (a point or
// a comma as decimal separator; nullopt for text that is not a number), the
// mark of a field whose text was refused, a formatted number as field text, and
// a field width that shows a given text whole in the field's own font.

#include <QString>

#include <optional>
#include <string>

class QLineEdit;

std::optional<double> typedNumber(const QLineEdit& edit);

// A refused field gets a pink background until its text is accepted again.
void markRejected(QLineEdit& edit, bool rejected);
bool isMarkedRejected(const QLineEdit& edit);

inline QString fieldText(const std::string& formatted)
{
    return QString::fromStdString(formatted);
}

// Fixes the edit's width so that `longest` fits without scrolling.
void setWidthForText(QLineEdit& edit, const QString& longest);
