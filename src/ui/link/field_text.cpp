/*
 * Reads numbers from line edits and marks refused ones. The mark is a dynamic property of the edit
 * itself, and the background follows it, so no list of refused fields is kept.
 */
#include "ui/link/field_text.h"

#include "core/field_value.h"

#include <QLineEdit>
#include <QVariant>

namespace {

constexpr const char* kRejectedProperty = "rejected";
const QColor kRejectedBackground(255, 210, 210);

}  // namespace

std::optional<double> typedNumber(const QLineEdit& edit)
{
    return parseTypedNumber(edit.text().toStdString());
}

void markRejected(QLineEdit& edit, bool rejected)
{
    // An edit never marked has no such property, which reads as false, so its palette stays
    // untouched.
    if (isMarkedRejected(edit) == rejected)
        return;
    edit.setProperty(kRejectedProperty, rejected);
    QPalette palette = edit.palette();
    // The normal background is taken from the parent, or from the default palette without one, as
    // the earlier colour is not saved.
    const QWidget* parent = edit.parentWidget();
    palette.setColor(QPalette::Base, rejected ? kRejectedBackground
                                              : (parent ? parent->palette() : QPalette()).color(QPalette::Base));
    edit.setPalette(palette);
}

bool isMarkedRejected(const QLineEdit& edit) { return edit.property(kRejectedProperty).toBool(); }

void setWidthForText(QLineEdit& edit, const QString& longest)
{
    // The frame and the inner text margins of the style's line edit.
    constexpr int kFrameAndMargins = 14;
    edit.setFixedWidth(edit.fontMetrics().horizontalAdvance(longest) + kFrameAndMargins);
}
