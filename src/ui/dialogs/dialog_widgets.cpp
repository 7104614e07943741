/*
 * Builds the labels and number fields of the tool dialogs; the parent passed in owns each widget
 * and deletes it along with itself.
 */
#include "ui/dialogs/dialog_widgets.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/link/field_text.h"

QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Setting the empty default would replace the alignment QLabel starts with.
    if (alignment != Qt::Alignment{})
        label->setAlignment(alignment);
    return label;
}

QLineEdit* numberField(const QString& objectName, const QString& widest, QWidget* parent, const QString& hint)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    if (!hint.isEmpty())
        edit->setToolTip(hint);
    setWidthForText(*edit, widest);
    return edit;
}
